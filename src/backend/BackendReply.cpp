/*
 * Runs a screen's request as a coroutine and sorts its answer into accepted, refused, failed or
 * replaced.
 */
#include "backend/BackendReply.h"

#include "backend/JsonPromise.h"

#include <qcoro/qcorotask.h>
#include <QJsonObject>
#include <QPointer>

namespace fw {

namespace {

// The parameters are taken by value because the coroutine outlives the call that started it.
QCoro::Task<> settle(QPointer<QObject> context, std::function<void(JsonResolver)> send,
                     std::function<void(const BackendReply&)> finish)
{
    const JsonAnswer answer = co_await awaitJSONPromise(JsonPromise(send));
    // Tested after the wait, since the screen may have been destroyed meanwhile.
    if (context)
        finish(BackendReply::judge(answer));
}

} // namespace

BackendReply BackendReply::judge(const JsonAnswer& answer)
{
    switch (answer.status) {
    case JsonAnswer::Status::Cancelled:
        return {Outcome::replaced, QJsonValue(), std::nullopt};
    case JsonAnswer::Status::Rejected:
        return {Outcome::failed, QJsonValue(), std::nullopt};
    case JsonAnswer::Status::Fulfilled:
        break;
    }
    // For an array answer toObject gives an empty object, so the error is undefined.
    const QJsonValue error = answer.value.toObject().value(QLatin1String("error"));
    if (jsonIsEmpty(error))
        return {Outcome::accepted, answer.value, std::nullopt};
    const QJsonValue message = error.toObject().value(QLatin1String("message"));
    return {Outcome::refused, answer.value,
            message.isString() ? std::optional(message.toString()) : std::nullopt};
}

void BackendReply::request(QObject* context, std::function<void(JsonResolver)> send,
                           std::function<void(const BackendReply&)> finish)
{
    // The returned task may be dropped: a QCoro task starts at once and runs on without its
    // handle.
    settle(QPointer(context), std::move(send), std::move(finish));
}

} // namespace fw
