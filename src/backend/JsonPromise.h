#pragma once

#include "backend/JsonAnswer.h"
#include "base/OneShot.h"

#include <functional>
#include <optional>
#include <QCoro/QCoroTask>

namespace fw {

// A promise of a backend call's JSON answer. Made with a body that receives the resolver and hands it
// to one ApiService method; the first settlement counts, later ones are ignored. Main thread only.
class JsonPromise final
{
public:
    explicit JsonPromise(const std::function<void(JsonResolver)>& body);

    bool isSettled() const { return m_result.isSettled(); }
    std::optional<JsonAnswer> result() const { return m_result.value(); }

    auto operator co_await() const { return m_result.operator co_await(); }

private:
    OneShot<JsonAnswer> m_result;
};

// Waits for the promise: its answer, its rejection or its cancellation, as a value.
QCoro::Task<JsonAnswer> awaitJSONPromise(JsonPromise promise);

} // namespace fw
