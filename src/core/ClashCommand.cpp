#include "core/ClashCommand.h"

#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/Paths.h"
#include "base/SharedInstance.h"
#include "base/StandardOutput.h"
#include "base/Utils.h"
#include "config/ConfigManager.h"
#include "core/ApiRequest.h"
#include "core/ClashProcess.h"
#include "core/CoreConfigFiles.h"
#include "core/CoreControlEnvironment.h"
#include "core/CoreControlStore.h"
#include "models/ClashConfig.h"
#include "models/ClashProxyResp.h"
#include "models/SavedProxyModel.h"
#include "system/control/MenuItemFactory.h"
#include "system/helper/HelperRequest.h"
#include "system/helper/PrivilegedHelperManager.h"
#include "yaml/JsonToYamlConverter.h"

#include <qcoro/qcorotask.h>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace fw {

namespace {

void logLine(ClashLogLevel level, const QString& message, const char* function)
{
    Logger::log(message, level, __FILE__, function);
}

QJsonObject modeBody(ClashProxyMode mode)
{
    return QJsonObject{{QStringLiteral("mode"), toRaw(mode)}};
}

} // namespace

namespace {
constinit SharedInstance<ClashCommand> g_shared;
}

ClashCommand& ClashCommand::shared()
{
    return g_shared.get([] {
        return new ClashCommand(ApiRequest::shared(), ClashProcess::shared(),
                                PrivilegedHelperManager::shared());
    });
}

void ClashCommand::resetForTesting()
{
    g_shared.resetForTesting();
}

ClashCommand::ClashCommand(ApiRequest& api, ClashProcess& process, PrivilegedHelperManager& helperManager,
                           ClientIdProvider clientID, QObject* parent)
    : QObject(parent)
    , m_api(api)
    , m_process(process)
    , m_helperManager(helperManager)
    , m_clientID(clientID ? std::move(clientID) : ClientIdProvider(&Utils::clientID))
{}

ClashCommand::~ClashCommand() = default;

void ClashCommand::updateConfig(const std::optional<QString>& name, ErrorCompletion completion)
{
    StandardOutput::printLine(QStringLiteral("updateConfig"));
    if (!ConfigManager::shared().isRunning())
        return;
    [](QPointer<ClashCommand> self, std::optional<QString> requested, ErrorCompletion done) -> QCoro::Task<> {
        const QString configName = requested.value_or(ConfigManager::selectConfigName());
        std::optional<QString> error;
        const std::optional<QString> path =
            co_await CoreControlEnvironment::configFiles().configFilePath(configName);
        if (!self)
            co_return;
        if (path)
            error = co_await self->m_api.configUpdate(*path);
        else
            error = QLatin1String(ClashProcess::kICloudError);
        if (!self)
            co_return;
        if (error) {
            StandardOutput::printLine(QStringLiteral("updateConfig: ") + *error);
            if (done)
                done(error);
            co_return;
        }
        self->reloaded(requested);
        if (done)
            done(std::nullopt);
    }(this, name, std::move(completion));
}

void ClashCommand::reloaded(const std::optional<QString>& name)
{
    const QPointer<ClashCommand> self(this);
    refreshCurrentConfig([self] {
        if (self)
            self->syncConfigWithTun(false);
    });
    m_api.resetStreams();
    if (name) {
        ConfigManager::setSelectConfigName(*name);
        CoreControlEnvironment::configFiles().watchConfigFile();
    }
    selectProxyGroupWithMemory();
    m_api.send(ApiRequest::jsonRequest(QStringLiteral("/configs"), "PATCH",
                                       modeBody(ConfigManager::selectOutBoundMode())),
               [self](const CoreReply& reply) {
                   StandardOutput::printLine(QStringLiteral("update updateOutBoundMode result: ") +
                                             reply.description());
                   if (!self)
                       return;
                   self->m_api.closeAllConnections();
                   self->refreshCurrentConfig();
               });
    m_api.requestMergedProxyList(
        [](std::shared_ptr<ClashProxyResp> list) { MenuItemFactory::setLatestProxyList(std::move(list)); });
    NotificationCenter::defaultCenter().post(QLatin1String(kReloadDashboard));
}

