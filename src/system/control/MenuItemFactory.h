#pragma once

#include "system/control/CoreActions.h"

#include <memory>
#include <QString>

namespace fw {

class ClashProxyResp;

// Menu actions on the running core: updating all providers of one kind, and the view-render switch.
// Also keeps the last merged proxy list that these actions and the configuration reload fetched.
// Main thread only.
class MenuItemFactory final
{
public:
    MenuItemFactory() = delete;

    // "Update All Rule Providers" (tag 0) or "Update All Proxy Providers" (tag 1).
    static QString updateAllProvidersTitle(ProviderKind kind);
    // The notice text of a provider update: "Success", or the number of failures + " failed".
    static QString updateResultText(int failed);

    // Asks the core to update every provider of the kind the menu item's tag names (0 rule, 1 proxy;
    // other tags are not used), then posts a notice with the number of failures and fetches the merged
    // proxy list.
    static void actionUpdateAllProviders(int tag);
    // Inverts the view-render option and returns it (the menu item shows it as its check state), then
    // fetches the merged proxy list.
    static bool optionUseViewRenderMenuItemTap();
    static bool useViewRender();

    // The last merged proxy list fetched by these actions, the external controllers and the
    // configuration reload; null before the first.
    static std::shared_ptr<ClashProxyResp> latestProxyList();
    static void setLatestProxyList(std::shared_ptr<ClashProxyResp> list);
    // Fetches the merged proxy list through the installed core actions and keeps it.
    static void refreshLatestProxyList();
};

} // namespace fw
