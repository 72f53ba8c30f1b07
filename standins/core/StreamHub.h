#pragma once

#include "CoreLog.h"

#include <memory>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

class QTcpSocket;
class QWebSocket;

namespace fw::standin {

// The core's streaming endpoints: "/logs" (one object per log event at or above the client's level),
// "/traffic", "/memory" and "/connections" (one object per second). A client is either a WebSocket
// (one text frame per object) or a plain HTTP request answered with a chunked stream of JSON lines.
class StreamHub final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StreamHub)

public:
    enum class Kind
    {
        logs,
        traffic,
        memory,
        connections
    };

    // The interval of the per-second streams.
    static constexpr int kTickMs = 1000;

    explicit StreamHub(QObject* parent = nullptr);
    ~StreamHub() override;

    static std::optional<Kind> kindForPath(const QString& firstSegment);

    void addWebSocket(std::unique_ptr<QWebSocket> socket, Kind kind, LogLevel level);
    // Writes the response head on `socket`; the stream ends when the client goes away.
    void addHttp(QTcpSocket* socket, Kind kind, LogLevel level);

    static QByteArray connectionsSnapshot();

private:
    struct Client
    {
        Kind kind;
        LogLevel level;
        QPointer<QWebSocket> webSocket;
        QPointer<QTcpSocket> http;
    };

    void onLog(LogLevel level, const QString& message);
    void tick();
    void send(Client& client, const QByteArray& json);
    void prune();

    std::vector<Client> m_clients;
    QTimer m_timer;
};

} // namespace fw::standin
