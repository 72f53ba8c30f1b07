#pragma once

#include "system/control/CoreActions.h"

namespace fw {

class ApiRequest;
class ClashCommand;

// The requests that the menu actions and the external-controller switch send to the core, over the
// REST client and the commands. installShared() makes the application's instance (over the shared
// ApiRequest and ClashCommand) the one CoreActions::shared() hands out; the application calls it at
// launch.
class CoreControlActions final : public CoreActions
{
public:
    CoreControlActions(ApiRequest& api, ClashCommand& command);

    static void installShared();

    void updateAllProviders(ProviderKind kind, FailureCount done) override;
    void requestMergedProxyList(ProxyListCompletion done) override;
    void resetStreams() override;
    void reloadCurrentConfig() override;

private:
    ApiRequest& m_api;
    ClashCommand& m_command;
};

} // namespace fw
