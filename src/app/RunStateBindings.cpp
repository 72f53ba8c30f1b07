#include "app/RunStateBindings.h"

#include "app/AppServices.h"
#include "app/NotificationStream.h"
#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/NotificationNames.h"
#include "base/SettingsStore.h"
#include "base/UserNotificationCenter.h"
#include "config/ConfigManager.h"
#include "models/ClashConfig.h"
#include "system/network/NetworkChangeNotifier.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace fw {

namespace {

QString proxyModeLabel(ClashProxyMode mode)
{
    switch (mode) {
    case ClashProxyMode::global:
        return QStringLiteral("Global");
    case ClashProxyMode::direct:
        return QStringLiteral("Direct");
    case ClashProxyMode::rule:
        break;
    }
    return QStringLiteral("Rule");
}

} // namespace

RunStateBindings::RunStateBindings(AppServices& services, DisposeBag& bag, QObject* context, Actions actions)
    : m_services(services)
    , m_bag(bag)
    , m_context(context)
    , m_actions(std::move(actions))
{}

bool RunStateBindings::proxyPortAutoSet()
{
    return SettingsStore::standard().boolValue(QLatin1String(kProxyPortAutoSetKey));
}

void RunStateBindings::setupData()
{
    ConfigManager& run = ConfigManager::shared();
    const QPointer<QObject> context(m_context);

    // The net-speed setting: the traffic stream starts over with its first retry delay.
    m_bag.insert(run.showNetSpeedIndicatorObservable().skip(1).observeOnMain().subscribe(
        [this, context](const std::optional<bool>&) {
            if (context)
                m_services.resetTrafficStreamRetry();
        }));

    // Configuration changes, as (previous, new) pairs.
    using Pointer = ConfigManager::ConfigPointer;
    m_bag.insert(run.currentConfigVariable()
                     .asObservable()
                     .pairwise()
                     .filter([](const std::pair<Pointer, Pointer>& pair) { return pair.second != nullptr; })
                     .observeOnMain()
                     .subscribe([this, context](const std::pair<Pointer, Pointer>& pair) {
                         if (!context)
                             return;
                         const Pointer& previous = pair.first;
                         const Pointer& config = pair.second;
                         const QString mode = proxyModeLabel(config->mode);
                         MainQueue::async([this, context, mode] {
                             if (context)
                                 m_services.setProxyMode(mode);
                         });
                         const qint64 port = config->effectiveHttpPort();
                         const qint64 socksPort = config->effectiveSocksPort();
                         if (!previous || previous->effectiveHttpPort() != port ||
                             previous->effectiveSocksPort() != socksPort) {
                             FW_LOG_INFO(
                                 QStringLiteral("port config updated,new: %1,%2").arg(port).arg(socksPort));
                             if (proxyPortAutoSet())
                                 m_services.enableProxy(port, socksPort);
                         }
                         if (!m_services.isExternalControllerSelected())
                             m_services.checkPortConfig(config);
                         const bool tun = config->tun.enable;
                         ConfigManager::shared().isTunModeVariable().accept(tun);
                         MainQueue::async([this, context, tun] {
                             if (context)
                                 m_services.setIsTunModeEnable(tun);
                         });
                     }));

    // The core starts once the helper check has finished.
    if (m_services.isHelperCheckFinished()) {
        m_actions.startProxyCore();
        return;
    }
    m_bag.insert(m_services.helperCheckFinished()
                     .filter([](bool finished) { return finished; })
                     .take(1)
                     .observeOnMain()
                     .subscribe([this, context](bool) {
                         if (context)
                             m_actions.startProxyCore();
                     }));
}

