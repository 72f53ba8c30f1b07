#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <QTimer>
#include <utility>

namespace fw {

// A value that arrives once through a callback and can be awaited by a coroutine: the bridge from
// Qt's callbacks and signals to QCoro tasks. Settled and awaited on one thread; the first settlement
// counts. The waiting coroutine resumes in a later turn of that thread's event loop, never inside the
// settling call: callbacks often come from a signal of an object that the resumed coroutine destroys.
template<typename T> class OneShot final
{
    struct State
    {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };

public:
    OneShot()
        : m_state(std::make_shared<State>())
    {}

    // The callback that settles this value; copies share the state.
    std::function<void(T)> resolver() const
    {
        return [state = m_state](T value) {
            if (state->value)
                return;
            state->value = std::move(value);
            if (auto waiter = std::exchange(state->waiter, nullptr))
                QTimer::singleShot(0, [waiter]() { waiter.resume(); });
        };
    }

    bool isSettled() const { return m_state->value.has_value(); }
    const std::optional<T>& value() const { return m_state->value; }

    struct Awaiter
    {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->value.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { state->waiter = waiter; }
        T await_resume() const { return *state->value; }
    };
    Awaiter operator co_await() const { return Awaiter{m_state}; }

private:
    std::shared_ptr<State> m_state;
};

} // namespace fw
