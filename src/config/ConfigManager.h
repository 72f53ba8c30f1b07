#pragma once

#include "base/BehaviorRelay.h"
#include "base/ClashLogLevel.h"
#include "base/Disposable.h"
#include "base/Observable.h"
#include "models/ClashConfig.h"
#include "models/ClashProxyMode.h"
#include "models/SavedProxyModel.h"

#include <memory>
#include <mutex>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace fw {

// The shared run state: how to reach the running core (its controller port and secret, or an external
// controller that overrides both), the observable state of the connection (the core's configuration,
// running, TUN mode, system proxy taken by another program, automatic proxy setting paused), and the
// class-level values that read the user's settings.
//
// The instance is used from the main thread; its fields are guarded so a reader on another thread
// never sees a torn value. Relays deliver on the thread that accepts a value.
class ConfigManager final
{
public:
    // The current configuration is shared, never edited in place: writers put a new one in the relay.
    using ConfigPointer = std::shared_ptr<const ClashConfig>;

    static constexpr auto kDefaultApiPort = "8080";
    static constexpr auto kDefaultConfigName = "config";
    // Deployment choices: the resolver handed to the helper for TUN mode and the latency-test target.
    static constexpr auto kDefaultTunDNS = "8.8.8.8";
    static constexpr auto kDefaultBenchMarkUrl = "http://cp.cloudflare.com/generate_204";

    static constexpr auto kSelectConfigNameKey = "selectConfigName";
    static constexpr auto kSelectOutBoundModeKey = "selectOutBoundMode";
    static constexpr auto kSelectLoggingApiLevelKey = "selectLoggingApiLevel";
    static constexpr auto kTunDNSKey = "FernwickTunDNS";
    static constexpr auto kUseYacdDashboardKey = "useYacdDashboard";
    static constexpr auto kUseAlphaCoreKey = "useAlphaCore";
    static constexpr auto kProxyPortAutoSetKey = "proxyPortAutoSet";
    static constexpr auto kShowNetSpeedIndicatorKey = "showNetSpeedIndicator";
    static constexpr auto kBenchMarkUrlKey = "benchMarkUrl";
    static constexpr auto kDisableShowCurrentProxyInMenuKey = "kSDisableShowCurrentProxyInMenu";
    // Turns the core's TUN mode on after each load of the configuration (read directly, absent is false).
    static constexpr auto kRestoreTunProxyKey = "restoreTunProxy";

    // Created on first use (exactly once, also when first used from two threads) and kept for the process.
    static ConfigManager& shared();
    // Has the next use make a new instance and read the settings read once per process again, as a new
    // launch would (see SharedInstance); the remembered selections are loaded again too.
    static void resetForTesting();

    ~ConfigManager();
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    // Subscriptions owned by the run state.
    DisposeBag& disposeBag() { return m_disposeBag; }

    // The controller port and secret of the core that was started last ("8080" and empty until then).
    QString apiPort() const;
    void setApiPort(const QString& port);
    QString apiSecret() const;
    void setApiSecret(const QString& secret);
    // Kept false; nothing turns it on.
    bool allowExternalControl() const;
    void setAllowExternalControl(bool allow);

    // The external controller the user selected; absent means the application's own core.
    std::optional<QUrl> overrideApiURL() const;
    void setOverrideApiURL(const std::optional<QUrl>& url);
    std::optional<QString> overrideSecret() const;
    void setOverrideSecret(const std::optional<QString>& secret);
    // The secret of a core request: the override secret when present, else the core's. Empty means no
    // "Authorization" header.
    QString requestSecret() const;

    // The core's configuration as last read through its REST interface; none before the first read.
    BehaviorRelay<ConfigPointer>& currentConfigVariable() { return m_currentConfigVariable; }
    // Whether the core runs. Read-only here: write through setIsRunning.
    const BehaviorRelay<bool>& isRunningVariable() const { return m_isRunningVariable; }
    bool isRunning() const;
    // Hands `running` to isRunningVariable, then posts "ClashRunningStateChanged" synchronously on the
    // default notification centre, on every call, also when the value does not change.
    void setIsRunning(bool running);

