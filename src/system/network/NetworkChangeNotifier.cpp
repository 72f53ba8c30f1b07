/*
 * Runs the watchers for network, proxy and sleep changes and answers whether the system proxy
 * leads to the core. start() builds the set after a delay, and the watchers' signals become
 * notifications for the rest of the application. stop() takes the set back and waits for its
 * threads. The mutex guards only the start flag and the pointer to the set. The probes don't need
 * the watchers: they combine the stored proxy state, the current configuration, the route table
 * and the interface list at the moment of the call.
 */
#include "system/network/NetworkChangeNotifier.h"

#include "base/MainQueue.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "config/ConfigManager.h"
#include "system/helper/HelperProtocol.h"
#include "system/network/InterfaceAddresses.h"
#include "system/network/NetlinkRouteWatcher.h"
#include "system/network/RouteTable.h"
#include "system/network/WakeDetector.h"
#include "system/proxy/DesktopProxySource.h"
#include "system/proxy/HelperProxyState.h"
#include "system/proxy/ProxyDictionary.h"
#include "system/proxy/ProxyStateWatcher.h"

#include <memory>
#include <mutex>
#include <QCoreApplication>
#include <QThread>

namespace fw {

namespace {

// The two watcher threads and what runs on them. Made on the main thread, ended by stop().
struct Watchers
{
    QThread proxyThread;
    QThread ipv4Thread;
    ProxyStateWatcher* proxy = nullptr;
    Disposable wakeObserver;
};

// Guards g_starting and g_watchers, and is never held while threads are waited for.
std::mutex g_mutex;
// Set by start() at once, so a second call in the start delay does not start a second set.
bool g_starting = false;
std::unique_ptr<Watchers> g_watchers;

// Hands the object to the thread: `begin` runs there once the thread has started, and the object
// is deleted there when it finishes. The object must have no parent, since Qt refuses to move a
// child to another thread.
template<typename Object> void runOn(QThread& thread, Object* object, void (Object::*begin)())
{
    object->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, object, &QObject::deleteLater);
    QObject::connect(&thread, &QThread::started, object, begin);
}

void startWatchers()
{
    auto watchers = std::make_unique<Watchers>();
    watchers->proxyThread.setObjectName(QStringLiteral("com.vireon.proxy.networknotification"));
    watchers->ipv4Thread.setObjectName(QStringLiteral("com.vireon.ipv4.networknotification"));

    // The proxy watcher's thread also holds the wake observer, which is registered before anything
    // else there, so wake-ups are seen even when the helper cannot be asked.
    auto* wake = new WakeDetector;
    // The application object is the receiver, so the lambda runs on the main thread although
    // woke() is emitted on the proxy thread.
    QObject::connect(wake, &WakeDetector::woke, QCoreApplication::instance(), [] {
        NotificationCenter::defaultCenter().post(QLatin1String(NetworkChangeNotifier::kDidWakeNotification));
    });
    watchers->wakeObserver = NotificationCenter::defaultCenter().addObserver(
        QLatin1String(NetworkChangeNotifier::kDidWakeNotification),
        [](const Notification&) { NetworkChangeNotifier::onWakeNote(); });
    runOn(watchers->proxyThread, wake, &WakeDetector::start);

    watchers->proxy =
        new ProxyStateWatcher(HelperProtocol::defaultSocketPath(), HelperProxyState::stateFilePath(),
                              &DesktopProxySource::forSession);
    runOn(watchers->proxyThread, watchers->proxy, &ProxyStateWatcher::start);

    auto* ipv4 = new NetlinkRouteWatcher;
    // With the watcher itself as context, the notification is posted on the IPv4 thread.
    QObject::connect(ipv4, &NetlinkRouteWatcher::changed, ipv4, [] {
        NotificationCenter::defaultCenter().post(QLatin1String(systemNetworkStatusIPUpdate));
    });
    // Without a watch on the helper's state file, a network change is one of the few moments the proxy
    // state is asked for again.
    QObject::connect(ipv4, &NetlinkRouteWatcher::changed, watchers->proxy,
                     &ProxyStateWatcher::networkChanged);
    // A socket the kernel refuses ends this watcher only; the proxy watcher and the wake observer go on.
    QObject::connect(&watchers->ipv4Thread, &QThread::started, ipv4, [ipv4] {
        if (!ipv4->open())
            QThread::currentThread()->quit();
    });
    // An automatic connection looks at the receiver's thread when the signal is emitted, so the
    // connections made above follow the watcher to its new thread.
    ipv4->moveToThread(&watchers->ipv4Thread);
    QObject::connect(&watchers->ipv4Thread, &QThread::finished, ipv4, &QObject::deleteLater);

    watchers->proxyThread.start();
    watchers->ipv4Thread.start();

    std::lock_guard lock(g_mutex);
    g_watchers = std::move(watchers);
}

} // namespace

void NetworkChangeNotifier::start()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_starting)
            return;
        g_starting = true;
    }
    MainQueue::after(kStartDelay, [] {
        {
            std::lock_guard lock(g_mutex);
            // Checked again because stop() may have run during the delay. With start() at 0 ms,
            // stop() at 100 and start() at 200, the call at 500 makes the set and the one at 700
            // finds it and returns.
            if (!g_starting || g_watchers)
                return;
        }
        startWatchers();
    });
}

