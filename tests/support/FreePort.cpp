#include "support/FreePort.h"

#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>

namespace fw::test {

namespace {

// Where the system's ephemeral ports begin (net.ipv4.ip_local_port_range); the usual 32768 when unreadable.
quint16 firstEphemeralPort()
{
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    bool ok = false;
    const int first =
        range.open(QIODevice::ReadOnly) ? range.readAll().simplified().split(' ').value(0).toInt(&ok) : 0;
    return ok && first > 1024 ? quint16(first) : quint16(32768);
}

} // namespace

quint16 freePort()
{
    static const quint16 end = firstEphemeralPort();
    constexpr quint16 kStart = 1024;
    if (end > kStart + 1000) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto candidate = quint16(QRandomGenerator::global()->bounded(int(kStart), int(end)));
            QTcpServer server;
            if (server.listen(QHostAddress::LocalHost, candidate))
                return candidate;
        }
    }
    // No room below the ephemeral ports: one of them.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace fw::test
