/*
 * Runs an end action at most once, however many copies of its handle are disposed, and lets a bag
 * dispose its handles together. Both keep their state behind a mutex that is released before an
 * action runs.
 */
#include "base/Disposable.h"

#include <mutex>
#include <vector>

namespace fw {

struct Disposable::State
{
    std::mutex mutex;
    std::function<void()> onDispose;
    bool disposed = false;
};

Disposable::Disposable(std::function<void()> onDispose)
    : m_state(std::make_shared<State>())
{
    m_state->onDispose = std::move(onDispose);
}

void Disposable::dispose() const
{
    if (!m_state)
        return;
    std::function<void()> action;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->disposed)
            return;
        // Set before the action runs, so a dispose() made from inside it returns at once.
        m_state->disposed = true;
        action = std::move(m_state->onDispose);
    }
    if (action)
        action();
}

bool Disposable::isDisposed() const
{
    if (!m_state)
        return true;
    std::lock_guard lock(m_state->mutex);
    return m_state->disposed;
}

void Disposable::disposed(DisposeBag& bag) const
{
    bag.insert(*this);
}

struct DisposeBag::State
{
    std::mutex mutex;
    std::vector<Disposable> items;
};

std::shared_ptr<DisposeBag::State> DisposeBag::makeState()
{
    return std::make_shared<State>();
}

DisposeBag::~DisposeBag()
{
    clear();
}

void DisposeBag::insert(Disposable disposable)
{
    std::lock_guard lock(m_state->mutex);
    m_state->items.push_back(std::move(disposable));
}

void DisposeBag::clear()
{
    // Swapped out first so that an action may insert into this same bag without deadlock; what it
    // adds stays for the next clear().
    std::vector<Disposable> items;
    {
        std::lock_guard lock(m_state->mutex);
        items.swap(m_state->items);
    }
    for (const auto& item : items)
        item.dispose();
}

} // namespace fw