void NetworkChangeNotifier::stop()
{
    std::unique_ptr<Watchers> watchers;
    {
        std::lock_guard lock(g_mutex);
        g_starting = false;
        // Taken out under the lock but ended outside it, so onWakeNote() and isRunning() don't
        // block while the threads finish. A stop() during the start delay finds nothing here;
        // clearing the flag is what cancels that start.
        watchers = std::move(g_watchers);
    }
    if (!watchers)
        return;
    // Disposed before the threads end, so that the observer goes while the set it belongs to is
    // still whole.
    watchers->wakeObserver.dispose();
    for (QThread* thread : {&watchers->proxyThread, &watchers->ipv4Thread}) {
        thread->quit();
        // The wait is needed: destroying a QThread that still runs aborts the process, and both
        // are destroyed when `watchers` leaves scope.
        thread->wait();
    }
}

bool NetworkChangeNotifier::isRunning()
{
    std::lock_guard lock(g_mutex);
    return g_watchers != nullptr;
}

void NetworkChangeNotifier::onWakeNote()
{
    NotificationCenter::defaultCenter().post(QLatin1String(systemNetworkStatusIPUpdate));
    {
        // The helper's state after a sleep is read again before anyone asks about it.
        std::lock_guard lock(g_mutex);
        // The lock is held until the call is queued, so stop() can't end the thread and delete the
        // proxy watcher between the test and the use. The queued call runs refreshNow() on the
        // proxy thread.
        if (g_watchers && g_watchers->proxy)
            QMetaObject::invokeMethod(g_watchers->proxy, &ProxyStateWatcher::refreshNow,
                                      Qt::QueuedConnection);
    }
    MainQueue::after(kWakeProxyNoticeDelay, [] {
        NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
    });
}

SystemProxySetting NetworkChangeNotifier::settingOf(const QJsonObject& proxyDictionary)
{
    const ProxyDictionary dictionary(proxyDictionary);
    // The core listens on this machine only: a port of another host is no port of the core's, whatever
    // its number.
    const auto port = [](const ProxyDictionary::Proxy& proxy) {
        return ProxyDictionary::isLoopbackHost(proxy.host) ? proxy.port : 0;
    };
    return {port(dictionary.http()), port(dictionary.https()), port(dictionary.socks())};
}

SystemProxySetting NetworkChangeNotifier::currentSystemProxySetting()
{
    const QJsonObject state = HelperProxyState::current();
    const QJsonValue service = state.value(QLatin1String(HelperProtocol::kProxyServiceId));
    // A missing service gives all zeros, which pointsAt() matches with no core port.
    if (!service.isObject())
        return {};
    return settingOf(service.toObject());
}

bool NetworkChangeNotifier::pointsAt(const SystemProxySetting& system, qint64 proxyPort, qint64 socksPort,
                                     bool looser)
{
    const bool http = proxyPort > 0 && system.httpPort == proxyPort;
    const bool https = proxyPort > 0 && system.httpsPort == proxyPort;
    const bool socks = socksPort > 0 && system.socksPort == socksPort;
    // With both core ports 7890 and a system that has HTTP and HTTPS at 7890 but no SOCKS, looser
    // is true and strict is false. Strict is also false whenever either core port is 0.
    return looser ? (http || https || socks) : (http && https && socks);
}

std::pair<qint64, qint64> NetworkChangeNotifier::corePorts()
{
    const ConfigManager::ConfigPointer config = ConfigManager::shared().currentConfigVariable().value();
    if (!config)
        return {0, 0};
    return {config->effectiveHttpPort(), config->effectiveSocksPort()};
}

bool NetworkChangeNotifier::isSystemProxyPointingToApp(bool looser)
{
    const auto [proxyPort, socksPort] = corePorts();
    return pointsAt(currentSystemProxySetting(), proxyPort, socksPort, looser);
}

bool NetworkChangeNotifier::hasInterfaceProxyPointingToApp()
{
    const auto [proxyPort, socksPort] = corePorts();
    const QJsonObject state = HelperProxyState::current();
    // Goes through every service in the state, not just the one currentSystemProxySetting() reads,
    // and one matching port in one of them is enough.
    for (auto it = state.begin(); it != state.end(); ++it) {
        if (it.value().isObject() && pointsAt(settingOf(it.value().toObject()), proxyPort, socksPort, true))
            return true;
    }
    return false;
}

std::optional<QString> NetworkChangeNotifier::getPrimaryInterface()
{
    return RouteTable::readPrimaryInterface();
}

std::optional<QString> NetworkChangeNotifier::getPrimaryIPAddress(bool allowIPv6)
{
    const std::optional<QString> primary = getPrimaryInterface();
    if (!primary)
        return std::nullopt;
    // The route table and the interface list are read one after the other, so an interface that
    // vanished in between gives none.
    return InterfaceAddresses::pick(InterfaceAddresses::current(), *primary, allowIPv6);
}

QCoro::Task<bool> NetworkChangeNotifier::refreshProxyState(std::chrono::milliseconds timeout)
{
    if (const std::unique_ptr<DesktopProxySource> desktop = DesktopProxySource::forSession()) {
        const std::optional<QJsonObject> state = desktop->read();
        if (state && HelperProxyState::update(*state))
            NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
        // True means that the store could be read, not that something changed. The timeout plays
        // no part here, as nothing is awaited.
        co_return state.has_value();
    }
    QCoro::Task<bool> refresh = HelperProxyState::refresh(HelperProtocol::defaultSocketPath(), timeout);
    co_return co_await refresh;
}

} // namespace fw
