#pragma once

#include "backend/ApiResult.h"

#include <atomic>
#include <functional>
#include <memory>
#include <QPointer>

class QObject;

namespace fw {

class ApiRequestRun;

// The handle of one backend request: its completion, settled once on the main thread, and its
// cancellation. The request itself runs on the session's thread (ApiRequestRun).
class ApiTask final : public std::enable_shared_from_this<ApiTask>
{
public:
    using Completion = std::function<void(const ApiResult&)>;

    // `sessionContext` is an object living on the session's thread, where the cancellation is carried.
    ApiTask(Completion completion, QObject* sessionContext);
    ApiTask(const ApiTask&) = delete;
    ApiTask& operator=(const ApiTask&) = delete;

    // Main thread. Ends the request with the Cancelled result, unless it has ended already; the
    // request on the wire is aborted and never retried.
    void cancel();
    // Any thread.
    bool isCancelled() const { return m_cancelled.load(); }
    // Main thread.
    bool isSettled() const { return m_settled; }

    // Main thread: hands `result` to the completion, the first time only.
    void deliver(const ApiResult& result);
    // Any thread: queues `deliver` on the main thread.
    void deliverOnMain(const ApiResult& result);

    // Session thread: the run that currently carries the request.
    void attach(ApiRequestRun* run) { m_run = run; }
    void detach() { m_run = nullptr; }

private:
    Completion m_completion;
    QPointer<QObject> m_sessionContext;
    std::atomic<bool> m_cancelled{false};
    bool m_settled = false;
    ApiRequestRun* m_run = nullptr;
};

} // namespace fw
