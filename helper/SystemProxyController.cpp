#include "helper/SystemProxyController.h"

#include "helper/GnomeProxyBackend.h"
#include "helper/HelperLog.h"
#include "helper/JsonStateFile.h"
#include "helper/KdeProxyBackend.h"
#include "system/HelperProtocol.h"

namespace fw {

namespace {
constexpr qint64 kMaxPort = 65535;
} // namespace

SystemProxyController::SystemProxyController(QString stateFilePath, ToolRunner tools)
    : m_stateFilePath(std::move(stateFilePath))
    , m_tools(std::move(tools))
{}

SystemProxyController::~SystemProxyController() = default;

QCoro::Task<std::optional<QString>> SystemProxyController::enable(qint64 port, qint64 socksPort,
                                                                  std::optional<QString> pac,
                                                                  QStringList ignoreList)
{
    if (port <= 0 || port > kMaxPort || socksPort <= 0 || socksPort > kMaxPort)
        co_return QStringLiteral("invalid port: ") + QString::number(port) + QLatin1Char(' ') +
            QString::number(socksPort);
    const ProxyDictionary settings = ProxyDictionary::enabled(port, socksPort, pac, ignoreList);
    if (!settings.isWellFormed())
        co_return QStringLiteral("invalid proxy settings: control characters in the bypass list or PAC URL");
    const std::optional<QString> error = co_await apply(settings);
    co_return error;
}

QCoro::Task<std::optional<QString>> SystemProxyController::disable()
{
    const ProxyDictionary settings = ProxyDictionary::disabled();
    const std::optional<QString> error = co_await apply(settings);
    co_return error;
}

QCoro::Task<std::optional<QString>> SystemProxyController::restore(qint64 currentPort, qint64 socksPort,
                                                                   QJsonObject info)
{
    const ProxyDictionary settings =
        restoredSettings(info.value(QLatin1String(HelperProtocol::kProxyServiceId)), currentPort, socksPort);
    const std::optional<QString> error = co_await apply(settings);
    co_return error;
}

ProxyDictionary SystemProxyController::restoredSettings(const QJsonValue& saved, qint64 currentPort,
                                                        qint64 socksPort)
{
    if (!saved.isObject())
        return ProxyDictionary::disabled();
    const ProxyDictionary entry(saved.toObject());
    // Entries of other programs come back as they were, also without a SOCKS proxy; only settings that
    // lead into the application's own (soon gone) ports are turned off instead.
    if (!entry.isWellFormed() || entry.pointsAtApplication(currentPort, socksPort))
        return ProxyDictionary::disabled();
    return entry;
}

QCoro::Task<std::optional<QString>> SystemProxyController::apply(ProxyDictionary settings)
{
    QStringList errors;
    if (!writeState(settings))
        errors << QStringLiteral("cannot write the proxy state file");

    for (const auto& backend : installedBackends()) {
        for (const QStringList& command : backend->commands(settings)) {
            const auto program = m_tools.find(command.first());
            if (!program)
                continue;
            const QStringList arguments = command.mid(1);
            const ToolRunner::Result result = co_await m_tools.run(*program, arguments);
            if (!result.succeeded()) {
                errors << ToolRunner::describeFailure(*program, result);
                qCWarning(lcHelper) << "proxy setting:" << errors.last();
                // The rest of this store's runs build on the failed one.
                break;
            }
        }
    }
    if (errors.isEmpty())
        co_return std::nullopt;
    co_return errors.join(QStringLiteral("; "));
}

std::vector<std::unique_ptr<DesktopProxyBackend>> SystemProxyController::installedBackends() const
{
    std::vector<std::unique_ptr<DesktopProxyBackend>> backends;
    if (m_tools.find(QStringLiteral("gsettings")))
        backends.push_back(std::make_unique<GnomeProxyBackend>());
    const QString kdeTool =
        KdeProxyBackend::chooseTool(m_tools.environment().value(QStringLiteral("KDE_SESSION_VERSION")),
                                    m_tools.find(QStringLiteral("kwriteconfig5")).has_value(),
                                    m_tools.find(QStringLiteral("kwriteconfig6")).has_value());
    if (!kdeTool.isEmpty())
        backends.push_back(std::make_unique<KdeProxyBackend>(kdeTool));
    return backends;
}

QJsonObject SystemProxyController::current() const
{
    return JsonStateFile::read(m_stateFilePath);
}

bool SystemProxyController::writeState(const ProxyDictionary& settings) const
{
    // Host, ports and bypass list are no secret, and the served user's application watches this file
    // to learn of a change without asking every so often.
    return JsonStateFile::write(
        m_stateFilePath, QJsonObject{{QLatin1String(HelperProtocol::kProxyServiceId), settings.toJson()}},
        JsonStateFile::kReadable);
}

} // namespace fw