void ClashCommand::refreshCurrentConfig(std::function<void()> stored)
{
    m_api.requestConfig([self = QPointer<ClashCommand>(this), stored](std::shared_ptr<ClashConfig> config) {
        if (self)
            self->storeCurrentConfig(std::move(config), stored);
    });
}

void ClashCommand::storeCurrentConfig(std::shared_ptr<ClashConfig> config, std::function<void()> completion)
{
    ConfigManager::shared().currentConfigVariable().accept(std::move(config));
    if (completion)
        completion();
}

QString ClashCommand::userConfigPath(const QString& clientID) const
{
    return Paths::configFolderPath() + clientID + QStringLiteral(".yaml");
}

std::optional<QString> ClashCommand::applyUserConfig(const QString& profile)
{
    const std::optional<QString> yaml = JsonToYamlConverter::convert(profile);
    if (!yaml)
        return QLatin1String(kConvertFailed);

    std::optional<QString> error;
    CoreConfigFiles& files = CoreControlEnvironment::configFiles();
    if (const std::optional<QString> testCopy = files.saveCacheConfig(*yaml)) {
        error = m_process.verify(Paths::configFolderPath(), *testCopy);
        // The copy served the test alone, and it holds the nodes' credentials.
        QFile::remove(*testCopy);
    } else {
        error = QLatin1String(kCreateVerifyFileFailed);
    }
    if (error) {
        StandardOutput::printLine(QStringLiteral("verify error: ") + *error);
        return error;
    }
    StandardOutput::printLine(QStringLiteral("验证成功"));

    const std::optional<QString> clientID = m_clientID();
    if (!clientID)
        return QLatin1String(kClientIdMissing);
    const QString path = userConfigPath(*clientID);
    StandardOutput::printLine(QStringLiteral("savePath: ") + path);
    // Replaced whole or not at all: a failed write leaves the previous account file as it was.
    QSaveFile file(path);
    const QByteArray bytes = yaml->toUtf8();
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }

    updateConfig(*clientID);
    ConfigManager::setSelectConfigName(*clientID);
    files.watchConfigFile();
    StandardOutput::printLine(QStringLiteral("升级配置成功"));
    return std::nullopt;
}

void ClashCommand::removeUserConfig()
{
    StandardOutput::printLine(QStringLiteral("remove user config"));
    const std::optional<QString> clientID = m_clientID();
    if (!clientID)
        return;
    const QString path = userConfigPath(*clientID);
    StandardOutput::printLine(QStringLiteral("savePath: ") + path);
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.remove()) {
            StandardOutput::printLine(QStringLiteral("删除用户配置出错:") + file.errorString());
            return;
        }
    }
    updateConfig(QLatin1String(kDefaultConfigName));
    ConfigManager::setSelectConfigName(QLatin1String(kDefaultConfigName));
    CoreControlEnvironment::configFiles().watchConfigFile();
    StandardOutput::printLine(QStringLiteral("升级配置成功"));
}

bool ClashCommand::isSelectionRejected(const CoreReply& reply)
{
    // 400: not a selector, or no such member; 404: no such group. An unauthorised answer, a failing
    // core or no answer at all says nothing about the selection.
    return reply.statusCode == 400 || reply.statusCode == 404;
}

void ClashCommand::forgetSelection(const SavedProxyModel& record)
{
    QList<SavedProxyModel> selections = ConfigManager::savedProxySelections();
    selections.removeIf([&record](const SavedProxyModel& saved) {
        return saved.group == record.group && saved.config == record.config;
    });
    ConfigManager::setSavedProxySelections(selections);
    SavedProxyModel::save(selections);
}

