#pragma once

#include "core/CoreReply.h"
#include "core/CoreRequest.h"

#include <coroutine>
#include <deque>
#include <qcoro/qcorotask.h>
#include <QObject>
#include <vector>

class QNetworkAccessManager;

namespace fw {

// The HTTP client of the core's REST interface. One QNetworkAccessManager opens at most six connections
// to a host, which would queue a delay test of many nodes behind six answers at a time; the session
// spreads its requests over enough managers to keep up to `maxInFlight` requests on the wire and queues
// the rest in order.
//
// Requests time out only when they carry a time-out (the start road's): otherwise the core decides how
// long a delay test or a provider update takes. Answers are never served from a cache. Belongs to the thread
// that created it (the main thread).
class CoreHttpSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CoreHttpSession)

public:
    static constexpr int kMaxConnectionsPerHost = 100;
    // Qt's fixed per-host limit of one manager.
    static constexpr int kConnectionsPerManager = 6;

    explicit CoreHttpSession(int maxInFlight = kMaxConnectionsPerHost, QObject* parent = nullptr);
    ~CoreHttpSession() override;

    // Sends `request` and completes with what came back. A refused request completes in a later turn of
    // the event loop with its refusal as the failure, without touching the network.
    QCoro::Task<CoreReply> send(CoreRequest request);

    int maxInFlight() const { return m_maxInFlight; }
    int inFlight() const { return m_inFlight; }
    // The most requests that were on the wire at once.
    int peakInFlight() const { return m_peakInFlight; }

private:
    struct Lane
    {
        // A child of the session: it follows the session to its thread.
        QNetworkAccessManager* manager = nullptr;
        int inFlight = 0;
    };
    // Waits, in order, for a place among the requests on the wire.
    struct SlotWait
    {
        CoreHttpSession* session;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { session->m_waiting.push_back(waiting); }
        void await_resume() const noexcept {}
    };

    Lane& leastBusyLane();
    // Hands the place of a finished request to the next waiting one, if any.
    void release();

    const int m_maxInFlight;
    std::vector<Lane> m_lanes;
    std::deque<std::coroutine_handle<>> m_waiting;
    int m_inFlight = 0;
    int m_peakInFlight = 0;
};

} // namespace fw
