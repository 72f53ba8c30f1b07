#pragma once

#include "base/ClashLogLevel.h"

#include <chrono>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QTimer;
class QWebSocket;

namespace fw {

// The core's own log as a WebSocket stream ("/logs?level=<level>" on the REST interface), kept open
// at the log level of the settings. Its messages are neither shown nor stored: the stream is a live link
// whose connection events go to the log and to the standard output. It is reopened on every reset
// (configuration reload, wake, network change, controller switch); a dropped stream stays down until
// the next reset.
//
// The traffic and memory streams keep their retry delays and timers for the callers that reset them,
// but are never opened. Belongs to the main thread, where its socket events arrive too.
class CoreLogStream final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CoreLogStream)

public:
    // A stream that has not connected by then is given up.
    static constexpr std::chrono::milliseconds kConnectTimeout = std::chrono::seconds(5);
    // Seconds, as the retry delays have always been kept.
    static constexpr double kInitialRetryDelay = 1.0;

    explicit CoreLogStream(QObject* parent = nullptr);
    ~CoreLogStream() override;

    // Cancels the log stream's retry, reopens it, then cancels the traffic and memory retries.
    void resetStreams();
    // Force-closes the open log socket, if any, and opens a new one against the current REST base with
    // the authorization header; no socket when the address cannot be formed.
    void requestLog();
    // The traffic stream's part of a reset, which the application also performs on its own.
    void resetTrafficRetry();

    // The open (or opening) log socket; none before the first request or after an invalid address.
    QWebSocket* loggingWebSocket() const;
    double loggingWebSocketRetryDelay() const { return m_logging.delay; }
    double trafficWebSocketRetryDelay() const { return m_traffic.delay; }
    double memoryWebSocketRetryDelay() const { return m_memory.delay; }
    QTimer* trafficWebSocketRetryTimer() const;

    // The stream's address for a REST base and a level: "/logs?level=" appended as text, http mapped to
    // ws and https to wss (the WebSocket client refuses http); none when it is not a valid address.
    static std::optional<QUrl> streamUrl(const QString& apiUrl, ClashLogLevel level);

Q_SIGNALS:
    // The current log socket connected, or ended (closed, refused, failed or timed out).
    void connected();
    void ended();
    // A connected log socket was closed by the other side (or the connection broke), or a new one was
    // refused: the core may have ended. Never for a socket this stream dropped itself.
    void lost();

private:
    struct Retry
    {
        QPointer<QTimer> timer;
        double delay = kInitialRetryDelay;
    };
    static void reset(Retry& retry);
    void dropSocket();
    void onConnected();
    void onDisconnected();
    void onError();
    void onTimeout();

    QPointer<QWebSocket> m_loggingWebSocket;
    QPointer<QTimer> m_connectTimer;
    bool m_socketConnected = false;
    Retry m_logging;
    Retry m_traffic;
    Retry m_memory;
};

} // namespace fw
