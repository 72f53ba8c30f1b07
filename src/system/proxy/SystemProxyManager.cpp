/*
 * Turns calls to enable or disable the system proxy into helper requests that leave in call order.
 * Each call reads its settings at once, packs them into a step and queues it; drain() runs the
 * steps one after another, waiting for each step's task but not for the helper's reply. Requests
 * sent are counted in changeRequest() and counted off in answered(), on a reply or a failed
 * connection. The queue, the drain flag and that count together make up isChanging(), and
 * kSystemProxyChangesAnswered is posted when all three are at rest.
 */
#include "system/proxy/SystemProxyManager.h"

#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/SettingsStore.h"
#include "base/UserDefault.h"
#include "config/ConfigManager.h"
#include "system/helper/HelperReply.h"
#include "system/helper/PrivilegedHelperManager.h"
#include "system/proxy/SSIDSuspendTool.h"

#include <QPointer>

namespace fw {

namespace {

constexpr auto kEnableFunction = "enableProxy(port:socksPort:)";
constexpr auto kDisableFunction = "disableProxy(port:socksPort:forceDisable:complete:)";

void log(ClashLogLevel level, const QString& message, const char* function)
{
    Logger::log(message, level, __FILE__, function);
}

// The helper's answer to enable, disable and restore: nothing on success, else an error text.
void logReplyError(const QJsonValue& reply, const QString& request, const char* function)
{
    if (const auto error = HelperReply::optionalString(reply))
        log(ClashLogLevel::error, request + QLatin1Char(' ') + *error, function);
}

// A task that is complete at once, so that a step with nothing to wait for has the same return
// type as one that has.
QCoro::Task<> nothingLeft()
{
    co_return;
}

} // namespace

bool SystemProxyManager::filterInterface()
{
    return UserDefault<bool>(QLatin1String(kFilterInterfaceKey), true).value();
}

bool SystemProxyManager::disableNoti()
{
    return UserDefault<bool>(QLatin1String(kDisableNotiKey), false).value();
}

double SystemProxyManager::configAutoUpdateInterval()
{
    return UserDefault<double>(QLatin1String(kConfigAutoUpdateIntervalKey),
                               double(kDefaultConfigAutoUpdateInterval.count()))
        .value();
}

QStringList SystemProxyManager::proxyIgnoreList()
{
    return UserDefault<QStringList>(QLatin1String(kProxyIgnoreListKey), defaultProxyIgnoreList()).value();
}

QStringList SystemProxyManager::defaultProxyIgnoreList()
{
    // The other platform's list also names three of its maker's service hosts; they mean nothing here.
    return {QStringLiteral("192.168.0.0/16"), QStringLiteral("10.0.0.0/8"), QStringLiteral("172.16.0.0/12"),
            QStringLiteral("127.0.0.1"),      QStringLiteral("localhost"),  QStringLiteral("*.local")};
}

QStringList SystemProxyManager::disableSSIDList()
{
    return UserDefault<QStringList>(QLatin1String(kDisableSSIDListKey), {}).value();
}

bool SystemProxyManager::disableRestoreProxy()
{
    return UserDefault<bool>(QLatin1String(kDisableRestoreProxyKey), false).value();
}

QJsonObject SystemProxyManager::savedProxyInfo()
{
    return QJsonObject::fromVariantMap(
        UserDefault<QVariantMap>(QLatin1String(kSavedProxyInfoKey), {}).value());
}

SystemProxyManager& SystemProxyManager::shared()
{
    // The suspend tool is looked up inside the lambda, at the first name request, and not here:
    // its own shared() calls this function, and entering a static's initialisation again while it
    // is still running is undefined.
    static SystemProxyManager* const instance = new SystemProxyManager(
        PrivilegedHelperManager::shared(), [] { return SSIDSuspendTool::shared().getCurrentSSID(); });
    return *instance;
}

SystemProxyManager::SystemProxyManager(PrivilegedHelperManager& helpers, SsidProvider currentSsid,
                                       QObject* parent)
    : QObject(parent)
    , m_helpers(helpers)
    , m_currentSsid(std::move(currentSsid))
{}

SystemProxyManager::~SystemProxyManager() = default;

std::pair<qint64, qint64> SystemProxyManager::currentPorts()
{
    const ConfigManager::ConfigPointer config = ConfigManager::shared().currentConfigVariable().value();
    if (!config)
        return {0, 0};
    return {config->effectiveHttpPort(), config->effectiveSocksPort()};
}

void SystemProxyManager::enableProxy()
{
    const auto [port, socksPort] = currentPorts();
    enableProxy(port, socksPort);
}

void SystemProxyManager::enableProxy(qint64 port, qint64 socksPort)
{
    // Both ports must be usable: 7890 with 0 is refused as a whole and nothing is queued, so the
    // proxy is never set for one protocol only.
    if (port <= 0 || socksPort <= 0) {
        // Before the core's configuration is known there is nothing to point at yet, which is no fault:
        // the proxy follows once the ports are known.
        const bool configurationKnown = ConfigManager::shared().currentConfigVariable().value() != nullptr;
        log(configurationKnown ? ClashLogLevel::error : ClashLogLevel::info,
            QStringLiteral("enableProxy fail: ") + QString::number(port) + QLatin1Char(' ') +
                QString::number(socksPort),
            kEnableFunction);
        return;
    }
    // The settings are captured by value at the time of the call. A step that waits behind others
    // still sends what was in force when it was asked for, not what the settings say by then.
    enqueue([this, port, socksPort, disabledSsids = disableSSIDList(), filter = filterInterface(),
             ignoreList = proxyIgnoreList()] {
        return sendEnable(port, socksPort, disabledSsids, filter, ignoreList);
    });
}

QCoro::Task<> SystemProxyManager::sendEnable(qint64 port, qint64 socksPort, QStringList disabledSsids,
                                             bool filter, QStringList ignoreList)
{
    // The network's name only matters when some network is listed.
    if (!disabledSsids.isEmpty()) {
        const QPointer<SystemProxyManager> self(this);
        const std::optional<QString> ssid = co_await m_currentSsid();
        if (!self)
            co_return;
        if (ssid && disabledSsids.contains(*ssid)) {
            log(ClashLogLevel::info, QStringLiteral("not enableProxy due to ssid in disabled list"),
                kEnableFunction);
            co_return;
        }
    }
    log(ClashLogLevel::debug, QStringLiteral("enableProxy"), kEnableFunction);
    // Taken only after the name check, since a handle taken earlier would stay in the count when
    // the network turns out to be suspended and no request is sent.
    const auto remote = changeRequest();
    if (!remote)
        co_return;
    // Set once a handle exists and before the reply, so expectsPointingToApp() already tells the
    // new direction while the request is on its way. An enable that ends early leaves the former
    // value.
    m_expectsPointing = true;
    remote->send(HelperRequest::enableProxy(port, socksPort, std::nullopt, filter, ignoreList), this,
                 [this](const QJsonValue& reply) {
                     logReplyError(reply, QStringLiteral("enableProxy"), kEnableFunction);
                     answered();
                 });
}

std::optional<HelperRemoteProxy> SystemProxyManager::changeRequest()
{
    std::optional<HelperRemoteProxy> remote = m_helpers.helper([self = QPointer<SystemProxyManager>(this)] {
        // The connection failed: no reply comes, and the change is over all the same.
        MainQueue::async([self] {
            if (self)
                self->answered();
        });
    });
    // Counted only when there is a handle: without one neither a reply nor a connection failure
    // would come to lower the count, and isChanging() would stay true.
    if (remote)
        ++m_unanswered;
    return remote;
}

void SystemProxyManager::answered()
{
    // The count stays at 0 or above. At -1 the next request would bring it to 0 and look finished
    // while still on its way.
    if (m_unanswered > 0)
        --m_unanswered;
    // With two requests out, the first answer takes the count from 2 to 1 and posts nothing; the
    // second takes it to 0 and posts, unless steps are still queued or running.
    if (!isChanging())
        NotificationCenter::defaultCenter().post(QLatin1String(kSystemProxyChangesAnswered));
}

void SystemProxyManager::disableProxy(bool forceDisable, Completion complete)
{
    const auto [port, socksPort] = currentPorts();
    disableProxy(port, socksPort, forceDisable, std::move(complete));
}

void SystemProxyManager::disableProxy(qint64 port, qint64 socksPort, bool forceDisable, Completion complete)
{
    log(ClashLogLevel::debug, QStringLiteral("disableProxy"), kDisableFunction);
    const bool filter = filterInterface();
    // Either condition is enough for turning the proxy off outright; the saved settings are then
    // not even read. The ports go into the request only when restoring.
    const bool plainDisable = disableRestoreProxy() || forceDisable;
    const QJsonObject saved = plainDisable ? QJsonObject() : savedProxyInfo();
    // The step ends as soon as the request is handed over, so a later step can send before this
    // one is answered.
    enqueue([this, port, socksPort, filter, plainDisable, saved, complete = std::move(complete)] {
        const auto remote = changeRequest();
        if (!remote)
            return nothingLeft();
        m_expectsPointing = false;
        const QString request =
            plainDisable ? QStringLiteral("disableProxy") : QStringLiteral("restoreProxy");
        remote->send(plainDisable ? HelperRequest::disableProxy(filter)
                                  : HelperRequest::restoreProxy(port, socksPort, saved, filter),
                     this, [this, request, complete](const QJsonValue& reply) {
                         logReplyError(reply, request, kDisableFunction);
                         // Counted off before the completion runs, so a completion that asks
                         // isChanging() no longer sees this request.
                         answered();
                         if (complete)
                             complete();
                     });
        return nothingLeft();
    });
}

void SystemProxyManager::enqueue(Step step)
{
    // A call made while a step is waiting only adds to the queue, and the running drain() picks it
    // up. A second drain would let requests overtake one that still waits for the network's name.
    m_steps.push_back(std::move(step));
    if (!m_draining)
        drain();
}

QCoro::Task<> SystemProxyManager::drain()
{
    const QPointer<SystemProxyManager> self(this);
    // Keeps isChanging() true while the last step runs, when the queue is already empty and
    // perhaps nothing has been sent yet. If no step has to wait, the whole loop finishes inside
    // enqueue().
    m_draining = true;
    while (self && !m_steps.empty()) {
        // The step lives here until its task has finished: the task may refer to what it captured.
        const Step step = std::move(m_steps.front());
        m_steps.pop_front();
        co_await step();
    }
    if (!self)
        co_return;
    // Must come before the test below, since isChanging() is true for as long as this flag is set.
    // With requests still unanswered nothing is posted here; answered() does it later.
    m_draining = false;
    // Steps that sent nothing (no helper, a suspended network) leave nothing to wait for either.
    if (!isChanging())
        NotificationCenter::defaultCenter().post(QLatin1String(kSystemProxyChangesAnswered));
}

} // namespace fw