void ClashCommand::selectProxyGroupWithMemory()
{
    for (const SavedProxyModel& record : ConfigManager::savedProxySelections()) {
        if (record.config != ConfigManager::selectConfigName())
            continue;
        logLine(ClashLogLevel::debug,
                QStringLiteral("Auto selecting ") + record.group + QLatin1Char(' ') + record.selected,
                "selectProxyGroupWithMemory()");
        m_api.updateProxyGroup(record.group, record.selected, [record](const CoreReply& reply) {
            if (isSelectionRejected(reply))
                forgetSelection(record);
            MainQueue::async([record] {
                CoreControlStore& store = CoreControlEnvironment::store();
                store.setCurrentGroupTag(record.group);
                store.setCurrentServerTag(record.selected);
                StandardOutput::printLine(QStringLiteral("select group: ") + record.group +
                                          QStringLiteral(" selected server: ") + record.selected);
            });
        });
    }
}

void ClashCommand::setProxyMode(ClashProxyMode mode)
{
    std::shared_ptr<ClashConfig> copy;
    if (const ConfigManager::ConfigPointer current =
            ConfigManager::shared().currentConfigVariable().value()) {
        copy = current->copy();
        if (copy)
            copy->mode = mode;
    }
    m_api.send(ApiRequest::jsonRequest(QStringLiteral("/configs"), "PATCH", modeBody(mode)),
               [self = QPointer<ClashCommand>(this), copy, mode](const CoreReply& reply) {
                   StandardOutput::printLine(QStringLiteral("update updateOutBoundMode result: ") +
                                             reply.description());
                   MainQueue::async([self, copy, mode, accepted = reply.isNoContent()] {
                       // A core that did not take the mode still runs the old one: the current
                       // configuration keeps showing it.
                       if (accepted)
                           ConfigManager::shared().currentConfigVariable().accept(copy);
                       ConfigManager::setSelectOutBoundMode(mode);
                       StandardOutput::printLine(QStringLiteral("update Proxy mode: ") + toRaw(mode));
                       if (self)
                           self->selectProxyGroupWithMemory();
                   });
               });
}

void ClashCommand::syncConfigWithTun(bool start, std::function<void()> completion)
{
    constexpr auto function = "syncConfigWithTun(_:_:)";
    const ConfigManager::ConfigPointer config = ConfigManager::shared().currentConfigVariable().value();
    if (!config) {
        if (completion)
            completion();
        return;
    }
    const bool enabled = config->tun.enable;
    if (start && !enabled) {
        logLine(ClashLogLevel::info, QStringLiteral("tun didn't set"), function);
        MainQueue::async([] { CoreControlEnvironment::store().setIsTunModeEnable(false); });
    } else {
        MainQueue::async([enabled] { CoreControlEnvironment::store().setIsTunModeEnable(enabled); });
        if (const auto remote = m_helperManager.helper())
            remote->send(HelperRequest::updateTun(enabled, ConfigManager::tunDNS()));
        logLine(ClashLogLevel::info,
                QStringLiteral("tun state updated, new: ") +
                    (enabled ? QStringLiteral("true") : QStringLiteral("false")),
                function);
    }
    if (completion)
        completion();
}

void ClashCommand::updateCoreLogLevel()
{
    const QJsonObject body{{QStringLiteral("log-level"), toRaw(ConfigManager::selectLoggingApiLevel())}};
    m_api.send(ApiRequest::jsonRequest(QStringLiteral("/configs"), "PATCH", body));
    NotificationCenter::defaultCenter().post(QLatin1String(kReloadDashboard));
}

void ClashCommand::logSelectProxyGroupResult(bool success, const QString& group, const QString& proxy)
{
    StandardOutput::printLine(success ? QStringLiteral("select proxy group ") + group +
                                            QStringLiteral(" proxy: ") + proxy + QStringLiteral(" success")
                                      : QStringLiteral("select proxy group failed"));
}

} // namespace fw
