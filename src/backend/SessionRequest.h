#pragma once

#include <optional>
#include <qcoro/qcorotask.h>
#include <QJsonValue>
#include <QString>

namespace fw {

// The session request of a refresh: one ApiService::session call, awaited. Kept apart from the store,
// whose record types come from the models folder, whose JsonAnswer is another type than the backend
// client's.
struct SessionReply
{
    enum class Status
    {
        // The backend answered with JSON, whatever the HTTP status: `answer` holds it.
        answered,
        // No usable answer: `error` says why.
        failed,
        // A newer session request took this one's place.
        replaced,
    };

    Status status = Status::failed;
    QJsonValue answer;
    // Whether the answer is an error answer: its "error" member holds members (see jsonIsEmpty).
    bool refused = false;
    QString error;

    // Sends the request for `region` (none: the backend's choice). Main thread.
    static QCoro::Task<SessionReply> request(std::optional<QString> region);
};

} // namespace fw
