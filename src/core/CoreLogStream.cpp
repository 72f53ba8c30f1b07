#include "core/CoreLogStream.h"

#include "base/Clock.h"
#include "base/Logger.h"
#include "base/StandardOutput.h"
#include "config/ConfigManager.h"
#include "core/ApiRequest.h"

#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>

namespace fw {

namespace {

void log(ClashLogLevel level, const QString& message, const char* function)
{
    Logger::log(message, level, __FILE__, function);
}

} // namespace

CoreLogStream::CoreLogStream(QObject* parent)
    : QObject(parent)
{}

CoreLogStream::~CoreLogStream()
{
    dropSocket();
}

QWebSocket* CoreLogStream::loggingWebSocket() const
{
    return m_loggingWebSocket;
}

QTimer* CoreLogStream::trafficWebSocketRetryTimer() const
{
    return m_traffic.timer;
}

void CoreLogStream::reset(Retry& retry)
{
    if (retry.timer) {
        retry.timer->stop();
        retry.timer->deleteLater();
    }
    retry.timer = nullptr;
    retry.delay = kInitialRetryDelay;
}

void CoreLogStream::resetStreams()
{
    reset(m_logging);
    requestLog();
    resetTrafficRetry();
    reset(m_memory);
}

void CoreLogStream::resetTrafficRetry()
{
    reset(m_traffic);
}

std::optional<QUrl> CoreLogStream::streamUrl(const QString& apiUrl, ClashLogLevel level)
{
    QUrl url(apiUrl + QStringLiteral("/logs?level=") + toRaw(level), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    if (url.scheme() == QLatin1String("http"))
        url.setScheme(QStringLiteral("ws"));
    else if (url.scheme() == QLatin1String("https"))
        url.setScheme(QStringLiteral("wss"));
    return url;
}

void CoreLogStream::dropSocket()
{
    if (m_connectTimer) {
        m_connectTimer->stop();
        m_connectTimer->deleteLater();
    }
    if (!m_loggingWebSocket)
        return;
    // The old socket goes silently: its end is no event of the stream that replaces it.
    QWebSocket* old = m_loggingWebSocket;
    m_loggingWebSocket = nullptr;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
    m_socketConnected = false;
}

void CoreLogStream::requestLog()
{
    reset(m_logging);
    dropSocket();
    const auto url = streamUrl(ConfigManager::apiUrl(), ConfigManager::selectLoggingApiLevel());
    if (!url)
        return;

    QNetworkRequest request(*url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    for (const auto& [name, value] : ApiRequest::authHeaders())
        request.setRawHeader(name, value);

    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_loggingWebSocket = socket;
    connect(socket, &QWebSocket::connected, this, &CoreLogStream::onConnected);
    connect(socket, &QWebSocket::disconnected, this, &CoreLogStream::onDisconnected);
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            &CoreLogStream::onError);
    connect(socket, &QWebSocket::binaryMessageReceived, this, [](const QByteArray& data) {
        StandardOutput::printLine(QStringLiteral("Received data: ") + QString::number(data.size()));
    });
    // Text messages are the core's log lines: nothing reads them.

    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &CoreLogStream::onTimeout);
    m_connectTimer = timer;
    timer->start(Clock::scaledMs(kConnectTimeout));
    socket->open(request);
}

void CoreLogStream::onConnected()
{
    if (m_connectTimer)
        m_connectTimer->stop();
    m_socketConnected = true;
    log(ClashLogLevel::debug, QStringLiteral("loggingWebSocket did Connect"), "websocketDidConnect(socket:)");
    // The address carries no secret: the secret travels in the header only.
    StandardOutput::printLine(QStringLiteral("websocket is connected: ") +
                              m_loggingWebSocket->requestUrl().toString(QUrl::RemoveUserInfo));
    Q_EMIT connected();
}

void CoreLogStream::onDisconnected()
{
    if (m_connectTimer)
        m_connectTimer->stop();
    if (!m_socketConnected)
        return;
    m_socketConnected = false;
    const QString reason = m_loggingWebSocket->closeReason();
    const QString code = QString::number(int(m_loggingWebSocket->closeCode()));
    log(ClashLogLevel::error,
        QStringLiteral("websocketDidDisconnect reason: ") + reason + QStringLiteral(", code: ") + code,
        "websocketDidDisconnect(socket:reason:code:)");
    StandardOutput::printLine(QStringLiteral("websocket is disconnected: ") + reason +
                              QStringLiteral(" with code: ") + code);
    Q_EMIT ended();
    Q_EMIT lost();
}

void CoreLogStream::onError()
{
    if (m_connectTimer)
        m_connectTimer->stop();
    StandardOutput::printLine(QStringLiteral("websocket encountered an error: ") +
                              m_loggingWebSocket->errorString());
    // A connection that broke is a lost stream whether or not the socket's end follows: the stream may
    // be reopened (and the socket dropped without a word) before that end arrives.
    if (m_socketConnected) {
        onDisconnected();
        return;
    }
    Q_EMIT ended();
    // Nothing listens where the core should, or the connection broke before the stream was open: the
    // core may have ended while the stream was being reopened (after every configuration load), when
    // the socket it had was dropped without a word.
    const QAbstractSocket::SocketError error = m_loggingWebSocket->error();
    if (error == QAbstractSocket::ConnectionRefusedError || error == QAbstractSocket::RemoteHostClosedError)
        Q_EMIT lost();
}

void CoreLogStream::onTimeout()
{
    if (!m_loggingWebSocket || m_socketConnected)
        return;
    StandardOutput::printLine(QStringLiteral("websocket encountered an error: ") +
                              QStringLiteral("The connection timed out."));
    // A stream that did not connect in time is down until the next reset, like any failed one.
    QWebSocket* socket = m_loggingWebSocket;
    socket->disconnect(this);
    socket->abort();
    Q_EMIT ended();
}

} // namespace fw
