#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace fw {

// Follows the kernel's IPv4 addresses and routes through a route netlink socket: the Linux form of
// watching the global IPv4 state. One burst of messages read together gives one changed().
class NetlinkRouteWatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetlinkRouteWatcher)

public:
    explicit NetlinkRouteWatcher(QObject* parent = nullptr);
    ~NetlinkRouteWatcher() override;

    // Opens the socket and starts listening on the object's thread; false when the kernel refused.
    bool open();
    bool isOpen() const { return m_fd >= 0; }

    // Whether one datagram of the socket holds an IPv4 address or route change.
    static bool isIpv4Change(const QByteArray& datagram);

Q_SIGNALS:
    void changed();

private:
    void readAll();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace fw
