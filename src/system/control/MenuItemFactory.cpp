/*
 * Turns menu taps into requests through the installed CoreActions and keeps two process-wide
 * values: the view-render switch and the last merged proxy list. A provider update posts its
 * failure count as a notice and then refreshes the list, while the view-render switch refreshes it
 * at once. Both use refreshLatestProxyList, whose completion replaces the kept list.
 */
#include "system/control/MenuItemFactory.h"

#include "base/Logger.h"
#include "base/UserNotificationCenter.h"
#include "models/ClashProxyResp.h"

namespace fw {

namespace {

bool g_useViewRender = true;
std::shared_ptr<ClashProxyResp> g_latestProxyList;

} // namespace

QString MenuItemFactory::updateAllProvidersTitle(ProviderKind kind)
{
    const QString what = kind == ProviderKind::rule ? QStringLiteral("Rule") : QStringLiteral("Proxy");
    return QStringLiteral("Update All ") + what + QStringLiteral(" Providers");
}

QString MenuItemFactory::updateResultText(int failed)
{
    return failed == 0 ? QStringLiteral("Success") : QString::number(failed) + QStringLiteral(" failed");
}

void MenuItemFactory::actionUpdateAllProviders(int tag)
{
    // Tag 0 selects the rule kind and any other value the proxy kind, so a tag of 2 acts like 1.
    const ProviderKind kind = tag == 0 ? ProviderKind::rule : ProviderKind::proxy;
    const QString title = updateAllProvidersTitle(kind);
    FW_LOG_INFO(title);
    CoreActions* actions = CoreActions::shared();
    if (!actions) {
        FW_LOG_WARNING(QStringLiteral("no core actions installed: ") + title + QStringLiteral(" not sent"));
        return;
    }
    // The title is captured by value, since the completion may run after this function has
    // returned. With failed = 2 the notice reads "2 failed", with 0 "Success"; the list is
    // refreshed in both cases.
    actions->updateAllProviders(kind, [title](int failed) {
        Logger::log(title + QLatin1Char(' ') + QString::number(failed) + QStringLiteral(" failed"),
                    ClashLogLevel::info, __FILE__, "actionUpdateAllProviders");
        UserNotificationCenter::shared().post(title, updateResultText(failed), std::nullopt, true);
        refreshLatestProxyList();
    });
}

bool MenuItemFactory::optionUseViewRenderMenuItemTap()
{
    g_useViewRender = !g_useViewRender;
    refreshLatestProxyList();
    return g_useViewRender;
}

bool MenuItemFactory::useViewRender()
{
    return g_useViewRender;
}

std::shared_ptr<ClashProxyResp> MenuItemFactory::latestProxyList()
{
    return g_latestProxyList;
}

void MenuItemFactory::setLatestProxyList(std::shared_ptr<ClashProxyResp> list)
{
    g_latestProxyList = std::move(list);
}

// Without installed actions the kept list stays as it is. A null answer replaces it, so readers
// must handle null after a refresh too.
void MenuItemFactory::refreshLatestProxyList()
{
    if (CoreActions* actions = CoreActions::shared())
        actions->requestMergedProxyList(
            [](std::shared_ptr<ClashProxyResp> merged) { setLatestProxyList(merged); });
}

} // namespace fw
