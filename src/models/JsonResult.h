/*
 * Carries a decoded value or the error that replaced it; both constructors convert implicitly, so
 * a decoder can return either one directly.
 */
#pragma once

#include "models/JsonDecodeError.h"

#include <optional>
#include <utility>

namespace fw {

// The outcome of decoding one value: the value, or why it did not decode.
template<typename T> class JsonResult final
{
public:
    using value_type = T;

    JsonResult(T value)
        : m_value(std::move(value))
    {}
    JsonResult(JsonDecodeError error)
        : m_error(std::move(error))
    {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    // Needs ok() to be true, as do value() and the operators: they dereference the optional
    // unchecked. Afterwards ok() still holds, but the value is moved from.
    T take() { return std::move(*m_value); }
    const T& operator*() const& { return *m_value; }
    T& operator*() & { return *m_value; }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }

    const JsonDecodeError& error() const { return m_error; }
    JsonDecodeError takeError() { return std::move(m_error); }

private:
    std::optional<T> m_value;
    JsonDecodeError m_error;
};

} // namespace fw
