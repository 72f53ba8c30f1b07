#include "backend/JsonPromise.h"

namespace fw {

JsonPromise::JsonPromise(const std::function<void(JsonResolver)>& body)
{
    const auto settle = m_result.resolver();
    body([settle](const JsonResult& result) { settle(result); });
}

QCoro::Task<JsonResult> awaitJSONPromise(JsonPromise promise)
{
    co_return co_await promise;
}

} // namespace fw
