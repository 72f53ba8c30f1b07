#pragma once

#include <functional>
#include <QJsonValue>
#include <QString>

namespace fw {

// How a backend call ended, as its caller sees it.
struct JsonAnswer
{
    enum class Status
    {
        // The server answered with a JSON body, whatever the HTTP status: `value` holds it.
        Fulfilled,
        // No usable answer: a transport failure after the fail-over gave up, or a body that is no
        // JSON. `error` describes it.
        Rejected,
        // A newer call of the same kind replaced this one. Not a failure of the network or the
        // session: callers drop it silently and leave their state alone.
        Cancelled,
    };

    Status status = Status::Rejected;
    QJsonValue value;
    QString error;
    int httpStatus = 0;

    bool isFulfilled() const { return status == Status::Fulfilled; }
    bool isRejected() const { return status == Status::Rejected; }
    bool isCancelled() const { return status == Status::Cancelled; }

    static JsonAnswer fulfilled(const QJsonValue& value, int httpStatus);
    static JsonAnswer rejected(const QString& error);
    static JsonAnswer cancelled();
};

// Settles the promise of one backend call; the backend client calls it exactly once, on the main thread.
using JsonResolver = std::function<void(const JsonAnswer&)>;

// True when `value` holds no elements: missing, null, a text, number or Boolean, or an empty object or
// list. Applied to an answer's "error" member: false means the answer is an error answer.
bool jsonIsEmpty(const QJsonValue& value);

} // namespace fw
