#pragma once

#include "backend/JsonAnswer.h"

#include <functional>
#include <optional>
#include <QJsonValue>
#include <QString>

class QObject;

namespace fw {

// How one backend request of a screen ended, judged the way every screen judges the backend: an answer
// whose "error" member is empty (jsonIsEmpty) is accepted, any other answer refused; no answer at all (a
// transport failure, a body that is no JSON) failed; an answer that never came because a newer request
// of the same kind took its place was replaced. Status codes are not looked at.
struct BackendReply
{
    enum class Outcome
    {
        accepted,
        refused,
        failed,
        replaced,
    };

    Outcome outcome = Outcome::failed;
    // The whole answer, when one arrived.
    QJsonValue answer;
    // A refused answer's "message" inside its "error" object, when that is a text. The screen chooses what
    // to show without one.
    std::optional<QString> message;

    static BackendReply judge(const JsonAnswer& answer);

    // Sends one request through `send`, which hands the resolver to one ApiService method, and returns at
    // once. `finish` receives the reply on the main thread, unless `context` is gone by then.
    static void request(QObject* context, std::function<void(JsonResolver)> send,
                        std::function<void(const BackendReply&)> finish);
};

} // namespace fw