    // "proxyPortAutoSet" with an absent (or non-Boolean) value read as true. The callers that read the key
    // straight from the settings store take an absent key as false.
    const Observable<bool>& proxyPortAutoSetObservable() const { return m_proxyPortAutoSetObservable; }
    // Whether another program changed the system proxy; starts true.
    BehaviorRelay<bool>& isProxySetByOtherVariable() { return m_isProxySetByOtherVariable; }
    // Whether automatic system-proxy setting is paused (the Wi-Fi suspend list); starts false.
    BehaviorRelay<bool>& proxyShouldPaused() { return m_proxyShouldPaused; }
    // Whether the core's TUN mode is on; starts true.
    BehaviorRelay<bool>& isTunModeVariable() { return m_isTunModeVariable; }
    // "showNetSpeedIndicator"; none when absent or not a Boolean.
    const Observable<std::optional<bool>>& showNetSpeedIndicatorObservable() const
    {
        return m_showNetSpeedIndicatorObservable;
    }

    // The latency-test target: "benchMarkUrl" as read at construction, else kDefaultBenchMarkUrl.
    QString benchMarkUrl() const;
    void setBenchMarkUrl(const QString& url);
    // "kSDisableShowCurrentProxyInMenu" as read at construction (false unless a stored Boolean).
    bool disableShowCurrentProxyInMenu() const;
    void setDisableShowCurrentProxyInMenu(bool disable);

    // The core's REST base: the external controller's URL text when one is selected, else
    // "http://127.0.0.1:" + apiPort (no trailing "/").
    static QString apiUrl();

    // "selectConfigName" read on every use; "config" when absent.
    static QString selectConfigName();
    static void setSelectConfigName(const QString& name);
    // "selectOutBoundMode" read on every use: exactly "global" or "direct", anything else rule.
    static ClashProxyMode selectOutBoundMode();
    static void setSelectOutBoundMode(ClashProxyMode mode);
    // "selectLoggingApiLevel" read on every use: exactly one of the level texts, anything else info.
    static ClashLogLevel selectLoggingApiLevel();

    // Read once per process, on first use; later changes of the settings take effect at the next launch.
    // "FernwickTunDNS" when it holds a text, else kDefaultTunDNS.
    static QString tunDNS();
    // "useYacdDashboard" / "useAlphaCore" when they hold a Boolean, else false.
    static bool useYacdDashboard();
    static bool useAlphaCore();

    // The remembered selections, loaded once with SavedProxyModel::load() and then kept in memory.
    // Changing the list does not save it: writers save the whole list with SavedProxyModel::save().
    static QList<SavedProxyModel> savedProxySelections();
    static void setSavedProxySelections(const QList<SavedProxyModel>& selections);
    // Keeps the remembered selections whose configuration is one of `configNames` (exact comparison),
    // in their order, and saves the list, also when nothing was removed.
    static void pruneSavedProxySelections(const QStringList& configNames);

    // The configuration names in the configuration folder (ConfigFolderListing), in listing order;
    // ["config"] when the folder cannot be listed.
    static QStringList getConfigFilesList();

private:
    ConfigManager();

    mutable std::mutex m_mutex;
    DisposeBag m_disposeBag;
    QString m_apiPort = QLatin1String(kDefaultApiPort);
    bool m_allowExternalControl = false;
    QString m_apiSecret;
    std::optional<QUrl> m_overrideApiURL;
    std::optional<QString> m_overrideSecret;
    BehaviorRelay<ConfigPointer> m_currentConfigVariable{nullptr};
    BehaviorRelay<bool> m_isRunningVariable{false};
    Observable<bool> m_proxyPortAutoSetObservable;
    BehaviorRelay<bool> m_isProxySetByOtherVariable{true};
    BehaviorRelay<bool> m_proxyShouldPaused{false};
    BehaviorRelay<bool> m_isTunModeVariable{true};
    Observable<std::optional<bool>> m_showNetSpeedIndicatorObservable;
    QString m_benchMarkUrl;
    bool m_disableShowCurrentProxyInMenu = false;
};

} // namespace fw
