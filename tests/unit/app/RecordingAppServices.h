#pragma once

#include "app/AppServices.h"
#include "backend/LumoStore.h"
#include "base/BehaviorRelay.h"
#include "support/FakeMenuBarCore.h"

#include <functional>
#include <memory>
#include <QStringList>

namespace fw::test {

// The test double of the delegate's services: records every call by name, in order, and answers as the
// test sets it up. Completions are kept so a test can answer them when it wants to.
class RecordingAppServices final : public AppServices
{
public:
    RecordingAppServices();
    ~RecordingAppServices() override;

    // The calls so far, e.g. "checkRule:country", "enableProxy:7890,7891".
    QStringList calls;
    // The calls whose name starts with `prefix`.
    QStringList callsStartingWith(const QString& prefix) const;

    // Answers.
    QStringList builtInServers{QStringLiteral("https://a.example"), QStringLiteral("https://b.example")};
    QStringList rankedServers{QStringLiteral("https://b.example")};
    bool configDirOk = true;
    bool iCloud = false;
    QStringList configNames{QStringLiteral("config")};
    bool autoUpdate = false;
    bool coreStopped = true;
    bool coreServing = true;
    BehaviorRelay<bool> helperFinished{false};
    bool externalController = false;
    std::optional<QString> interfaceName = QStringLiteral("eth0");
    std::optional<QString> address = QStringLiteral("192.0.2.2");
    bool pointingStrict = false;
    // A change of the system proxy asked for by the application is on its way / the last one pointed the
    // proxy at the core.
    bool systemProxyChanging = false;
    bool expectsPointing = true;
    bool pointingLooser = false;
    bool interfacePointing = false;
    // Whether refreshSystemProxyState answers, and what its fresh read of the desktop's settings finds
    // (none: what pointingStrict already says).
    bool stateRefreshAnswers = true;
    std::optional<bool> pointingStrictWhenRefreshed;
    // Whether disableProxy's completion runs by itself (in a later turn), or waits in `pendingDisable`.
    bool answerDisable = true;
    std::function<void()> pendingDisable;
    std::shared_ptr<ClashConfig> configToRead;
    std::shared_ptr<ClashProxyResp> mergedList;
    QList<std::shared_ptr<ClashRule>> rules;
    bool rulesAnswer = true;
    bool geoSucceeds = true;
    bool sniffingSucceeds = true;
    std::function<void(int)> helperExitHandler;
    QString language = QStringLiteral("en");
    // The application object's handler of language changes.
    std::function<void(const QString&)> languageChanged;
    // What the menu-bar window drives.
    FakeMenuBarCore menuCore;
    // What it shows: made on first use, since a store writes its settings back when it is made.
    LumoStore& menuStore();

    QStringList builtInApiServers() override;
    QCoro::Task<QStringList> rankApiServers(QStringList servers) override;
    bool checkConfigDir() override;
    void checkRule(GeoDatabaseKind kind) override;
    void checkInstall() override;
    void installSampleConfigIfMissing() override;
    bool useiCloud() override;
    void pruneSelectionsInICloud() override;
    QStringList localConfigNames() override;
    void updateCoreLogLevel() override;
    void watchConfigFile() override;
    bool remoteConfigAutoUpdateEnable() override;
    void remoteConfigUpdateCheck() override;
    void registerOpenSettingWindowShortcut() override;
    void checkVersionOnly() override;
    QCoro::Task<bool> fetchSession() override;
    bool isHelperCheckFinished() override;
    Observable<bool> helperCheckFinished() override;
    bool isCoreStopped() override;
    bool isCoreServing() override;
    void readUserConfigAhead() override;
    void startCore(AppDelegate& delegate) override;
    void resetTrafficStreamRetry() override;
    void resetStreams() override;
    void updateAllowLan(bool allow, std::function<void()> answered) override;
    void updateTun(bool enable, std::function<void()> answered) override;
    void updateSniffing(bool enable, std::function<void(bool)> answered) override;
    void requestConfig(std::function<void(std::shared_ptr<ClashConfig>)> done) override;
    void storeCurrentConfig(std::shared_ptr<ClashConfig> config, std::function<void()> stored) override;
    void syncConfigWithTun(bool start) override;
    void selectProxyGroupWithMemory() override;
    void requestMergedProxyList(std::function<void(std::shared_ptr<ClashProxyResp>)> done) override;
    void setLatestProxyList(std::shared_ptr<ClashProxyResp> list) override;
    void healthCheck(const QString& name) override;
    void requestRuleList(std::function<void(QList<std::shared_ptr<ClashRule>>)> done) override;
    void updateGEO(std::function<void(bool)> answered) override;
    void flushFakeipCache(std::function<void(bool)> answered) override;
    void updateConfig(std::function<void(const std::optional<QString>&)> done) override;
    bool isExternalControllerSelected() override;
    void checkPortConfig(std::shared_ptr<const ClashConfig> config) override;
    void sendHelperTun(bool enable) override;
    void enableProxy(qint64 port, qint64 socksPort) override;
    void enableProxy() override;
    void disableProxy(bool forceDisable, std::function<void()> complete) override;
    void setupSSIDSuspend() override;
    void startNetworkWatchers() override;
    std::optional<QString> primaryInterface() override;
    std::optional<QString> primaryIPAddress() override;
    bool isSystemProxyPointingToApp(bool looser) override;
    bool isSystemProxyChanging() override;
    bool expectsSystemProxyPointingToApp() override;
    bool hasInterfaceProxyPointingToApp() override;
    QString systemProxyDescription() override;
    QCoro::Task<bool> refreshSystemProxyState(std::chrono::milliseconds timeout) override;
    void setProxyMode(const QString& label) override;
    void setIsTunModeEnable(bool enable) override;
    void openUrl(const QString& url) override;
    LumoStore& store() override { return menuStore(); }
    MenuBarCore& menuBarCore() override { return menuCore; }
    void observeLanguage(QObject* context, std::function<void(const QString&)> apply) override;
    void installHelperExitHandler(std::function<void(int)> exit) override;

private:
    std::unique_ptr<LumoStore> m_menuStore;

    void record(const QString& call) { calls.append(call); }
};

} // namespace fw::test
