#pragma once

#include "base/Binding.h"
#include "base/Observable.h"
#include "base/PublishSubject.h"
#include "base/StateKeyPath.h"

#include <any>
#include <memory>

namespace fw {

// An observable state holder for views: it keeps one `State` value (equality comparable, as are its
// members) and hands out two-way bindings to members of it. Observers of stateChanges() receive the new
// state after every write, whole or of one member. Create it with std::make_shared: a binding keeps the
// model alive through its reading side and holds it weakly on its writing side. Belongs to the main
// thread.
template<typename State>
class StateBindingViewModel : public std::enable_shared_from_this<StateBindingViewModel<State>>
{
public:
    explicit StateBindingViewModel(State state)
        : m_state(std::move(state))
    {}
    virtual ~StateBindingViewModel() = default;
    StateBindingViewModel(const StateBindingViewModel&) = delete;
    StateBindingViewModel& operator=(const StateBindingViewModel&) = delete;

    const State& state() const { return m_state; }
    void setState(State state)
    {
        m_state = std::move(state);
        m_changes.onNext(m_state);
    }
    Observable<State> stateChanges() const { return m_changes.asObservable(); }

    // A binding to `member` of the state. Writing it asks shouldUpdate, skips a value equal to the
    // current one (announcing nothing), writes and announces the change, then calls didUpdate.
    template<typename Value> Binding<Value> binding(Value State::*member)
    {
        auto strong = this->shared_from_this();
        std::weak_ptr<StateBindingViewModel> weak = strong;
        return Binding<Value>([strong, member] { return strong->m_state.*member; },
                              [weak, member](const Value& value) {
                                  if (auto model = weak.lock())
                                      model->writeThroughBinding(member, value);
                              });
    }

    // Writes `value` into `member` unconditionally: no hooks, no comparison, always announced.
    template<typename Value> void update(Value State::*member, Value value)
    {
        m_state.*member = std::move(value);
        m_changes.onNext(m_state);
    }

protected:
    // Whether a write of `newValue` (a Value of the member) through a binding may happen; true unless a
    // subclass says otherwise.
    virtual bool shouldUpdate(const StateKeyPath<State>& keyPath, const std::any& newValue)
    {
        Q_UNUSED(keyPath);
        Q_UNUSED(newValue);
        return true;
    }
    // Called after a binding has written a new value.
    virtual void didUpdate(const StateKeyPath<State>& keyPath) { Q_UNUSED(keyPath); }

private:
    template<typename Value> void writeThroughBinding(Value State::*member, const Value& value)
    {
        const StateKeyPath<State> keyPath(member);
        if (!shouldUpdate(keyPath, std::any(value)))
            return;
        if (m_state.*member == value)
            return;
        update(member, value);
        didUpdate(keyPath);
    }

    State m_state;
    PublishSubject<State> m_changes;
};

} // namespace fw
