#include "helper/SerialWorkQueue.h"

namespace fw {

void SerialWorkQueue::enqueue(Work work)
{
    m_pending.push_back(std::move(work));
    if (m_draining)
        return;
    m_draining = true;
    // The task runs on by itself; the queue's own flag tells when it is done.
    [[maybe_unused]] auto running = drain();
}

QCoro::Task<> SerialWorkQueue::drain()
{
    while (!m_pending.empty()) {
        // Kept in this frame while it runs: a coroutine lambda's captures live in its function object.
        const Work work = std::move(m_pending.front());
        m_pending.pop_front();
        co_await work();
    }
    m_draining = false;
}

} // namespace fw
