#pragma once

#include <any>

namespace fw {

// Names one member of `State` (a pointer to a data member) without its value type, so that a view
// model's hooks can ask which member a write is about: `if (keyPath.is(&State::name)) ...`.
template<typename State> class StateKeyPath final
{
public:
    template<typename Value>
    StateKeyPath(Value State::*member) // NOLINT(google-explicit-constructor): a key path is the member
        : m_member(member)
    {}

    template<typename Value> bool is(Value State::*member) const
    {
        const auto* held = std::any_cast<Value State::*>(&m_member);
        return held && *held == member;
    }

private:
    std::any m_member;
};

} // namespace fw
