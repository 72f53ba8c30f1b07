#pragma once

#include "system/helper/HelperProtocol.h"
#include "system/helper/HelperRequest.h"
#include "system/helper/PeerAccessPolicy.h"

#include <chrono>
#include <functional>
#include <optional>
#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QObject>
#include <QString>

namespace fw {

// The application's side of the helper protocol (HelperProtocol.h): one Unix-socket connection per
// request. It connects, makes sure the process that listens there is root or the user it expects
// (before anything is written, so the start record and its controller secret only ever reach the real
// helper), writes the request line, and reads the one reply line or the close. A cheap value: copy it.
//
//     HelperClient client;   // the socket of HelperProtocol::defaultSocketPath()
//     const auto result = co_await client.request(HelperRequest::getVersion());
//     if (result.status == HelperClient::Status::replied) ... result.reply.toString()
class HelperClient final
{
public:
    enum class Status
    {
        // The helper answered with a reply line; `reply` holds its value.
        replied,
        // The helper took a request that has no reply and closed the connection.
        closed,
        // No helper could be reached or it did not answer in time: no socket, connection refused, a
        // listener of another user, a close before the reply, a broken reply line, or the time-out. Callers
        // treat it as a lost connection to the helper.
        unreachable,
        // The helper answered with an error line: it refused the request as malformed or not allowed.
        refused,
    };

    struct Result
    {
        Status status = Status::unreachable;
        QJsonValue reply;
        // Why, for unreachable and refused.
        QString errorText;

        bool succeeded() const { return status == Status::replied || status == Status::closed; }
    };

    explicit HelperClient(QString socketPath = HelperProtocol::defaultSocketPath());

    QString socketPath() const { return m_socketPath; }
    // Who may be listening on the socket; root and the current user unless set.
    void setServerPolicy(const PeerAccessPolicy& policy) { m_serverPolicy = policy; }
    // Overrides the per-method time-out of timeoutFor(); scaled through Clock like it.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // Sends `request` and calls `done` exactly once, always from a later turn of the calling thread's
    // event loop, never from inside this call. When `context` is given and destroyed first, `done` is not
    // called.
    void send(const HelperRequest& request, QObject* context, std::function<void(Result)> done) const;
    QCoro::Task<Result> request(HelperRequest request) const;

    // The real length a caller waits for `method`: a start waits for the helper's own give-up.
    static std::chrono::milliseconds timeoutFor(HelperMethod method);

private:
    QString m_socketPath;
    PeerAccessPolicy m_serverPolicy;
    std::optional<std::chrono::milliseconds> m_timeout;
};

} // namespace fw
