#pragma once

#include <QByteArray>
#include <QString>

namespace fw {

// How one request of the backend session ended.
struct ApiResult
{
    enum class Kind
    {
        // The server answered; any HTTP status counts.
        Answer,
        // No answer: transport failure, time-out, or a URL that cannot be sent to, after the fail-over
        // gave up.
        Failure,
        // Replaced by a newer request of the same kind; never retried, never a failure.
        Cancelled,
    };

    Kind kind = Kind::Failure;
    int statusCode = 0;
    QByteArray body;
    QString error;

    static ApiResult answer(int statusCode, QByteArray body)
    {
        return {Kind::Answer, statusCode, std::move(body), {}};
    }
    static ApiResult failure(QString error) { return {Kind::Failure, 0, {}, std::move(error)}; }
    static ApiResult cancelled() { return {Kind::Cancelled, 0, {}, QStringLiteral("cancelled")}; }
};

} // namespace fw
