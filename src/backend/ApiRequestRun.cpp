#include "backend/ApiRequestRun.h"

#include "backend/ApiRequestRetrier.h"
#include "backend/ApiTask.h"
#include "backend/CertificateRefusal.h"
#include "backend/UserApiSession.h"
#include "base/Clock.h"
#include "base/Deployment.h"

#include <algorithm>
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
    attempt();
}

void ApiRequestRun::abort()
{
    m_retryTimer->stop();
    if (m_reply)
        m_reply->abort();
    else
        finish(ApiResult::cancelled());
}

void ApiRequestRun::attempt()
{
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

    QNetworkRequest request(url);
    request.setSslConfiguration(Deployment::current().tlsConfiguration());
    for (const auto& [name, value] : m_endpoint.headers)
        request.setRawHeader(name, value);
    m_timedOut = false;
    m_reply = m_endpoint.body.isEmpty()
                  ? m_manager.sendCustomRequest(request, m_endpoint.method)
                  : m_manager.sendCustomRequest(request, m_endpoint.method, m_endpoint.body);
    connect(m_reply, &QNetworkReply::finished, this, &ApiRequestRun::replyFinished);
    // The session's request and resource time-outs are both 5 s: the whole exchange must fit in them.
    m_deadline->start(std::max(1, Clock::timeoutMs(UserApiSession::kRequestTimeout)));
}

void ApiRequestRun::replyFinished()
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    m_deadline->stop();
    reply->deleteLater();
    if (m_task->isCancelled()) {
        finish(ApiResult::cancelled());
        return;
    }
    if (!m_timedOut && isAnswer(*reply)) {
        finish(ApiResult::answer(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                 reply->readAll()));
        return;
    }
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
