/*
 * Waits for the kernel's route messages and turns those about IPv4 into a signal. open() binds the
 * socket and ties it to a notifier, which calls readAll() whenever data is waiting. readAll()
 * empties the socket, has isIpv4Change() judge each datagram, and emits at most once per call.
 */
#include "system/network/NetlinkRouteWatcher.h"

#include <cerrno>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>

namespace fw {

namespace {

// Large enough for the bursts the kernel sends when an interface goes up or down.
constexpr int kReceiveBufferSize = 64 * 1024;

bool familyIsIpv4(const nlmsghdr* header)
{
    switch (header->nlmsg_type) {
    case RTM_NEWADDR:
    case RTM_DELADDR:
        // The length is checked before the payload is read, so a header without a full body counts
        // as no change.
        return header->nlmsg_len >= NLMSG_LENGTH(sizeof(ifaddrmsg)) &&
               static_cast<const ifaddrmsg*>(NLMSG_DATA(header))->ifa_family == AF_INET;
    case RTM_NEWROUTE:
    case RTM_DELROUTE:
        return header->nlmsg_len >= NLMSG_LENGTH(sizeof(rtmsg)) &&
               static_cast<const rtmsg*>(NLMSG_DATA(header))->rtm_family == AF_INET;
    default:
        return false;
    }
}

} // namespace

NetlinkRouteWatcher::NetlinkRouteWatcher(QObject* parent)
    : QObject(parent)
{}

NetlinkRouteWatcher::~NetlinkRouteWatcher()
{
    // The notifier goes first, so it never watches a closed descriptor.
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

bool NetlinkRouteWatcher::open()
{
    if (m_fd >= 0)
        return true;
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return false;
    sockaddr_nl address = {};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return false;
    }
    // Stored only once bind() succeeded: after a failure m_fd is still -1 and open() can be tried
    // again.
    m_fd = fd;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &NetlinkRouteWatcher::readAll);
    return true;
}

void NetlinkRouteWatcher::readAll()
{
    bool relevant = false;
    QByteArray buffer(kReceiveBufferSize, Qt::Uninitialized);
    for (;;) {
        // One recv gives one datagram; the loop runs until the socket has no more, when EAGAIN
        // ends it.
        const ssize_t got = ::recv(m_fd, buffer.data(), size_t(buffer.size()), MSG_DONTWAIT);
        if (got < 0) {
            // ENOBUFS: the kernel dropped messages for us; something changed all the same.
            if (errno == ENOBUFS)
                relevant = true;
            if (errno == EINTR)
                continue;
            break;
        }
        if (got == 0)
            break;
        if (isIpv4Change(QByteArray::fromRawData(buffer.constData(), qsizetype(got))))
            relevant = true;
    }
    if (relevant)
        Q_EMIT changed();
}

bool NetlinkRouteWatcher::isIpv4Change(const QByteArray& datagram)
{
    // Signed because NLMSG_NEXT subtracts the length rounded up to 4: a last message of 29 bytes
    // takes off 32 and leaves -3, which NLMSG_OK rejects.
    int remaining = int(datagram.size());
    const auto* header = reinterpret_cast<const nlmsghdr*>(datagram.constData());
    // The kernel's NLMSG_OK compares its unsigned and signed lengths; clang warns about that inside it.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_CLANG("-Wsign-compare")
    for (; NLMSG_OK(header, remaining); header = NLMSG_NEXT(header, remaining)) {
        if (header->nlmsg_type == NLMSG_DONE)
            break;
        if (familyIsIpv4(header))
            return true;
    }
    QT_WARNING_POP
    return false;
}

} // namespace fw
