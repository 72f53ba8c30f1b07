/*
 * Collects the listening TCP ports, asking the kernel over netlink first and parsing the /proc
 * text tables if that fails. read() calls readFromKernel(), which runs one dump per address
 * family; without an IPv4 dump, both families come from the tables through parse(). Nothing is
 * kept between calls, so each result is a fresh snapshot.
 */
#include "helper/ListeningPorts.h"

#include "helper/FileDescriptor.h"

#include <arpa/inet.h>
#include <cerrno>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <QFile>
#include <sys/socket.h>

namespace fw {

namespace {
// The state column's value for a listening socket (TCP_LISTEN).
constexpr auto kListenState = "0A";
// Column indexes count from zero after splitting on spaces. In "0: 00000000:1F90 00000000:0000 0A"
// column 1 is the local address and column 3 the state.
constexpr qsizetype kLocalAddressColumn = 1;
constexpr qsizetype kStateColumn = 3;

// One socket-diagnostics dump of the listening TCP sockets of `family`.
std::optional<QList<quint16>> dumpListening(int family)
{
    const FileDescriptor socket(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (!socket.isValid())
        return std::nullopt;
    // Header and request lie back to back and go out as one netlink message, so nlmsg_len covers
    // both.
    struct
    {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof(message);
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    message.request.sdiag_family = quint8(family);
    message.request.sdiag_protocol = IPPROTO_TCP;
    // The filter is a bit mask with one bit per TCP state: TCP_LISTEN is 10, so bit 10 is set
    // (0x400).
    message.request.idiag_states = 1U << TCP_LISTEN;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(socket.get(), &message, sizeof(message), 0, reinterpret_cast<const sockaddr*>(&kernel),
                 sizeof(kernel)) < 0)
        return std::nullopt;

    QList<quint16> ports;
    // The buffer is read through nlmsghdr pointers, so it needs that type's alignment.
    alignas(nlmsghdr) char buffer[32 * 1024];
    // A dump may span several datagrams, so ports accumulate until NLMSG_DONE arrives.
    for (;;) {
        const ssize_t received = ::recv(socket.get(), buffer, sizeof(buffer), 0);
        if (received < 0 && errno == EINTR)
            continue;
        // A partial list is discarded, so a caller never takes it for the complete one.
        if (received <= 0)
            return std::nullopt;
        int left = int(received);
        // The kernel's NLMSG_OK compares its unsigned and signed lengths; clang warns about that inside it.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_CLANG("-Wsign-compare")
        for (auto* header = reinterpret_cast<const nlmsghdr*>(buffer); NLMSG_OK(header, left);
             header = NLMSG_NEXT(header, left)) {
            if (header->nlmsg_type == NLMSG_DONE)
                return ports;
            if (header->nlmsg_type == NLMSG_ERROR)
                return std::nullopt;
            // The length check ensures the whole inet_diag_msg is present before its fields are
            // read.
            if (header->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
                header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
                continue;
            const auto* entry = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
            // The port arrives in network byte order: bytes 1F 90 become 8080.
            const quint16 port = ntohs(entry->id.idiag_sport);
            if (entry->idiag_state == TCP_LISTEN && port > 0)
                ports.append(port);
        }
        QT_WARNING_POP
    }
}

} // namespace

QList<quint16> ListeningPorts::read()
{
    if (auto ports = readFromKernel())
        return *ports;
    return read({QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")});
}

// The IPv4 dump decides whether there is a result; a failed IPv6 dump just adds nothing.
std::optional<QList<quint16>> ListeningPorts::readFromKernel()
{
    auto ipv4 = dumpListening(AF_INET);
    if (!ipv4)
        return std::nullopt;
    // A kernel without IPv6 has no IPv6 sockets to list.
    if (auto ipv6 = dumpListening(AF_INET6))
        *ipv4 += *ipv6;
    return ipv4;
}

// A table that cannot be opened is skipped, so the others still count.
QList<quint16> ListeningPorts::read(const QStringList& tablePaths)
{
    QList<quint16> ports;
    for (const QString& path : tablePaths) {
        QFile file(path);
        // The tables are generated as they are read, so their size is unknown: read to the end.
        if (file.open(QIODevice::ReadOnly))
            ports += parse(file.readAll());
    }
    return ports;
}

QList<quint16> ListeningPorts::parse(const QByteArray& table)
{
    QList<quint16> ports;
    const QList<QByteArray> lines = table.split('\n');
    // The first line is the column header.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // simplified() trims the line and collapses the padding, which keeps the column indexes
        // stable. The empty piece after the last newline yields a single column and is skipped.
        const QList<QByteArray> columns = lines[i].simplified().split(' ');
        if (columns.size() <= kStateColumn || columns[kStateColumn] != kListenState)
            continue;
        const QByteArray& local = columns[kLocalAddressColumn];
        // The port follows the last colon, in hexadecimal: "00000000:1F90" gives 8080.
        const qsizetype colon = local.lastIndexOf(':');
        if (colon < 0)
            continue;
        bool ok = false;
        const uint port = local.mid(colon + 1).toUInt(&ok, 16);
        // The range is checked on the wider type, before narrowing could wrap a larger number into
        // a valid-looking port.
        if (ok && port > 0 && port <= 0xFFFF)
            ports.append(quint16(port));
    }
    return ports;
}

// An empty list gives an empty text; 53 and 8080 give "53,8080".
QString ListeningPorts::join(const QList<quint16>& ports)
{
    QStringList texts;
    texts.reserve(ports.size());
    for (const quint16 port : ports)
        texts.append(QString::number(port));
    return texts.join(QLatin1Char(','));
}

} // namespace fw
