#include "base/AlertPresenter.h"

#include "base/Logger.h"
#include "base/MainQueue.h"

#include <atomic>
#include <coroutine>
#include <memory>

namespace fw {

namespace {

std::atomic<AlertPresenter*> g_presenter{nullptr};

// Resumes the awaiting coroutine from the presenter's completion, which always arrives in a later turn
// of the event loop, after await_suspend has returned.
struct AlertAwaiter
{
    AlertRequest request;
    std::shared_ptr<int> answer = std::make_shared<int>(AlertPresenter::kNotShown);

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        AlertPresenter::show(request, [answer = answer, handle](int buttonIndex) {
            *answer = buttonIndex;
            handle.resume();
        });
    }
    int await_resume() const noexcept { return *answer; }
};

} // namespace

AlertPresenter::~AlertPresenter() = default;

AlertPresenter* AlertPresenter::shared()
{
    return g_presenter.load();
}

void AlertPresenter::setShared(AlertPresenter* presenter)
{
    g_presenter.store(presenter);
}

void AlertPresenter::show(const AlertRequest& request, Completion completion)
{
    if (!completion)
        completion = [](int) {};
    if (!MainQueue::isMainThread()) {
        MainQueue::async([request, completion = std::move(completion)] { show(request, completion); });
        return;
    }
    if (AlertPresenter* presenter = shared()) {
        presenter->present(request, std::move(completion));
        return;
    }
    FW_LOG_WARNING(QStringLiteral("no alert presenter, alert not shown: ") + request.messageText);
    MainQueue::async([completion = std::move(completion)] { completion(kNotShown); });
}

QCoro::Task<int> AlertPresenter::ask(AlertRequest request)
{
    // A named awaiter: g++ 12 mishandles temporaries with members inside a co_await expression.
    AlertAwaiter awaiter{std::move(request)};
    const int answer = co_await awaiter;
    co_return answer;
}

} // namespace fw
