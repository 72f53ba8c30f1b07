/*
 * Runs a promise's body at once, inside the constructor, handing it a resolver for the one-shot
 * result.
 */
#include "backend/JsonPromise.h"

namespace fw {

JsonPromise::JsonPromise(const std::function<void(JsonResolver)>& body)
{
    const auto settle = m_result.resolver();
    body([settle](const JsonAnswer& result) { settle(result); });
}

QCoro::Task<JsonAnswer> awaitJSONPromise(JsonPromise promise)
{
    // The promise is taken by value, so the coroutine keeps its own while suspended.
    co_return co_await promise;
}

} // namespace fw
