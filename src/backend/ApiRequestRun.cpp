#include "backend/ApiRequestRun.h"

#include "backend/ApiRequestRetrier.h"
#include "backend/ApiTask.h"
#include "backend/ServerRankingGate.h"
#include "backend/UserApiSession.h"
#include "base/CertificateRefusal.h"
#include "base/Clock.h"
#include "base/Deployment.h"
#include "models/ServerEntry.h"

#include <algorithm>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace fw {

namespace {

int timerLength(std::chrono::milliseconds duration)
{
    return std::max(1, Clock::scaledMs(duration));
}

// Whether the reply is the server's whole answer. Qt reports HTTP error statuses as errors too (400 as an
// invalid operation, 404 as content not found, 500 as an internal server error...); those are answers.
// A status together with a connection-level error or a broken framing is an answer cut short: a
// transport failure like any other.
bool isAnswer(const QNetworkReply& reply)
{
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const int error = reply.error();
    const bool connectionLevel =
        error >= QNetworkReply::ConnectionRefusedError && error <= QNetworkReply::UnknownProxyError;
    return !connectionLevel && error != QNetworkReply::ProtocolFailure;
}

// The statuses a proxy or gateway in front of a server answers with when no server did.
bool isGatewayFailure(int status)
{
    return status == 502 || status == 503 || status == 504;
}

// A gateway's page is no answer of the service; the service's own JSON object, whatever its status, is.
bool isServiceAnswer(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).isObject();
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isSameOrigin(const QUrl& a, const QUrl& b)
{
    const QString scheme = a.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort) == b.port(defaultPort);
}

bool isSendable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // The manager also serves file: and qrc: URLs; a server entry must never reach those.
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

} // namespace

ApiRequestRun::ApiRequestRun(std::shared_ptr<ApiTask> task, ApiEndpoint endpoint,
                             QNetworkAccessManager& manager, ApiRequestRetrier& retrier, WillSend willSend,
                             QObject* parent)
    : QObject(parent)
    , m_task(std::move(task))
    , m_endpoint(std::move(endpoint))
    , m_manager(manager)
    , m_retrier(retrier)
    , m_willSend(std::move(willSend))
    , m_deadline(new QTimer(this))
    , m_retryTimer(new QTimer(this))
{
    m_deadline->setSingleShot(true);
    m_retryTimer->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this]() {
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    });
    connect(m_retryTimer, &QTimer::timeout, this, &ApiRequestRun::attempt);
    m_task->attach(this);
}

ApiRequestRun::~ApiRequestRun()
{
    m_task->detach();
}

void ApiRequestRun::start()
{
    if (ServerEntry::storedList().isEmpty()) {
        // Listening first, then asking: an end between the two is not missed.
        ServerRankingGate& gate = ServerRankingGate::shared();
        connect(&gate, &ServerRankingGate::ended, this, [this] {
            if (m_waitingForRanking) {
                m_retryTimer->stop();
                attempt();
            }
        });
        if (gate.isRanking()) {
            m_waitingForRanking = true;
            gate.hold();
            m_retryTimer->start(timerLength(ServerRankingGate::kLongestWait));
            return;
        }
    }
    attempt();
}

void ApiRequestRun::abort()
{
    stopWaitingForRanking();
    m_retryTimer->stop();
    if (m_reply)
        m_reply->abort();
    else
        finish(ApiResult::cancelled());
}

void ApiRequestRun::stopWaitingForRanking()
{
    if (std::exchange(m_waitingForRanking, false))
        ServerRankingGate::shared().release();
}

void ApiRequestRun::attempt()
{
    stopWaitingForRanking();
    if (m_task->isCancelled()) {
        finish(ApiResult::cancelled());
        return;
    }
    m_sentUrl = m_retrier.adapt(m_endpoint.url);
    const QUrl url(m_sentUrl, QUrl::StrictMode);
    if (!isSendable(url)) {
        failed(QStringLiteral("unsupported URL"));
        return;
    }
    if (m_willSend)
        m_willSend(m_endpoint);

    m_timedOut = false;
    m_redirects = 0;
    send(url, m_endpoint.method, m_endpoint.body);
    // The session's request and resource time-outs are both 5 s: the whole exchange, redirects
    // included, must fit in them.
    m_deadline->start(std::max(1, Clock::timeoutMs(UserApiSession::kRequestTimeout)));
}

void ApiRequestRun::send(const QUrl& url, const QByteArray& method, const QByteArray& body)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(Deployment::current().tlsConfiguration());
    // Redirects are this run's to judge: the client would follow them anywhere, token and all, and turn
    // a POST into a GET.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : m_endpoint.headers)
        request.setRawHeader(name, value);
    m_reply = body.isEmpty() ? m_manager.sendCustomRequest(request, method)
                             : m_manager.sendCustomRequest(request, method, body);
    connect(m_reply, &QNetworkReply::finished, this, &ApiRequestRun::replyFinished);
}

bool ApiRequestRun::followRedirect(const QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!isRedirect(status))
        return false;
    const QUrl location = reply.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const QUrl target = reply.url().resolved(location);
    if (!location.isValid() || !isSendable(target) || !isSameOrigin(reply.url(), target) ||
        m_redirects >= kMaxRedirects)
        return false;
    ++m_redirects;
    if (status == 303)
        send(target, "GET", QByteArray());
    else
        send(target, m_endpoint.method, m_endpoint.body);
    return true;
}

void ApiRequestRun::replyFinished()
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    if (m_task->isCancelled()) {
        m_deadline->stop();
        finish(ApiResult::cancelled());
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!m_timedOut && isAnswer(*reply)) {
        const QByteArray body = reply->readAll();
        if (!isGatewayFailure(status) || isServiceAnswer(body)) {
            if (followRedirect(*reply))
                return;
            m_deadline->stop();
            finish(ApiResult::answer(status, body));
            return;
        }
    }
    m_deadline->stop();
    failed(m_timedOut ? QStringLiteral("The request timed out.")
                      : CertificateRefusal::logged(*reply).value_or(reply->errorString()));
}

void ApiRequestRun::failed(const QString& error)
{
    if (m_task->isCancelled()) {
        finish(ApiResult::cancelled());
        return;
    }
    // Blocks this thread while an emptied server list is re-resolved.
    const ApiRequestRetrier::Decision decision = m_retrier.retry(m_sentUrl, m_retriesMade);
    if (m_task->isCancelled()) {
        finish(ApiResult::cancelled());
        return;
    }
    if (!decision.retry) {
        finish(ApiResult::failure(error));
        return;
    }
    ++m_retriesMade;
    m_retryTimer->start(timerLength(decision.delay));
}

void ApiRequestRun::finish(const ApiResult& result)
{
    if (m_finished)
        return;
    m_finished = true;
    m_task->detach();
    m_task->deliverOnMain(result);
    deleteLater();
}

} // namespace fw
