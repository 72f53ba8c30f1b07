#pragma once

#include "base/Disposable.h"
#include "base/PublishSubject.h"

#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>

namespace fw {

class SystemProxyManager;
class WifiSsidSource;

// The Wi-Fi suspend list: works out the joined Wi-Fi network's name, follows its changes, and publishes
// whether automatic proxy setting is paused (the network is in "disableSSIDList") through
// ConfigManager's proxyShouldPaused. While "proxyPortAutoSet" is on, a change of that value withdraws
// the system proxy or sets it again.
//
// Linux reads the network's name without any permission, so the location-permission steps of the other
// platform have nothing to do here.
class SSIDSuspendTool final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SSIDSuspendTool)

public:
    // After a change event: quiet time, then a further delay before the state is looked at.
    static constexpr std::chrono::milliseconds kSsidChangeDebounce = std::chrono::seconds(1);
    static constexpr std::chrono::milliseconds kSsidChangeDelay = std::chrono::seconds(1);
    // Without change events: the delay after a network-state notice.
    static constexpr std::chrono::milliseconds kNetworkChangeDelay = std::chrono::seconds(2);
    static constexpr auto kProxyPortAutoSetKey = "proxyPortAutoSet";

    static SSIDSuspendTool& shared();
    SSIDSuspendTool(WifiSsidSource& source, SystemProxyManager& proxies, QObject* parent = nullptr);
    ~SSIDSuspendTool() override;

    // One element per Wi-Fi network change event: the interface's name.
    PublishSubject<QString>& ssidChangePublisher() { return m_ssidChangePublisher; }

    // Starts following the network and the paused value, and evaluates the state once. A later call
    // replaces the subscriptions of the earlier one (so a change is acted on once, however often this
    // ran) and applies the current paused value to the proxy again.
    void setup();
    // Nothing to ask for on Linux: the network's name needs no permission.
    void requestPermissionIfNeed();
    // Writes proxyShouldPaused: true when the joined network is in "disableSSIDList".
    void updateSuspendState();
    // The joined Wi-Fi network's name, or none.
    QCoro::Task<std::optional<QString>> getCurrentSSID();

private:
    QCoro::Task<> evaluate();

    WifiSsidSource& m_source;
    SystemProxyManager& m_proxies;
    PublishSubject<QString> m_ssidChangePublisher;
    DisposeBag m_disposeBag;
    quint64 m_evaluation = 0;
};

} // namespace fw
