#pragma once

#include "backend/ApiEndpoint.h"
#include "backend/ApiRequestRetrier.h"
#include "backend/ApiTask.h"

#include <chrono>
#include <functional>
#include <memory>
#include <QThread>

class QNetworkAccessManager;

namespace fw {

// The HTTP client session that carries every backend request: its own thread (the client's queue)
// with its own network manager, 5 s request and resource time-outs, and the ApiRequestRetrier as
// interceptor. Requests start as soon as they are sent; completions come back on the main thread.
class UserApiSession final
{
public:
    static constexpr std::chrono::milliseconds kRequestTimeout{5000};

    using WillSend = std::function<void(const ApiEndpoint&)>;
    using Build = std::function<ApiEndpoint()>;

    // The application's session, created on first use.
    static UserApiSession& shared();

    UserApiSession();
    ~UserApiSession();
    UserApiSession(const UserApiSession&) = delete;
    UserApiSession& operator=(const UserApiSession&) = delete;

    // Sends the request that `build` makes; `build` runs on the session's thread, so that reading the
    // Keychain for the token never holds up the caller. `completion` runs once on the main thread.
    // `willSend` runs on the session's thread before every send, retries included.
    std::shared_ptr<ApiTask> send(Build build, ApiTask::Completion completion, WillSend willSend = {});

private:
    QThread m_thread;
    QObject* m_context = nullptr;
    QNetworkAccessManager* m_manager = nullptr;
    ApiRequestRetrier m_retrier;
};

} // namespace fw
