#pragma once

#include <functional>
#include <memory>

namespace fw {

class DisposeBag;

// A handle on a subscription. Copies share one state; disposing any copy ends the subscription once.
// Dropping the handle does not dispose: a subscription lives until disposed or its bag goes away.
class Disposable final
{
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose);

    void dispose() const;
    bool isDisposed() const;
    void disposed(DisposeBag& bag) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Owns subscriptions and disposes them when it is destroyed or cleared.
class DisposeBag final
{
public:
    DisposeBag() = default;
    ~DisposeBag();
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;

    void insert(Disposable disposable);
    // Disposes everything held so far; the bag can be filled again.
    void clear();

private:
    struct State;
    std::shared_ptr<State> m_state = makeState();
    static std::shared_ptr<State> makeState();
};

} // namespace fw
