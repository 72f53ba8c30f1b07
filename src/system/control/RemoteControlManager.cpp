/*
 * Keeps the selected external controller and points the run state's REST base and secret at it.
 * didSelectMenuItem has the address checked by controllerURL, sets or clears both overrides
 * together, and then has the core actions reset the streams, reload the configuration and fetch
 * the proxies. That order matters, because these requests are meant for the newly chosen base.
 */
#include "system/control/RemoteControlManager.h"

#include "base/Logger.h"
#include "base/UserDefault.h"
#include "config/ConfigManager.h"
#include "system/control/CoreActions.h"
#include "system/control/MenuItemFactory.h"

namespace fw {

namespace {

std::optional<RemoteControl> g_selectConfig;

UserDefault<QString> selectedRemoteControlConfigID()
{
    return UserDefault<QString>(QLatin1String(RemoteControlManager::kSelectedRemoteControlConfigIDKey),
                                QString());
}

} // namespace

std::optional<RemoteControl> RemoteControlManager::selectConfig()
{
    return g_selectConfig;
}

void RemoteControlManager::resetForTesting()
{
    g_selectConfig.reset();
}

std::optional<QUrl> RemoteControlManager::controllerURL(const RemoteControl& model)
{
    // Strict parsing rejects a malformed address instead of repairing it. "localhost:9090" parses
    // with "localhost" as its scheme and has no host, so it is refused below.
    const QUrl url(model.url, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return std::nullopt;
    return url;
}

void RemoteControlManager::didSelectMenuItem(const std::optional<RemoteControl>& model)
{
    g_selectConfig = model;
    selectedRemoteControlConfigID().setValue(model ? model->uuid : QString());

    ConfigManager& run = ConfigManager::shared();
    const auto url = model ? controllerURL(*model) : std::nullopt;
    if (url) {
        run.setOverrideApiURL(*url);
        run.setOverrideSecret(model->secret);
        // The address may carry credentials of its own: it is logged without them, and the secret never.
        FW_LOG_INFO(QStringLiteral("external controller selected: ") + model->name + QLatin1Char(' ') +
                    url->toString(QUrl::RemoveUserInfo));
    } else {
        // A model with a refused address also gets here, after its selection and identifier were
        // stored above. Both are undone, or selectConfig() would name a controller that requests
        // do not go to.
        g_selectConfig.reset();
        selectedRemoteControlConfigID().setValue(QString());
        run.setOverrideApiURL(std::nullopt);
        run.setOverrideSecret(std::nullopt);
        FW_LOG_INFO(QStringLiteral("external controller cleared"));
    }

    // Without installed actions the selection and overrides still stand; just the three requests
    // are left out.
    CoreActions* actions = CoreActions::shared();
    if (!actions)
        return;
    actions->resetStreams();
    actions->reloadCurrentConfig();
    MenuItemFactory::refreshLatestProxyList();
}

} // namespace fw
