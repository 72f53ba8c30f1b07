#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

namespace fw {

class HelperRemoteProxy;
class PrivilegedHelperManager;

// Decides when and with which values the privileged helper points the system proxy at the core, turns
// it off, or puts back the settings saved before the application changed them. It keeps no state: every
// decision reads the current configuration and the settings anew.
//
// Requests leave in the order of the calls: one that first has to learn the Wi-Fi network's name holds
// back the ones called after it. Replies and completions run on the main thread.
class SystemProxyManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemProxyManager)

public:
    // The settings this manager owns. Read with these defaults, never written by the application.
    static constexpr auto kFilterInterfaceKey = "filterInterface";
    static constexpr auto kDisableNotiKey = "disableNoti";
    static constexpr auto kConfigAutoUpdateIntervalKey = "configAutoUpdateInterval";
    static constexpr auto kProxyIgnoreListKey = "proxyIgnoreList";
    static constexpr auto kDisableSSIDListKey = "disableSSIDList";
    static constexpr auto kDisableRestoreProxyKey = "kDisableRestoreProxy";
    static constexpr auto kSavedProxyInfoKey = "kSavedProxyInfo";
    static constexpr std::chrono::seconds kDefaultConfigAutoUpdateInterval{172800};

    // "filterInterface", default true: handed to the helper with every request.
    static bool filterInterface();
    // "disableNoti", default false.
    static bool disableNoti();
    // "configAutoUpdateInterval" in seconds, default two days.
    static double configAutoUpdateInterval();
    // "proxyIgnoreList", default defaultProxyIgnoreList(); a stored empty list stays empty.
    static QStringList proxyIgnoreList();
    // The private networks, the loopback address and the local names.
    static QStringList defaultProxyIgnoreList();
    // "disableSSIDList", default empty.
    static QStringList disableSSIDList();
    // "kDisableRestoreProxy", default false.
    static bool disableRestoreProxy();
    // "kSavedProxyInfo": network-service identifier to proxy dictionary; empty when absent.
    static QJsonObject savedProxyInfo();

    // The current Wi-Fi network's name, asked before each enable.
    using SsidProvider = std::function<QCoro::Task<std::optional<QString>>()>;
    using Completion = std::function<void()>;

    static SystemProxyManager& shared();
    SystemProxyManager(PrivilegedHelperManager& helpers, SsidProvider currentSsid, QObject* parent = nullptr);
    ~SystemProxyManager() override;

    // The ports of the current configuration: the mixed port for both when it is open, else "port"
    // and "socks-port"; (0, 0) without a configuration.
    static std::pair<qint64, qint64> currentPorts();

    // Points the system proxy at `port` (HTTP, HTTPS) and `socksPort`, unless a port is not above 0 or
    // the joined Wi-Fi network is on the suspend list.
    void enableProxy(qint64 port, qint64 socksPort);
    void enableProxy();
    // Puts back the saved settings, or turns the proxy off when `forceDisable` or "kDisableRestoreProxy"
    // say so. `complete` runs once the helper has replied, whatever it said; never when no request could
    // be made or the connection failed, so no caller may wait for it without a limit.
    void disableProxy(qint64 port, qint64 socksPort, bool forceDisable, Completion complete = {});
    void disableProxy(bool forceDisable, Completion complete = {});

    // Whether a change asked for here is on its way: queued, or sent and not yet answered. The desktop's
    // settings pass through in-between states meanwhile, which are nobody else's doing. Once the last
    // one is answered (or its connection failed), kSystemProxyChangesAnswered is posted, so the settings
    // can be judged again as they are now.
    bool isChanging() const { return !m_steps.empty() || m_draining || m_unanswered > 0; }
    // Whether the last change sent pointed the system proxy at the core (enable) rather than turning it
    // off or putting back what was there before (disable, restore). False before the first.
    bool expectsPointingToApp() const { return m_expectsPointing; }

private:
    using Step = std::function<QCoro::Task<>()>;
    void enqueue(Step step);
    QCoro::Task<> drain();
    QCoro::Task<> sendEnable(qint64 port, qint64 socksPort, QStringList disabledSsids, bool filter,
                             QStringList ignoreList);

    // A handle for one change request, counted until it is answered or its connection fails.
    std::optional<HelperRemoteProxy> changeRequest();
    void answered();

    PrivilegedHelperManager& m_helpers;
    SsidProvider m_currentSsid;
    std::deque<Step> m_steps;
    bool m_draining = false;
    int m_unanswered = 0;
    bool m_expectsPointing = false;
};

} // namespace fw
