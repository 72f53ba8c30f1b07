/*
 * Looks for a system proxy left on this machine's ports by an earlier run, and has
 * SystemProxyManager put it back. run() refreshes the current state, compares it with the saved
 * state file through staleCandidate(), then asks the helper which ports are in use. A failed
 * refresh or a missing helper reply ends it with nothing changed.
 */
#include "app/StaleSystemProxyRepair.h"

#include "base/Logger.h"
#include "system/helper/HelperProtocol.h"
#include "system/helper/HelperReply.h"
#include "system/helper/HelperRequest.h"
#include "system/helper/PrivilegedHelperManager.h"
#include "system/network/NetworkChangeNotifier.h"
#include "system/proxy/HelperProxyState.h"
#include "system/proxy/ProxyDictionary.h"
#include "system/proxy/SystemProxyManager.h"

#include <QFile>
#include <QJsonDocument>

namespace fw {

namespace {

ProxyDictionary serviceOf(const QJsonObject& state)
{
    return ProxyDictionary(state.value(QLatin1String(HelperProtocol::kProxyServiceId)).toObject());
}

} // namespace

std::optional<std::pair<qint64, qint64>> StaleSystemProxyRepair::staleCandidate(const QJsonObject& current,
                                                                                const QJsonObject& applied)
{
    const ProxyDictionary last = serviceOf(applied);
    if (!last.isActive())
        return std::nullopt;
    // 0 marks a kind that was off: HTTP on port 7890 with SOCKS disabled gives the pair 7890 and
    // 0.
    const qint64 port = last.http().enabled ? last.http().port : 0;
    const qint64 socksPort = last.socks().enabled ? last.socks().port : 0;
    if (!serviceOf(current).pointsAtApplication(port, socksPort))
        return std::nullopt;
    return std::pair{port, socksPort};
}

QCoro::Task<> StaleSystemProxyRepair::run()
{
    constexpr auto function = "run()";
    QCoro::Task<bool> refreshing = NetworkChangeNotifier::refreshProxyState(kHelperWait);
    if (!co_await refreshing)
        co_return;
    QFile file(HelperProxyState::stateFilePath());
    // An unreadable or malformed file gives an empty object, so no recorded proxy is left to
    // compare.
    const QJsonObject applied =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    const auto candidate = staleCandidate(HelperProxyState::current(), applied);
    if (!candidate)
        co_return;

    const std::optional<HelperRemoteProxy> remote = PrivilegedHelperManager::shared().helper();
    if (!remote)
        co_return;
    QCoro::Task<std::optional<QJsonValue>> asking = remote->request(HelperRequest::getUsedPorts());
    const std::optional<QJsonValue> reply = co_await asking;
    if (!reply)
        co_return;
    // Ports are compared as whole entries: in "7890,7891" the port 789 is not found, though a text
    // search would match it. A reply without a string gives an empty list, so both ports count as
    // unused.
    const QStringList used =
        HelperReply::optionalString(*reply).value_or(QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto [port, socksPort] = *candidate;
    if (used.contains(QString::number(port)) || used.contains(QString::number(socksPort)))
        co_return;
    Logger::log(QStringLiteral("The system proxy points at 127.0.0.1:") + QString::number(port) +
                    QStringLiteral(" where no core answers: putting it back"),
                ClashLogLevel::warning, __FILE__, function);
    SystemProxyManager::shared().disableProxy(port, socksPort, false);
}

} // namespace fw
