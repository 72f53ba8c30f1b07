#pragma once

#include "backend/ApiTask.h"

#include <memory>
#include <vector>

namespace fw {

class ApiPlugin;
class UserApi;
class UserApiSession;

// Turns a UserApi case into its request (userApiEndpointMapping, with the server list and the token read
// afresh for every request) and sends it through the session, running the plugins around it:
// TokenPlugin first, then the log lines. Identical requests in flight are not merged. Called on the
// main thread.
class UserApiProvider final
{
public:
    // The application's provider over UserApiSession::shared(), created on first use.
    static UserApiProvider& shared();

    UserApiProvider(UserApiSession& session, std::vector<std::shared_ptr<ApiPlugin>> plugins);
    UserApiProvider(const UserApiProvider&) = delete;
    UserApiProvider& operator=(const UserApiProvider&) = delete;

    // `completion` runs once on the main thread, after the plugins, with the answer, the failure or
    // the cancellation.
    std::shared_ptr<ApiTask> request(const UserApi& api, ApiTask::Completion completion);

private:
    UserApiSession& m_session;
    std::vector<std::shared_ptr<ApiPlugin>> m_plugins;
};

} // namespace fw
