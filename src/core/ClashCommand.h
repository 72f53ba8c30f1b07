#pragma once

#include "models/ClashProxyMode.h"

#include <functional>
#include <memory>
#include <optional>
#include <QObject>
#include <QString>

namespace fw {

class ApiRequest;
class ClashConfig;
class ClashProcess;
class PrivilegedHelperManager;
struct CoreReply;
struct SavedProxyModel;

// The multi-step commands that change what the running core does and which configuration file it uses:
// reloading a configuration file, applying and removing the account's own configuration, switching the
// proxy mode, re-selecting remembered proxies, syncing the TUN state with the helper and pushing the log
// level. Each is a sequence of REST calls, settings writes, helper calls and state-store updates (the
// store installed in CoreControlEnvironment).
//
// Commands start on the main thread and their answers arrive there; store writes are queued on the main
// queue even from there, so they land after the current handler.
class ClashCommand final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClashCommand)

public:
    using ClientIdProvider = std::function<std::optional<QString>()>;
    using ErrorCompletion = std::function<void(const std::optional<QString>& error)>;

    static constexpr auto kDefaultConfigName = "config";
    static constexpr auto kConvertFailed = "convert to yaml failed";
    static constexpr auto kCreateVerifyFileFailed = "Create verify config file failed";
    static constexpr auto kClientIdMissing = "client id not found";

    static ClashCommand& shared();
    // Has the next use make a new instance over the shared instances of then (see SharedInstance).
    static void resetForTesting();
    // `clientID` gives the installation's client ID (Utils::clientID when empty).
    ClashCommand(ApiRequest& api, ClashProcess& process, PrivilegedHelperManager& helperManager,
                 ClientIdProvider clientID = {}, QObject* parent = nullptr);
    ~ClashCommand() override;

    // Has the running core load configuration `name` (the selected one when absent); does nothing while
    // the core is not running. Once loaded: the current configuration is read again (then TUN synced),
    // the log stream restarted, a given name selected and watched, remembered proxies re-selected, the
    // stored mode sent, the merged proxy list kept by the menu factory and "kReloadDashboard" posted; then
    // the completion gets none. A refusal reaches the completion as its text.
    void updateConfig(const std::optional<QString>& name = std::nullopt, ErrorCompletion completion = {});
    // Converts the account's JSON profile to YAML, has the core test a copy of it (the copy goes right
    // after the test), then replaces the account's file "<client ID>.yaml" (mode 0600, replaced whole
    // or not at all), loads and selects it. The reason when any step fails, none on success.
    std::optional<QString> applyUserConfig(const QString& profile);
    // Deletes the account's configuration file, then loads and selects "config".
    void removeUserConfig();
    // Re-selects, for the selected configuration, every remembered proxy. A remembered selection is
    // forgotten only when the core answers that it rejects it.
    void selectProxyGroupWithMemory();
    // Sends the mode; the current configuration shows the new mode only when the core accepted it, the
    // setting keeps the choice either way.
    void setProxyMode(ClashProxyMode mode);
    // Hands the current configuration's TUN state to the store and the helper; with `start` set and TUN
    // off, only the store is told.
    void syncConfigWithTun(bool start, std::function<void()> completion = {});
    // Sends the log level of the settings and posts "kReloadDashboard" without waiting.
    void updateCoreLogLevel();
    void storeCurrentConfig(std::shared_ptr<ClashConfig> config, std::function<void()> completion = {});
    // GET /configs, then storeCurrentConfig; `stored` runs once it is stored.
    void refreshCurrentConfig(std::function<void()> stored = {});

    // The completion the node menus hand to updateProxyGroup.
    static void logSelectProxyGroupResult(bool success, const QString& group, const QString& proxy);
    // Whether the core refused a group selection (no such group, not a selector, no such member), as
    // opposed to not answering at all.
    static bool isSelectionRejected(const CoreReply& reply);

private:
    void reloaded(const std::optional<QString>& name);
    static void forgetSelection(const SavedProxyModel& record);
    QString userConfigPath(const QString& clientID) const;

    ApiRequest& m_api;
    ClashProcess& m_process;
    PrivilegedHelperManager& m_helperManager;
    ClientIdProvider m_clientID;
};

} // namespace fw
