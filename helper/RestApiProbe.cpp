/*
 * Sends GET requests to the root of a core's controller and tells a callback whether the expected
 * core answered (probe) or whether anything answered (ping). The constructor fixes the URL and the
 * bearer header, and both kinds of request use them. Replies are children of the network manager,
 * which is a child of this object; abort() relies on that to find what is still in flight.
 */
#include "helper/RestApiProbe.h"

#include "base/Clock.h"

#include <array>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace fw {

namespace {
constexpr std::array kExpectedHellos{"clash.meta", "mihomo", "fernwick"};
} // namespace

RestApiProbe::RestApiProbe(const QString& externalController, const QString& secret, QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_url(rootUrl(externalController))
{
    m_network->setProxy(QNetworkProxy::NoProxy);
    if (!secret.isEmpty())
        m_authorization = "Bearer " + secret.toUtf8();
}

void RestApiProbe::probe(std::function<void(bool)> done)
{
    if (!m_url.isValid()) {
        // Queued, so that `done` does not run inside the call to probe(); the caller sees the same
        // order as with a real answer.
        QMetaObject::invokeMethod(
            this, [done] { done(false); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(m_url);
    // The 2 seconds become 2000 ms. When they run out Qt aborts the reply, which still emits
    // finished, so `done` gets false through the handler below.
    request.setTransferTimeout(int(std::chrono::milliseconds(kProbeTimeout).count()));
    // A redirect would carry the secret elsewhere; the core's root never redirects.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!m_authorization.isEmpty())
        request.setRawHeader("Authorization", m_authorization);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // `received` is the running total. Aborting makes finished arrive with an error, so an
        // oversized body ends in done(false) without being parsed.
        if (received > kMaxAnswerBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        // Qt reports an HTTP status such as 401 as an error, so a rejected secret gives false
        // whatever the body says.
        const bool ok = reply->error() == QNetworkReply::NoError && isExpectedHello(reply->readAll());
        done(ok);
    });
}

void RestApiProbe::ping(std::function<void(bool answered)> done)
{
    // Without a usable address nothing can be asked, and silence would prove nothing; ping()
    // reports an answer so that the core does not count as hung.
    if (!m_url.isValid()) {
        QMetaObject::invokeMethod(
            this, [done] { done(true); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!m_authorization.isEmpty())
        request.setRawHeader("Authorization", m_authorization);
    QNetworkReply* reply = m_network->get(request);
    // A process that is stopped or stuck still has its connections accepted by the system; only its
    // answer never comes.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    // Both outcomes end here. The timer is stopped and finished disconnected before abort(),
    // because abort() itself emits finished and would otherwise call `done` a second time.
    const auto finish = [reply, deadline, done = std::move(done)](bool answered) {
        deadline->stop();
        disconnect(reply, &QNetworkReply::finished, nullptr, nullptr);
        reply->abort();
        reply->deleteLater();
        done(answered);
    };
    connect(deadline, &QTimer::timeout, this, [finish] { finish(false); });
    connect(reply, &QNetworkReply::finished, this, [finish] { finish(true); });
    deadline->start(Clock::scaledMs(kPingTimeout));
}

void RestApiProbe::abort()
{
    for (QTimer* deadline : findChildren<QTimer*>())
        deadline->stop();
    for (QNetworkReply* reply : findChildren<QNetworkReply*>()) {
        // Disconnected before abort(), whose finished signal would otherwise run the callback. The
        // handler that deletes the reply is gone with it, hence the deleteLater() here.
        disconnect(reply, &QNetworkReply::finished, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

QUrl RestApiProbe::rootUrl(const QString& externalController)
{
    // The last colon is the one before the port, also for IPv6: "[::1]:9090" splits into "[::1]"
    // and 9090, and the brackets come off below so that QHostAddress can read the host.
    const qsizetype colon = externalController.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    bool ok = false;
    const uint port = externalController.mid(colon + 1).toUInt(&ok);
    if (!ok || port == 0 || port > 0xFFFF)
        return {};
    QString host = externalController.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    const QHostAddress address(host);
    if (host.isEmpty() || address == QHostAddress::AnyIPv4)
        host = QStringLiteral("127.0.0.1");
    else if (address == QHostAddress::AnyIPv6)
        host = QStringLiteral("::1");
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(int(port));
    url.setPath(QStringLiteral("/"));
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

bool RestApiProbe::isExpectedHello(const QByteArray& body)
{
    // A body that is no JSON object yields an empty object here, so `hello` is undefined and fails
    // the string test.
    const QJsonValue hello = QJsonDocument::fromJson(body).object().value(QLatin1String("hello"));
    if (!hello.isString())
        return false;
    const QString text = hello.toString();
    return std::any_of(kExpectedHellos.begin(), kExpectedHellos.end(),
                       [&text](const char* name) { return text == QLatin1String(name); });
}

} // namespace fw
