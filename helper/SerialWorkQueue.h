#pragma once

#include <deque>
#include <functional>
#include <QCoro/QCoroTask>

namespace fw {

// Runs asynchronous jobs one after another in the order they were queued: two callers that change the
// system's settings at the same time never interleave their tool runs.
class SerialWorkQueue final
{
public:
    using Work = std::function<QCoro::Task<>()>;

    SerialWorkQueue() = default;
    SerialWorkQueue(const SerialWorkQueue&) = delete;
    SerialWorkQueue& operator=(const SerialWorkQueue&) = delete;

    void enqueue(Work work);
    bool isIdle() const { return !m_draining; }

private:
    QCoro::Task<> drain();

    std::deque<Work> m_pending;
    bool m_draining = false;
};

} // namespace fw
