/*
 * Joins one API case to its network request. The session calls back into three closures made here:
 * one maps the case to an endpoint, one tells the plugins before a send, and one tells them the
 * result ahead of the caller's completion.
 */
#include "backend/UserApiProvider.h"

#include "backend/ApiEndpoint.h"
#include "backend/ApiPlugin.h"
#include "backend/NetworkLoggerPlugin.h"
#include "backend/SessionToken.h"
#include "backend/TokenPlugin.h"
#include "backend/UserApi.h"
#include "backend/UserApiSession.h"

namespace fw {

UserApiProvider& UserApiProvider::shared()
{
    static UserApiProvider provider(
        UserApiSession::shared(), {std::make_shared<TokenPlugin>(), std::make_shared<NetworkLoggerPlugin>()});
    return provider;
}

UserApiProvider::UserApiProvider(UserApiSession& session, std::vector<std::shared_ptr<ApiPlugin>> plugins)
    : m_session(session)
    , m_plugins(std::move(plugins))
{}

std::shared_ptr<ApiTask> UserApiProvider::request(const UserApi& api, ApiTask::Completion completion)
{
    // The closures take this copy, so the plugins stay alive for a request without the provider
    // being touched again. willSend runs on the session's thread and didReceive on the main one.
    auto plugins = m_plugins;
    return m_session.send(
        // Nothing of the request is kept from earlier ones: server list and token are read afresh.
        [api]() { return userApiEndpointMapping(api, SessionToken::stored()); },
        [plugins, api, completion = std::move(completion)](const ApiResult& result) {
            for (const auto& plugin : plugins)
                plugin->didReceive(api, result);
            if (completion)
                completion(result);
        },
        [plugins, api](const ApiEndpoint& sent) {
            for (const auto& plugin : plugins)
                plugin->willSend(api, sent);
        });
}

} // namespace fw
