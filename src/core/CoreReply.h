#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

namespace fw {

// What came back for one request to the core's REST interface: the HTTP answer, or why there was
// none (a request refused while the core is not running, a refused connection, a broken transfer).
struct CoreReply
{
    // None when no HTTP answer arrived.
    std::optional<int> statusCode;
    QByteArray body;
    // Why there is no answer; empty when an answer arrived.
    QString errorText;
    // The request's time-out passed before the answer came.
    bool timedOut = false;

    bool hasAnswer() const { return statusCode.has_value(); }
    // The judgement of every status-judged call: exactly 204, nothing else.
    bool isNoContent() const { return statusCode == 204; }
    // The answer's "message" text when its body is a JSON object that has one.
    std::optional<QString> message() const;
    // One line for diagnostics: "success(204)", "failure(400 Body invalid)", "failure(<reason>)".
    QString description() const;

    static CoreReply failure(QString reason);
};

} // namespace fw
