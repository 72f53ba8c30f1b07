#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>

namespace fw {

// The application's named global shortcuts. "openSettingWindow" (Ctrl+,) posts "openSettingView" when
// released; the eleven "shortCut." names can be recorded in the shortcut pane and have no handler.
class GlobalShortcuts final
{
public:
    GlobalShortcuts() = delete;

    static constexpr auto kOpenSettingWindow = "openSettingWindow";
    static constexpr auto kToggleSystemProxyMode = "shortCut.toggleSystemProxyMode";
    static constexpr auto kToggleTunProxyMode = "shortCut.toggleTunProxyMode";
    static constexpr auto kCopyShellCommand = "shortCut.copyShellCommand";
    static constexpr auto kCopyExternalShellCommand = "shortCut.copyExternalShellCommand";
    static constexpr auto kModeDirect = "shortCut.modeDirect";
    static constexpr auto kModeRule = "shortCut.modeRule";
    static constexpr auto kModeGlobal = "shortCut.modeGlobal";
    static constexpr auto kOpenMenu = "shortCut.openMenu";
    static constexpr auto kLog = "shortCut.log";
    static constexpr auto kDashboard = "shortCut.dashboard";
    static constexpr auto kNativeDashboard = "shortCut.nativeDashboard";

    // The default of "openSettingWindow": the comma key with Control, where other desktops use Command.
    static QKeyCombination openSettingWindowDefault();

    // The groups of the shortcut pane.
    enum class Grid
    {
        proxy,
        mode,
        other,
    };
    struct PaneRow
    {
        QString name;
        Grid grid;
        // The label's localisation key.
        QString label;
    };
    // The eleven recordable names in the pane's order: grid by grid, row by row.
    static QList<PaneRow> paneRows();

    // Creates every name once; "openSettingWindow" with its default.
    static void declareAll();
    // Registers the key-up handler of "openSettingWindow", which posts "openSettingView" on the default
    // notification centre with no user information.
    static void registerOpenSettingWindow();
};

} // namespace fw
