/*
 * Wraps a subscribe function, and builds each operator as a new stream whose own subscribe
 * function subscribes to a copy of its source. Nothing runs until someone subscribes; then the
 * chain is set up from the last operator back to the first, and values travel forward through the
 * nested callbacks. State made inside the subscribe function belongs to that one subscription and
 * is shared with its callbacks. Where an operator guards state with a mutex, it releases it before
 * calling the observer, which may then publish or dispose from its callback.
 */
#pragma once

#include "base/Disposable.h"
#include "base/MainQueue.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <type_traits>
#include <utility>

namespace fw {

// A stream of values that never completes or fails: the shape of the relays and subjects that state
// holders publish. Operators build new streams; every subscription keeps its own operator state.
// Values are delivered on the thread that produced them unless an operator says otherwise.
template<typename T> class Observable final
{
public:
    using Observer = std::function<void(const T&)>;
    using SubscribeFn = std::function<Disposable(Observer)>;

    explicit Observable(SubscribeFn subscribe)
        : m_subscribe(std::make_shared<SubscribeFn>(std::move(subscribe)))
    {}

    Disposable subscribe(Observer observer) const { return (*m_subscribe)(std::move(observer)); }

    // Ignores the first `count` values.
    Observable skip(int count) const
    {
        auto source = *this;
        return Observable([source, count](Observer observer) {
            auto seen = std::make_shared<std::atomic<int>>(0);
            return source.subscribe([observer, seen, count](const T& value) {
                // `fetch_add` returns the count before this value: with `count` 2 the first two
                // values read 0 and 1 and are dropped, and the third reads 2 and passes.
                if (seen->fetch_add(1) >= count)
                    observer(value);
            });
        });
    }

    // Drops a value equal to the one delivered before it.
    Observable distinctUntilChanged() const
    {
        auto source = *this;
        return Observable([source](Observer observer) {
            struct Last
            {
                std::mutex mutex;
                std::optional<T> value;
            };
            auto last = std::make_shared<Last>();
            return source.subscribe([observer, last](const T& value) {
                {
                    std::lock_guard lock(last->mutex);
                    if (last->value && *last->value == value)
                        return;
                    // Stored before delivery, so a value published from inside the observer is
                    // compared with this one. The values 1, 1, 2, 1 come out as 1, 2, 1, since
                    // only the direct predecessor counts.
                    last->value = value;
                }
                observer(value);
            });
        });
    }

    template<typename Predicate> Observable filter(Predicate predicate) const
    {
        auto source = *this;
        return Observable([source, predicate](Observer observer) {
            return source.subscribe([observer, predicate](const T& value) {
                if (predicate(value))
                    observer(value);
            });
        });
    }

    // The decay turns a transform that returns a reference into a stream of plain values.
    template<typename F, typename U = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<U> map(F transform) const
    {
        auto source = *this;
        return Observable<U>([source, transform](typename Observable<U>::Observer observer) {
            return source.subscribe([observer, transform](const T& value) { observer(transform(value)); });
        });
    }

    // Delivers `first` to each new subscriber before the source's values.
    Observable startWith(T first) const
    {
        auto source = *this;
        return Observable([source, first](Observer observer) {
            // Runs inside the subscribe call, so the observer gets `first` before the caller holds
            // the Disposable.
            observer(first);
            return source.subscribe(observer);
        });
    }

    // Delivers the first `count` values, then ends the subscription to the source.
    Observable take(int count) const
    {
        auto source = *this;
        return Observable([source, count](Observer observer) {
            struct State
            {
                std::mutex mutex;
                int remaining = 0;
                // Kept here because the callback has to end a subscription whose Disposable exists
                // only after `subscribe` has returned; `upstreamSet` tells whether it has been
                // stored yet.
                Disposable upstream;
                bool upstreamSet = false;
            };
            auto state = std::make_shared<State>();
            state->remaining = count;
            // Nothing to deliver, so the source is never subscribed to.
            if (count <= 0)
                return Disposable([] {});
            auto upstream = source.subscribe([observer, state](const T& value) {
                bool last = false;
                {
                    std::lock_guard lock(state->mutex);
                    if (state->remaining <= 0)
                        return;
                    // Counted under the lock, so values from several threads cannot exceed the
                    // limit. With `count` 2, `remaining` goes 2, 1, 0, and the second value is the
                    // last.
                    last = --state->remaining == 0;
                }
                observer(value);
                if (last) {
                    std::unique_lock lock(state->mutex);
                    if (state->upstreamSet) {
                        // Copied out and disposed after unlocking, because disposing runs the
                        // source's own code, which should not run under this mutex.
                        auto subscription = state->upstream;
                        lock.unlock();
                        subscription.dispose();
                    }
                }
            });
            bool exhausted = false;
            {
                // Storing the Disposable and reading `remaining` under one lock closes the gap
                // with the callback: a last value that came before this block is seen here as
                // exhausted, and one that comes after it finds `upstreamSet` true and disposes by
                // itself.
                std::lock_guard lock(state->mutex);
                state->upstream = upstream;
                state->upstreamSet = true;
                exhausted = state->remaining <= 0;
            }
            // The last value may have arrived while subscribing (a replaying source).
            if (exhausted)
                upstream.dispose();
            return Disposable([upstream] { upstream.dispose(); });
        });
    }

    // Delivers (previous, current) for every value after the first.
    Observable<std::pair<T, T>> pairwise() const
    {
        auto source = *this;
        using Pair = std::pair<T, T>;
        return Observable<Pair>([source](typename Observable<Pair>::Observer observer) {
            struct Last
            {
                std::mutex mutex;
                std::optional<T> value;
            };
            auto last = std::make_shared<Last>();
            return source.subscribe([observer, last](const T& value) {
                std::optional<T> previous;
                {
                    std::lock_guard lock(last->mutex);
                    // Swaps in the new value and takes out the old one in a single step. The
                    // values 1, 2, 3 give (1, 2) and (2, 3); the first finds nothing stored and
                    // delivers nothing.
                    previous = std::exchange(last->value, value);
                }
                if (previous)
                    observer(Pair(*previous, value));
            });
        });
    }

    // Delivers a value on the main thread once `quiet` (scaled) has passed without a newer one.
    Observable debounce(std::chrono::milliseconds quiet) const
    {
        auto source = *this;
        return Observable([source, quiet](Observer observer) {
            struct State
            {
                std::mutex mutex;
                std::optional<T> pending;
                // Numbers the values so that a timer can tell whether its own is still the newest.
                quint64 generation = 0;
                std::atomic<bool> alive{true};
            };
            auto state = std::make_shared<State>();
            auto upstream = source.subscribe([observer, state, quiet](const T& value) {
                quint64 generation;
                {
                    std::lock_guard lock(state->mutex);
                    state->pending = value;
                    generation = ++state->generation;
                }
                // Timers are not cancelled; each value starts one, and outdated ones do nothing.
                // If A and B arrive within `quiet`, A's timer holds generation 1, finds 2 and
                // returns, and B's timer delivers B.
                MainQueue::after(quiet, [observer, state, generation] {
                    std::optional<T> due;
                    {
                        std::lock_guard lock(state->mutex);
                        if (generation != state->generation || !state->alive)
                            return;
                        due = std::exchange(state->pending, std::nullopt);
                    }
                    if (due)
                        observer(*due);
                });
            });
            return Disposable([upstream, state] {
                // Disposing upstream stops new values but not timers already running, so the flag
                // makes those return without delivering.
                state->alive = false;
                upstream.dispose();
            });
        });
    }

    // Delivers each value on the main thread `by` (scaled) after it arrived.
    Observable delay(std::chrono::milliseconds by) const
    {
        auto source = *this;
        return Observable([source, by](Observer observer) {
            // Checked when the timer fires rather than when the value arrives, so values still
            // waiting at disposal are dropped.
            auto alive = std::make_shared<std::atomic<bool>>(true);
            auto upstream = source.subscribe([observer, alive, by](const T& value) {
                // The value is captured by copy, since the reference is only good during this
                // call. Each value has its own timer, so none replaces another as in `debounce`.
                MainQueue::after(by, [observer, alive, value] {
                    if (*alive)
                        observer(value);
                });
            });
            return Disposable([upstream, alive] {
                *alive = false;
                upstream.dispose();
            });
        });
    }

    // Delivers each value in a later turn of the main thread's event loop, in order.
    Observable observeOnMain() const
    {
        auto source = *this;
        return Observable([source](Observer observer) {
            auto alive = std::make_shared<std::atomic<bool>>(true);
            auto upstream = source.subscribe([observer, alive](const T& value) {
                // Queued even when the value is produced on the main thread, so the observer never
                // runs inside the producer's call. The flag drops values that are still queued
                // when the subscription is disposed.
                MainQueue::async([observer, alive, value] {
                    if (*alive)
                        observer(value);
                });
            });
            return Disposable([upstream, alive] {
                *alive = false;
                upstream.dispose();
            });
        });
    }

private:
    // Shared, so copying a stream, as each operator does with its source, copies a pointer and not
    // the captured chain.
    std::shared_ptr<SubscribeFn> m_subscribe;
};

} // namespace fw
