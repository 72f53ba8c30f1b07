#pragma once

#include "views/main/MenuBarCore.h"

namespace fw {

class ApiRequest;
class ClashCommand;
class UpdaterManager;

// The menu-bar window's core control over the application's instances: the core's life cycle, its
// commands, its REST client and the updater.
class SharedMenuBarCore final : public MenuBarCore
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SharedMenuBarCore)

public:
    // Over the shared instances.
    explicit SharedMenuBarCore(QObject* parent = nullptr);
    SharedMenuBarCore(ClashProcess& process, ClashCommand& command, ApiRequest& api, UpdaterManager& updater,
                      QObject* parent = nullptr);
    ~SharedMenuBarCore() override;

    State coreState() const override;
    void startCore() override;
    void stopCore() override;
    void removeUserConfig() override;
    void setProxyMode(ClashProxyMode mode) override;
    void selectProxy(const QString& group, const QString& proxy, ReplyHandler done) override;
    bool isSelectionRefused(const CoreReply& reply) const override;
    void requestSelectedProxy(const QString& group, SelectionHandler done) override;
    void installUpdate() override;

private:
    ClashProcess& m_process;
    ClashCommand& m_command;
    ApiRequest& m_api;
    UpdaterManager& m_updater;
};

} // namespace fw
