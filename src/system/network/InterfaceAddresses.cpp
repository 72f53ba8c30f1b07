/*
 * Lists the machine's IPv4 and IPv6 addresses and chooses one for a named interface. current()
 * asks the system and copies names and addresses into entries, so nothing refers to the list after
 * it is freed. pick() makes no system call and depends on its arguments alone.
 */
#include "system/network/InterfaceAddresses.h"

#include <ifaddrs.h>
#include <netdb.h>
#include <sys/socket.h>

namespace fw {

namespace {

// getnameinfo's host buffer, as large as the longest name it can write.
constexpr socklen_t kHostBufferSize = 1025;

} // namespace

QList<InterfaceAddresses::Entry> InterfaceAddresses::current()
{
    QList<Entry> entries;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return entries;
    for (const ifaddrs* item = list; item; item = item->ifa_next) {
        if (!item->ifa_addr || !item->ifa_name)
            continue;
        const int family = item->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6)
            continue;
        const socklen_t length = family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
        char host[kHostBufferSize] = {};
        if (::getnameinfo(item->ifa_addr, length, host, kHostBufferSize, nullptr, 0, NI_NUMERICHOST) != 0)
            continue;
        entries.append({QString::fromLocal8Bit(item->ifa_name), family, QString::fromLatin1(host)});
    }
    ::freeifaddrs(list);
    return entries;
}

std::optional<QString> InterfaceAddresses::pick(const QList<Entry>& entries, const QString& interfaceName,
                                                bool allowIPv6)
{
    std::optional<QString> ipv6;
    for (const Entry& entry : entries) {
        if (entry.interfaceName != interfaceName)
            continue;
        if (entry.family == AF_INET)
            return entry.address;
        if (entry.family == AF_INET6)
            ipv6 = QLatin1Char('[') + entry.address + QLatin1Char(']');
    }
    return allowIPv6 ? ipv6 : std::nullopt;
}

} // namespace fw