void RunStateBindings::setupNetworkNotifier()
{
    ConfigManager& run = ConfigManager::shared();
    const QPointer<QObject> context(m_context);

    MainQueue::after(kNetworkWatcherStartDelay, [this, context] {
        if (context)
            m_services.startNetworkWatchers();
    });

    // The system proxy settings changed.
    m_bag.insert(notificationStream(QLatin1String(kSystemNetworkStatusDidChange))
                     .observeOnMain()
                     .delay(kProxyChangeDelay)
                     .subscribe([this, context](const Notification&) {
                         if (context)
                             proxyChangeCheck();
                     }));
    // The application's own changes were answered (changes seen while they were on their way were not
    // judged). The desktop's settings are read again first: the watchers may not have heard of the
    // change yet, or not run yet, and what they saw before it would say that the proxy points elsewhere.
    // Judged on that, the next real takeover would pass for the one already seen, and go unwarned.
    m_bag.insert(notificationStream(QLatin1String(kSystemProxyChangesAnswered))
                     .observeOnMain()
                     .delay(kProxyChangeDelay)
                     .subscribe([this, context](const Notification&) {
                         if (!context)
                             return;
                         [](RunStateBindings* self, QPointer<QObject> alive) -> QCoro::Task<> {
                             co_await self->m_services.refreshSystemProxyState(kAnsweredRefreshTimeout);
                             if (alive)
                                 self->proxyChangeCheck();
                         }(this, context);
                     }));

    // The machine woke up.
    m_bag.insert(notificationStream(QLatin1String(NetworkChangeNotifier::kDidWakeNotification))
                     .observeOnMain()
                     .subscribe([this, context](const Notification&) {
                         if (context)
                             m_actions.resetProxySettingOnWakeup();
                     }));

    // The primary address changed: one health check once it has kept still for a while.
    using Address = std::optional<QString>;
    m_bag.insert(notificationStream(QLatin1String(systemNetworkStatusIPUpdate))
                     .map([this](const Notification&) { return m_services.primaryIPAddress(); })
                     .startWith(m_services.primaryIPAddress())
                     .distinctUntilChanged()
                     .skip(1)
                     .filter([](const Address& address) { return address.has_value(); })
                     .observeOnMain()
                     .debounce(kAddressChangeDebounce)
                     .subscribe([this, context](const Address&) {
                         if (context)
                             m_actions.healthCheckOnNetworkChange();
                     }));

    // Another program took the system proxy over. The relay's value at set-up is only its starting
    // value, not something that happened: the warning waits for a real check. Checks while the core is
    // not serving do not count: a proxy that is not on yet, or went away because the user disconnected,
    // was not taken by another program.
    m_bag.insert(run.isProxySetByOtherVariable()
                     .asObservable()
                     .skip(1)
                     .filter([](bool) { return proxyPortAutoSet(); })
                     .filter([this](bool) { return m_services.isCoreServing(); })
                     .distinctUntilChanged()
                     .filter([](bool setByOther) { return setByOther; })
                     .filter([](bool) { return !ConfigManager::shared().proxyShouldPaused().value(); })
                     .filter([this](bool) { return m_services.expectsSystemProxyPointingToApp(); })
                     .observeOnMain()
                     .subscribe([this, context](bool) {
                         MainQueue::after(kTakeoverSettleDelay, [this, context] {
                             if (!context || !isTakenOver() || !m_services.isCoreServing() ||
                                 ConfigManager::shared().proxyShouldPaused().value())
                                 return;
                             FW_LOG_WARNING(QStringLiteral("proxy changed to no vireon setting: ") +
                                            m_services.systemProxyDescription());
                             UserNotificationCenter::shared().postProxyChangeByOtherProcessNotice();
                         });
                     }));

    // The address changed while an external controller is selected: its streams start over.
    m_bag.insert(notificationStream(QLatin1String(systemNetworkStatusIPUpdate))
                     .observeOnMain()
                     .subscribe([this, context](const Notification&) {
                         if (context && m_services.isExternalControllerSelected())
                             m_services.resetStreams();
                     }));
}

void RunStateBindings::proxyChangeCheck()
{
    if (!m_services.primaryInterface())
        return;
    // The application's own change is under way; its answer brings another check.
    if (m_services.isSystemProxyChanging())
        return;
    const bool pointing = m_services.isSystemProxyPointingToApp(false);
    ConfigManager::shared().isProxySetByOtherVariable().accept(!pointing);
    if (pointing || !proxyPortAutoSet())
        return;
    // The proxy the application took off the core itself is an everyday event, not another program's.
    const QString line =
        QStringLiteral("Proxy changed by other process!, current:") + m_services.systemProxyDescription() +
        QStringLiteral(", is Interface Set: ") +
        (m_services.hasInterfaceProxyPointingToApp() ? QStringLiteral("true") : QStringLiteral("false"));
    if (m_services.expectsSystemProxyPointingToApp())
        FW_LOG_WARNING(line);
    else
        FW_LOG_INFO(line);
}

bool RunStateBindings::isTakenOver()
{
    return m_services.primaryInterface() && !m_services.isSystemProxyChanging() &&
           m_services.expectsSystemProxyPointingToApp() && !m_services.isSystemProxyPointingToApp(false);
}

} // namespace fw
