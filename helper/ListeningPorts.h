#pragma once

#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace fw {

// The TCP ports that listen on this machine, read from the kernel's socket tables.
class ListeningPorts final
{
public:
    // The listening ports of IPv4, then IPv6, as the kernel's socket diagnostics list them, or as
    // /proc/net/tcp and /proc/net/tcp6 do where those cannot be asked; a port that listens on several
    // addresses is listed once per address.
    static QList<quint16> read();
    // The socket diagnostics alone: nothing when the kernel cannot be asked. Unlike the /proc tables,
    // which are generated from every TCP socket of the machine, they walk the listening sockets only.
    static std::optional<QList<quint16>> readFromKernel();
    // The same for other tables, for tests.
    static QList<quint16> read(const QStringList& tablePaths);
    // The listening ports of one table's text.
    static QList<quint16> parse(const QByteArray& table);
    // The reply form: decimal ports joined by ",".
    static QString join(const QList<quint16>& ports);
};

} // namespace fw
