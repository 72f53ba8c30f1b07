#include "views/main/SharedMenuBarCore.h"

#include "core/ApiRequest.h"
#include "core/ClashCommand.h"
#include "models/ClashProxy.h"
#include "models/ClashProxyResp.h"
#include "system/update/UpdaterManager.h"

namespace fw {

SharedMenuBarCore::SharedMenuBarCore(QObject* parent)
    : SharedMenuBarCore(ClashProcess::shared(), ClashCommand::shared(), ApiRequest::shared(),
                        UpdaterManager::shared(), parent)
{}

SharedMenuBarCore::SharedMenuBarCore(ClashProcess& process, ClashCommand& command, ApiRequest& api,
                                     UpdaterManager& updater, QObject* parent)
    : MenuBarCore(parent)
    , m_process(process)
    , m_command(command)
    , m_api(api)
    , m_updater(updater)
{
    connect(&m_process, &ClashProcess::coreStateChanged, this, &MenuBarCore::coreStateChanged);
}

SharedMenuBarCore::~SharedMenuBarCore() = default;

MenuBarCore::State SharedMenuBarCore::coreState() const
{
    return m_process.coreState();
}

void SharedMenuBarCore::startCore()
{
    m_process.start();
}

void SharedMenuBarCore::stopCore()
{
    // The switch follows the state; nobody waits for the stop itself.
    m_process.stop();
}

void SharedMenuBarCore::removeUserConfig()
{
    m_command.removeUserConfig();
}

void SharedMenuBarCore::setProxyMode(ClashProxyMode mode)
{
    m_command.setProxyMode(mode);
}

void SharedMenuBarCore::selectProxy(const QString& group, const QString& proxy, ReplyHandler done)
{
    m_api.updateProxyGroup(group, proxy, std::move(done));
}

bool SharedMenuBarCore::isSelectionRefused(const CoreReply& reply) const
{
    return ClashCommand::isSelectionRejected(reply);
}

void SharedMenuBarCore::requestSelectedProxy(const QString& group, SelectionHandler done)
{
    const QString selector = ApiRequest::selectionGroup(group);
    m_api.requestProxyList([selector, done = std::move(done)](std::shared_ptr<ClashProxyResp> list) {
        QStringList path;
        std::shared_ptr<ClashProxy> current = list ? list->proxiesMap().value(selector) : nullptr;
        // Groups may select groups; a core's configuration can even make them select each other.
        while (current && current->now && !current->now->isEmpty() && !path.contains(*current->now)) {
            path.append(*current->now);
            current = list->proxiesMap().value(*current->now);
        }
        if (done)
            done(path);
    });
}

void SharedMenuBarCore::installUpdate()
{
    m_updater.installUpdate();
}

} // namespace fw
