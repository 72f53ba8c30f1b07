/*
 * Passes each request on to one of two objects held by reference, which must outlive this one. The
 * configuration reload goes to the commands, the rest to the REST client. Results come back
 * through the completions handed along.
 */
#include "core/CoreControlActions.h"

#include "core/ApiRequest.h"
#include "core/ClashCommand.h"

namespace fw {

CoreControlActions::CoreControlActions(ApiRequest& api, ClashCommand& command)
    : m_api(api)
    , m_command(command)
{}

void CoreControlActions::installShared()
{
    // Kept for the process, like the instances it forwards to.
    static CoreControlActions* const actions =
        new CoreControlActions(ApiRequest::shared(), ClashCommand::shared());
    // A repeated call installs the same object again, since the static is built once.
    CoreActions::setShared(actions);
}

void CoreControlActions::updateAllProviders(ProviderKind kind, FailureCount done)
{
    m_api.updateAllProviders(kind, std::move(done));
}

void CoreControlActions::requestMergedProxyList(ProxyListCompletion done)
{
    m_api.requestMergedProxyList(std::move(done));
}

void CoreControlActions::resetStreams()
{
    m_api.resetStreams();
}

void CoreControlActions::reloadCurrentConfig()
{
    m_command.refreshCurrentConfig();
}

} // namespace fw
