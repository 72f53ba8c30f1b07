#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace fw {

// The TCP ports that listen on this machine, read from the kernel's socket tables.
class ListeningPorts final
{
public:
    // The listening ports of /proc/net/tcp, then /proc/net/tcp6, in table order; a port that listens on
    // several addresses is listed once per address.
    static QList<quint16> read();
    // The same for other tables, for tests.
    static QList<quint16> read(const QStringList& tablePaths);
    // The listening ports of one table's text.
    static QList<quint16> parse(const QByteArray& table);
    // The reply form: decimal ports joined by ",".
    static QString join(const QList<quint16>& ports);
};

} // namespace fw
