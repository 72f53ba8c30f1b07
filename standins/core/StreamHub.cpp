/*
 * Keeps a list of streaming clients and pushes compact JSON objects to them over WebSocket or
 * chunked HTTP. Log records arrive by signal from the shared CoreLog and go straight to the log
 * clients, while one timer feeds the other three kinds. Adding such a client starts the timer, and
 * prune() stops it once none is left. Both paths send first and prune afterwards, since erasing
 * entries inside the sending loop would invalidate it.
 */
#include "StreamHub.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QWebSocket>
#include <unistd.h>

namespace fw::standin {

namespace {

QByteArray jsonBytes(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Resident memory of this process, for "/memory".
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The kernel counts in pages and gives the resident set second: 2500 pages of 4096 bytes make
    // 10240000 bytes. An unreadable file or a missing field gives 0.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

StreamHub::StreamHub(QObject* parent)
    : QObject(parent)
{
    connect(&CoreLog::shared(), &CoreLog::recorded, this, &StreamHub::onLog);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &StreamHub::tick);
}

StreamHub::~StreamHub()
{
    // Only WebSockets are taken over by the hub; addHttp() leaves its socket's ownership alone, so
    // nothing is deleted for those clients.
    for (auto& client : m_clients) {
        if (client.webSocket)
            client.webSocket->deleteLater();
    }
}

std::optional<StreamHub::Kind> StreamHub::kindForPath(const QString& firstSegment)
{
    if (firstSegment == QLatin1String("logs"))
        return Kind::logs;
    if (firstSegment == QLatin1String("traffic"))
        return Kind::traffic;
    if (firstSegment == QLatin1String("memory"))
        return Kind::memory;
    if (firstSegment == QLatin1String("connections"))
        return Kind::connections;
    return std::nullopt;
}

QByteArray StreamHub::connectionsSnapshot()
{
    return jsonBytes(QJsonObject{{"downloadTotal", 0},
                                 {"uploadTotal", 0},
                                 {"memory", residentBytes()},
                                 {"connections", QJsonValue()}});
}

void StreamHub::addWebSocket(std::unique_ptr<QWebSocket> socket, Kind kind, LogLevel level)
{
    // Ownership passes from the unique_ptr to the Qt parent. After a disconnect the socket deletes
    // itself, which turns the QPointer in m_clients null, and prune() takes that as the client's
    // end.
    QWebSocket* raw = socket.release();
    raw->setParent(this);
    connect(raw, &QWebSocket::disconnected, raw, &QObject::deleteLater);
    m_clients.push_back({kind, level, raw, nullptr});
    if (kind != Kind::logs) {
        // Starting a running timer begins its interval anew, so the next tick for all clients
        // comes a full kTickMs after this one joined.
        m_timer.start();
        // The first object goes out at once, as the core sends it.
        send(m_clients.back(), kind == Kind::connections ? connectionsSnapshot()
                               : kind == Kind::memory
                                   ? jsonBytes({{"inuse", residentBytes()}, {"oslimit", 0}})
                                   : jsonBytes({{"up", 0}, {"down", 0}}));
    }
}

void StreamHub::addHttp(QTcpSocket* socket, Kind kind, LogLevel level)
{
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
    m_clients.push_back({kind, level, nullptr, socket});
    if (kind != Kind::logs)
        m_timer.start();
}

void StreamHub::onLog(LogLevel level, const QString& message)
{
    const QByteArray frame = jsonBytes({{"type", logLevelText(level)}, {"payload", message}});
    for (auto& client : m_clients) {
        // This relies on the numeric order of LogLevel. A silent client is ruled out separately
        // and gets nothing, whatever the record's level.
        if (client.kind == Kind::logs && client.level != LogLevel::silent && int(level) >= int(client.level))
            send(client, frame);
    }
    prune();
}

void StreamHub::tick()
{
    const QByteArray traffic = jsonBytes({{"up", 0}, {"down", 0}});
    const QByteArray memory = jsonBytes({{"inuse", residentBytes()}, {"oslimit", 0}});
    const QByteArray connections = connectionsSnapshot();
    for (auto& client : m_clients) {
        switch (client.kind) {
        case Kind::traffic:
            send(client, traffic);
            break;
        case Kind::memory:
            send(client, memory);
            break;
        case Kind::connections:
            send(client, connections);
            break;
        case Kind::logs:
            break;
        }
    }
    prune();
}

void StreamHub::send(Client& client, const QByteArray& json)
{
    if (client.webSocket) {
        client.webSocket->sendTextMessage(QString::fromUtf8(json));
    } else if (client.http && client.http->state() == QAbstractSocket::ConnectedState) {
        const QByteArray line = json + '\n';
        // The hexadecimal size counts the newline but not the chunk's own line ends:
        // {"down":0,"up":0} has 17 bytes, 18 with the newline, so its chunk opens with 12.
        client.http->write(QByteArray::number(line.size(), 16) + "\r\n" + line + "\r\n");
    }
}

void StreamHub::prune()
{
    std::erase_if(m_clients, [](const Client& c) {
        return !c.webSocket && (!c.http || c.http->state() != QAbstractSocket::ConnectedState);
    });
    // Checked after the erasing, or a client that has just gone would keep the timer running.
    const bool ticking =
        std::any_of(m_clients.begin(), m_clients.end(), [](const Client& c) { return c.kind != Kind::logs; });
    if (!ticking)
        m_timer.stop();
}

} // namespace fw::standin
