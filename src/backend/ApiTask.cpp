/*
 * Settles a request's completion once on the main thread and carries a cancellation over to the
 * session's thread.
 */
#include "backend/ApiTask.h"

#include "backend/ApiRequestRun.h"
#include "base/MainQueue.h"

namespace fw {

ApiTask::ApiTask(Completion completion, QObject* sessionContext)
    : m_completion(std::move(completion))
    , m_sessionContext(sessionContext)
{}

void ApiTask::cancel()
{
    // The exchange lets only the first cancel through.
    if (m_settled || m_cancelled.exchange(true))
        return;
    // A result queued earlier still wins, as deliver keeps the first.
    deliverOnMain(ApiResult::cancelled());
    if (QObject* context = m_sessionContext.data()) {
        // The captured pointer keeps the task alive until the abort has run.
        QMetaObject::invokeMethod(context, [self = shared_from_this()]() {
            if (self->m_run)
                self->m_run->abort();
        });
    }
}

void ApiTask::deliver(const ApiResult& result)
{
    if (m_settled)
        return;
    m_settled = true;
    if (auto completion = std::exchange(m_completion, nullptr))
        completion(result);
}

void ApiTask::deliverOnMain(const ApiResult& result)
{
    MainQueue::async([self = shared_from_this(), result]() { self->deliver(result); });
}

} // namespace fw
