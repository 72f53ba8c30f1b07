#pragma once

#include "base/Clock.h"
#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/RunBlockingTimeoutError.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <variant>

namespace fw {

// Carries the result of asynchronous work (success or failure) to a thread that waits for it. The first
// result stored wins; once the waiter has given up (abandon), results are dropped, so a late answer
// never reaches state its caller has moved on from.
template<typename Success, typename Failure> class RunBlocking final
{
public:
    using Result = std::variant<Success, Failure>;

    // Stores `result` and wakes the waiter; false when a result was stored already or the holder was
    // abandoned (the result is then dropped).
    bool store(Result result)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_value || m_abandoned)
                return false;
            m_value.emplace(std::move(result));
        }
        m_changed.notify_all();
        return true;
    }

    // Ends the wait without a result; later results are dropped.
    void abandon()
    {
        {
            std::lock_guard lock(m_mutex);
            m_abandoned = true;
        }
        m_changed.notify_all();
    }

    // The stored result; empty until the work has finished.
    std::optional<Result> value() const
    {
        std::lock_guard lock(m_mutex);
        return m_value;
    }

    // Blocks until a result is stored, the holder is abandoned or `deadline` passes.
    std::optional<Result> wait(std::chrono::steady_clock::time_point deadline) const
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_until(lock, deadline, [this] { return m_value.has_value() || m_abandoned; });
        return m_value;
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::optional<Result> m_value;
    bool m_abandoned = false;
};

// The outcome of runBlocking: the operation's success or failure, or the time-out.
template<typename Success, typename Failure>
using RunBlockingOutcome = std::variant<Success, Failure, RunBlockingTimeoutError>;

// How much longer than the operation's time-out the caller waits before it gives up by itself.
inline constexpr std::chrono::milliseconds kRunBlockingGrace{500};

// Lets synchronous code on a worker thread run asynchronous work of the main thread and wait for it.
//
// `operation` starts on the main thread (in a later turn of its event loop) and hands its result to the
// completion it receives, at most once, from the main thread or any other. It has `timeoutSeconds`: then
// its stop token is triggered and its result is no longer wanted. The caller is blocked until the result
// arrives, at most `timeoutSeconds` plus kRunBlockingGrace (both scaled by Clock), and gets the result or
// RunBlockingTimeoutError carrying `timeoutSeconds`.
//
// Never call it on the main thread: the operation could not start while the main thread waits for it.
// Such a call, and a time-out that is negative or not finite, give the time-out error at once.
template<typename Success, typename Failure>
RunBlockingOutcome<Success, Failure> runBlocking(
    double timeoutSeconds,
    std::function<void(std::stop_token, std::function<void(std::variant<Success, Failure>)>)> operation)
{
    using Outcome = RunBlockingOutcome<Success, Failure>;
    const Outcome timedOut{std::in_place_index<2>, RunBlockingTimeoutError{timeoutSeconds}};
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds < 0)
        return timedOut;
    if (MainQueue::isMainThread()) {
        FW_LOG_ERROR(QStringLiteral("runBlocking called on the main thread, which would wait for itself"));
        return timedOut;
    }

    const auto timeout =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(timeoutSeconds));
    auto holder = std::make_shared<RunBlocking<Success, Failure>>();
    auto stop = std::make_shared<std::stop_source>();
    MainQueue::async([holder, stop, timeout, operation = std::move(operation)] {
        MainQueue::after(timeout, [holder, stop] {
            stop->request_stop();
            holder->abandon();
        });
        operation(stop->get_token(),
                  [holder](std::variant<Success, Failure> result) { holder->store(std::move(result)); });
    });

    const auto result =
        holder->wait(std::chrono::steady_clock::now() + Clock::scaled(timeout + kRunBlockingGrace));
    if (!result) {
        stop->request_stop();
        holder->abandon();
        return timedOut;
    }
    if (result->index() == 0)
        return Outcome{std::in_place_index<0>, std::get<0>(*result)};
    return Outcome{std::in_place_index<1>, std::get<1>(*result)};
}

} // namespace fw
