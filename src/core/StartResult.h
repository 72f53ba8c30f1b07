#pragma once

#include "core/StartMetaError.h"

#include <optional>
#include <utility>

namespace fw {

// The outcome of one step of the core's start: its value, or the error that ends the attempt.
template<typename T> class StartResult final
{
public:
    StartResult(T value)
        : m_value(std::move(value))
    {}
    StartResult(StartMetaError error)
        : m_error(std::move(error))
    {}

    bool ok() const { return !m_error; }
    const T& value() const { return *m_value; }
    T& value() { return *m_value; }
    const std::optional<StartMetaError>& error() const { return m_error; }

private:
    std::optional<T> m_value;
    std::optional<StartMetaError> m_error;
};

template<> class StartResult<void> final
{
public:
    StartResult() = default;
    StartResult(StartMetaError error)
        : m_error(std::move(error))
    {}

    bool ok() const { return !m_error; }
    const std::optional<StartMetaError>& error() const { return m_error; }

private:
    std::optional<StartMetaError> m_error;
};

} // namespace fw
