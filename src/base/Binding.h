#pragma once

#include <functional>
#include <utility>

namespace fw {

// A two-way binding to a value kept elsewhere: reading gives the current value, writing hands a new one
// to the owner, which decides what happens to it.
template<typename Value> class Binding final
{
public:
    Binding(std::function<Value()> get, std::function<void(const Value&)> set)
        : m_get(std::move(get))
        , m_set(std::move(set))
    {}

    Value get() const { return m_get(); }
    void set(const Value& value) const { m_set(value); }

private:
    std::function<Value()> m_get;
    std::function<void(const Value&)> m_set;
};

} // namespace fw
