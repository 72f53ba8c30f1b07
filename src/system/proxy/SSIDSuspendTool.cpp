/*
 * Turns Wi-Fi and network change events into one paused value, and changes of that value into
 * proxy requests. An event passes a chain of delays and ends in evaluate(), which awaits the
 * network's name, compares it with the suspend list and writes proxyShouldPaused. A second
 * subscription watches that value and calls the proxy manager, so evaluating never touches the
 * proxy directly. Both paths exist only after setup().
 */
#include "system/proxy/SSIDSuspendTool.h"

#include "base/Logger.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "platform/NmcliWifiSsidSource.h"
#include "system/proxy/SystemProxyManager.h"

#include <QPointer>

namespace fw {

SSIDSuspendTool& SSIDSuspendTool::shared()
{
    static NmcliWifiSsidSource* const source = new NmcliWifiSsidSource();
    static SSIDSuspendTool* const instance = new SSIDSuspendTool(*source, SystemProxyManager::shared());
    return *instance;
}

SSIDSuspendTool::SSIDSuspendTool(WifiSsidSource& source, SystemProxyManager& proxies, QObject* parent)
    : QObject(parent)
    , m_source(source)
    , m_proxies(proxies)
{
    connect(&m_source, &WifiSsidSource::ssidDidChange, this,
            [this](const QString& interfaceName) { m_ssidChangePublisher.onNext(interfaceName); });
}

SSIDSuspendTool::~SSIDSuspendTool() = default;

void SSIDSuspendTool::setup()
{
    // One set of subscriptions at a time: each further set would act on every change once more.
    m_disposeBag.clear();
    requestPermissionIfNeed();

    const QPointer<SSIDSuspendTool> weak(this);
    const auto update = [weak](const auto&) {
        if (weak)
            weak->updateSuspendState();
    };
    QString error;
    if (m_source.startMonitoring(&error)) {
        // Two events 0.4 s apart count as one: the debounce restarts at the second, lets it
        // through at 1.4 s, and the state is looked at about 2.4 s after the first.
        m_ssidChangePublisher.asObservable()
            .observeOnMain()
            .debounce(kSsidChangeDebounce)
            .delay(kSsidChangeDelay)
            .subscribe(update)
            .disposed(m_disposeBag);
    } else {
        Logger::log(error, ClashLogLevel::warning, __FILE__, "setup()");
        PublishSubject<bool> networkChanges;
        NotificationCenter::defaultCenter()
            .addObserver(QLatin1String(kSystemNetworkStatusDidChange),
                         [networkChanges](const Notification&) mutable { networkChanges.onNext(true); })
            .disposed(m_disposeBag);
        networkChanges.asObservable()
            .observeOnMain()
            .delay(kNetworkChangeDelay)
            .subscribe(update)
            .disposed(m_disposeBag);
    }

    // The setting is looked at when the value changes. A change that comes while the setting is
    // off is dropped, and switching the setting on later does not replay it here.
    ConfigManager::shared()
        .proxyShouldPaused()
        .asObservable()
        .distinctUntilChanged()
        .filter([](bool) { return SettingsStore::standard().boolValue(QLatin1String(kProxyPortAutoSetKey)); })
        .subscribe([weak](bool paused) {
            if (!weak)
                return;
            if (paused)
                weak->m_proxies.disableProxy(false);
            else
                weak->m_proxies.enableProxy();
        })
        .disposed(m_disposeBag);

    updateSuspendState();
}

void SSIDSuspendTool::requestPermissionIfNeed() {}

void SSIDSuspendTool::updateSuspendState()
{
    // The returned task is not kept: a QCoro task starts at once and runs on by itself after the
    // handle is gone.
    evaluate();
}

QCoro::Task<> SSIDSuspendTool::evaluate()
{
    const QPointer<SSIDSuspendTool> self(this);
    // Only the latest evaluation writes: an earlier one that took longer must not overwrite it.
    const quint64 evaluation = ++m_evaluation;
    const std::optional<QString> ssid = co_await getCurrentSSID();
    // The object may have been destroyed during the wait, so the pointer is tested before the
    // member is read.
    if (!self || evaluation != m_evaluation)
        co_return;
    // Without a network name the value is false, so leaving Wi-Fi ends a pause.
    const bool paused = ssid && SystemProxyManager::disableSSIDList().contains(*ssid);
    ConfigManager::shared().proxyShouldPaused().accept(paused);
}

QCoro::Task<std::optional<QString>> SSIDSuspendTool::getCurrentSSID()
{
    co_return co_await m_source.currentSsid();
}

} // namespace fw
