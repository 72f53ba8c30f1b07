/*
 * Sends requests to the core under a fixed limit. send() takes a place or queues for one, uses the
 * lane with the fewest requests, awaits the reply and gives the place back through release(),
 * which wakes the next in line. The counters and the queue have no lock, so all calls must come
 * from the session's own thread.
 */
#include "core/CoreHttpSession.h"

#include "base/Clock.h"

#include <algorithm>
#include <chrono>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace fw {

CoreHttpSession::CoreHttpSession(int maxInFlight, QObject* parent)
    : QObject(parent)
    , m_maxInFlight(std::max(1, maxInFlight))
{
    // Rounds up so that the lanes can carry the whole limit: 100 gives 105 / 6 = 17 managers,
    // while 6 gives one and 7 gives two.
    const int lanes = (m_maxInFlight + kConnectionsPerManager - 1) / kConnectionsPerManager;
    m_lanes.resize(size_t(lanes));
    for (Lane& lane : m_lanes) {
        lane.manager = new QNetworkAccessManager(this);
        // Redirects are followed as any HTTP client would; the core does not send them.
        lane.manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
}

CoreHttpSession::~CoreHttpSession() = default;

CoreHttpSession::Lane& CoreHttpSession::leastBusyLane()
{
    return *std::min_element(m_lanes.begin(), m_lanes.end(),
                             [](const Lane& a, const Lane& b) { return a.inFlight < b.inFlight; });
}

void CoreHttpSession::release()
{
    // The count drops only when nobody waits. Otherwise the place stays counted for the next
    // request, so a new send() arriving before it resumes cannot take it.
    if (m_waiting.empty()) {
        --m_inFlight;
        return;
    }
    // The place passes straight to the next request; it resumes in a later turn so that a burst of
    // answers never nests resumptions on the stack.
    const std::coroutine_handle<> next = m_waiting.front();
    m_waiting.pop_front();
    QMetaObject::invokeMethod(
        this, [next] { next.resume(); }, Qt::QueuedConnection);
}

QCoro::Task<CoreReply> CoreHttpSession::send(CoreRequest request)
{
    if (request.refusal) {
        // Answered like any other request: never from inside the caller's own call.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        co_return CoreReply::failure(*request.refusal);
    }

    const QPointer<CoreHttpSession> self(this);
    // A request that waited does not add to the count, because it inherits a place already
    // counted. With a limit of 2 and both in use, a third waits and the count stays 2 when it
    // takes over.
    if (m_inFlight >= m_maxInFlight)
        co_await SlotWait{this};
    else
        ++m_inFlight;
    if (!self)
        co_return CoreReply::failure(QStringLiteral("cancelled"));
    m_peakInFlight = std::max(m_peakInFlight, m_inFlight);

    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The reference stays valid across the await below because the lanes are never resized after
    // construction.
    Lane& lane = leastBusyLane();
    ++lane.inFlight;
    QNetworkReply* networkReply =
        lane.manager->sendCustomRequest(networkRequest, request.method, request.body);
    bool timedOut = false;
    QTimer* deadline = nullptr;
    if (request.timeout) {
        deadline = new QTimer(networkReply);
        deadline->setSingleShot(true);
        // The flag is set before abort(), which finishes the reply and so leads to the code after
        // the await. The timer is a child of the reply and goes with it.
        connect(deadline, &QTimer::timeout, networkReply, [networkReply, &timedOut] {
            timedOut = true;
            networkReply->abort();
        });
        deadline->start(Clock::scaledMs(*request.timeout));
    }
    co_await networkReply;
    if (deadline)
        deadline->stop();
    // The session may have been destroyed during the await; the lane and the counters are its
    // members, so they are touched only after this check.
    if (!self)
        co_return CoreReply::failure(QStringLiteral("cancelled"));
    --lane.inFlight;
    release();

    CoreReply reply;
    reply.timedOut = timedOut;
    const QVariant status = networkReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP error such as 404 still has a status and leaves `errorText` alone; the text is set
    // only when no status arrived.
    if (status.isValid())
        reply.statusCode = status.toInt();
    else
        reply.errorText =
            timedOut ? QStringLiteral("The core did not answer in time.") : networkReply->errorString();
    reply.body = networkReply->readAll();
    networkReply->deleteLater();
    co_return reply;
}

} // namespace fw
