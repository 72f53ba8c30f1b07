#pragma once

#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QJsonObject>
#include <QString>
#include <utility>

namespace fw {

// The system proxy's ports as the system reports them; an absent or non-numeric entry counts as 0, and
// so does an entry whose host is not this machine.
struct SystemProxySetting
{
    qint64 httpPort = 0;
    qint64 httpsPort = 0;
    qint64 socksPort = 0;

    bool operator==(const SystemProxySetting&) const = default;
};

// Notices when the machine's network changes under the application and answers whether the system
// proxy points at the core. On Linux:
//   - IPv4 address and route changes come from a route netlink socket on a thread of their own, and
//     post "systemNetworkStatusIPUpdate" there;
//   - the system proxy is the desktop's own store (GNOME's GSettings, KDE's kioslaverc), followed on a
//     second thread (ProxyStateWatcher), which posts "kSystemNetworkStatusDidChange" when it changed;
//     where the session has no such store, it is what the privileged helper applied, asked again
//     whenever the helper's state file changes;
//   - a wake-up is a jump of the boot clock against the monotonic clock (WakeDetector, on the second
//     thread); it posts kDidWakeNotification on the main thread, where the application's wake handlers
//     and this class's own onWakeNote() observe it;
//   - the primary interface is the one of the default route.
//
// Used through its type only. The probes may be called from any thread; they never log.
class NetworkChangeNotifier final
{
public:
    NetworkChangeNotifier() = delete;

    // The Linux form of the workspace's did-wake notice, posted on the main thread.
    static constexpr auto kDidWakeNotification = "NSWorkspaceDidWakeNotification";
    static constexpr std::chrono::milliseconds kStartDelay{500};
    static constexpr std::chrono::milliseconds kWakeProxyNoticeDelay{1000};

    // Starts both watcher threads kStartDelay later. Only the first call starts them.
    static void start();
    // Ends the watcher threads (the end of the process, tests); a later start() starts them again.
    static void stop();
    // The wake observer: "systemNetworkStatusIPUpdate" at once, "kSystemNetworkStatusDidChange"
    // kWakeProxyNoticeDelay later, both on the main thread.
    static void onWakeNote();

    // The HTTP, HTTPS and SOCKS ports of the desktop's proxy settings as last read (HelperProxyState).
    static SystemProxySetting currentSystemProxySetting();
    // Strict (`looser` false): HTTP and HTTPS at the core's proxy port and SOCKS at its SOCKS port.
    // Looser: any one of them at the core's port.
    static bool isSystemProxyPointingToApp(bool looser);
    // Whether some network service's stored proxy entries point at the core's ports.
    static bool hasInterfaceProxyPointingToApp();
    // The interface of the default route, or none.
    static std::optional<QString> getPrimaryInterface();
    // The primary interface's first IPv4 address; without one, its last IPv6 address in brackets when
    // `allowIPv6`; else none.
    static std::optional<QString> getPrimaryIPAddress(bool allowIPv6);

    // Reads the desktop's store at once, or asks the helper for its proxy state where there is no store
    // and waits at most `timeout` for it; true when an answer came. Runs on the calling thread's event
    // loop.
    static QCoro::Task<bool> refreshProxyState(std::chrono::milliseconds timeout);

    // The rules themselves. A core port that is not above 0 never matches: it would match every proxy
    // entry that is not set at all.
    static bool pointsAt(const SystemProxySetting& system, qint64 proxyPort, qint64 socksPort, bool looser);
    static SystemProxySetting settingOf(const QJsonObject& proxyDictionary);
    // The core's (proxy, SOCKS) ports from the current configuration: the mixed port for both when it is
    // above 0, else "port" and "socks-port"; (0, 0) without a configuration.
    static std::pair<qint64, qint64> corePorts();
    // Whether the watcher threads run.
    static bool isRunning();
};

} // namespace fw
