/* Preloaded into a process under test (LD_PRELOAD), this records every network address the process
 * connects or sends to and every host name it looks up, one line each, in the file named by
 * FERNWICK_CONNECT_LOG:
 *
 *     connect 127.0.0.1:8443
 *     sendto 10.0.0.1:53
 *     resolve example.com
 *
 * Local (Unix) sockets are not recorded. The calls themselves go on unchanged: the test judges the
 * record afterwards. */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

static void record(const char* line)
{
    const char* path = getenv("FERNWICK_CONNECT_LOG");
    if (!path || !*path)
        return;
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    /* One write per line: lines of several threads or processes never interleave. */
    ssize_t written = write(fd, line, strlen(line));
    (void)written;
    close(fd);
}

static void recordAddress(const char* what, const struct sockaddr* address)
{
    char host[INET6_ADDRSTRLEN] = "";
    unsigned port = 0;
    if (!address)
        return;
    if (address->sa_family == AF_INET) {
        const struct sockaddr_in* in = (const struct sockaddr_in*)address;
        inet_ntop(AF_INET, &in->sin_addr, host, sizeof host);
        port = ntohs(in->sin_port);
    } else if (address->sa_family == AF_INET6) {
        const struct sockaddr_in6* in6 = (const struct sockaddr_in6*)address;
        inet_ntop(AF_INET6, &in6->sin6_addr, host, sizeof host);
        port = ntohs(in6->sin6_port);
    } else {
        return;
    }
    char line[128];
    snprintf(line, sizeof line, "%s %s%s%s:%u\n", what, address->sa_family == AF_INET6 ? "[" : "", host,
             address->sa_family == AF_INET6 ? "]" : "", port);
    record(line);
}

static void recordName(const char* name)
{
    if (!name)
        return;
    char line[300];
    snprintf(line, sizeof line, "resolve %.280s\n", name);
    record(line);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int connect(int fd, const struct sockaddr* address, socklen_t length)
{
    recordAddress("connect", address);
    return NEXT(connect)(fd, address, length);
}

ssize_t sendto(int fd, const void* buffer, size_t length, int flags, const struct sockaddr* address,
               socklen_t addressLength)
{
    recordAddress("sendto", address);
    return NEXT(sendto)(fd, buffer, length, flags, address, addressLength);
}

ssize_t sendmsg(int fd, const struct msghdr* message, int flags)
{
    if (message)
        recordAddress("sendto", (const struct sockaddr*)message->msg_name);
    return NEXT(sendmsg)(fd, message, flags);
}

int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints, struct addrinfo** result)
{
    recordName(node);
    return NEXT(getaddrinfo)(node, service, hints, result);
}

struct hostent* gethostbyname(const char* name)
{
    recordName(name);
    return NEXT(gethostbyname)(name);
}

int gethostbyname_r(const char* name, struct hostent* entry, char* buffer, size_t length,
                    struct hostent** result, int* error)
{
    recordName(name);
    return NEXT(gethostbyname_r)(name, entry, buffer, length, result, error);
}
