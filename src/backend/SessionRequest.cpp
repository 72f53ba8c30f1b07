/*
 * Wraps the callback-style session call in a coroutine and sorts its settled promise into
 * answered, replaced or failed, which SessionRefresh::fetch then acts on.
 */
#include "backend/SessionRequest.h"

#include "backend/ApiService.h"
#include "backend/JsonPromise.h"

#include <QJsonObject>

namespace fw {

QCoro::Task<SessionReply> SessionReply::request(std::optional<QString> region)
{
    // The lambda may hold the region by reference because the parameter lives in the coroutine
    // frame across the wait.
    const JsonAnswer result = co_await awaitJSONPromise(JsonPromise(
        [&region](JsonResolver resolve) { ApiService::shared().session(std::move(resolve), region); }));
    switch (result.status) {
    case JsonAnswer::Status::Fulfilled:
        // A refusal still counts as answered; only the content of "error" sets it apart.
        co_return SessionReply{Status::answered, result.value,
                               !jsonIsEmpty(result.value.toObject().value(QLatin1String("error"))),
                               QString()};
    case JsonAnswer::Status::Cancelled:
        co_return SessionReply{Status::replaced, QJsonValue(), false, result.error};
    case JsonAnswer::Status::Rejected:
        break;
    }
    co_return SessionReply{Status::failed, QJsonValue(), false, result.error};
}

} // namespace fw
