#include "helper/ListeningPorts.h"

#include <QFile>

namespace fw {

namespace {
// The state column's value for a listening socket (TCP_LISTEN).
constexpr auto kListenState = "0A";
constexpr qsizetype kLocalAddressColumn = 1;
constexpr qsizetype kStateColumn = 3;
} // namespace

QList<quint16> ListeningPorts::read()
{
    return read({QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")});
}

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
        const QList<QByteArray> columns = lines[i].simplified().split(' ');
        if (columns.size() <= kStateColumn || columns[kStateColumn] != kListenState)
            continue;
        const QByteArray& local = columns[kLocalAddressColumn];
        const qsizetype colon = local.lastIndexOf(':');
        if (colon < 0)
            continue;
        bool ok = false;
        const uint port = local.mid(colon + 1).toUInt(&ok, 16);
        if (ok && port > 0 && port <= 0xFFFF)
            ports.append(quint16(port));
    }
    return ports;
}

QString ListeningPorts::join(const QList<quint16>& ports)
{
    QStringList texts;
    texts.reserve(ports.size());
    for (const quint16 port : ports)
        texts.append(QString::number(port));
    return texts.join(QLatin1Char(','));
}

} // namespace fw
