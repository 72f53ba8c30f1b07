/*
 * Supplies the application's shortcut names, the one default and the pane's rows, and passes them
 * to KeyboardShortcuts. declareAll walks paneRows, so a row added there is declared as well.
 * registerOpenSettingWindow declares the names before it attaches its handler.
 */
#include "system/desktop/GlobalShortcuts.h"

#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "system/desktop/KeyboardShortcuts.h"

namespace fw {

QKeyCombination GlobalShortcuts::openSettingWindowDefault()
{
    return QKeyCombination(Qt::ControlModifier, Qt::Key_Comma);
}

QList<GlobalShortcuts::PaneRow> GlobalShortcuts::paneRows()
{
    const auto row = [](const char* name, Grid grid, const char* label) {
        return PaneRow{QLatin1String(name), grid, QLatin1String(label)};
    };
    return {
        row(kToggleTunProxyMode, Grid::proxy, "Tun Mode"),
        row(kToggleSystemProxyMode, Grid::proxy, "System Proxy"),
        row(kCopyShellCommand, Grid::proxy, "Copy Shell Command"),
        row(kCopyExternalShellCommand, Grid::proxy, "Copy Shell Command (External)"),
        row(kModeDirect, Grid::mode, "Direct Mode"),
        row(kModeRule, Grid::mode, "Rule Mode"),
        row(kModeGlobal, Grid::mode, "Global Mode"),
        row(kOpenMenu, Grid::other, "Open Menu"),
        row(kLog, Grid::other, "Open Log"),
        row(kDashboard, Grid::other, "Open Dashboard"),
        row(kNativeDashboard, Grid::other, "Open Connection Details"),
    };
}

void GlobalShortcuts::declareAll()
{
    KeyboardShortcuts& shortcuts = KeyboardShortcuts::shared();
    // Declared apart from the rows because it has a default. The default is stored just while the
    // name has no stored value, so a recorded or cleared shortcut survives the next launch.
    shortcuts.declare(QLatin1String(kOpenSettingWindow), openSettingWindowDefault());
    for (const PaneRow& row : paneRows())
        shortcuts.declare(row.name);
}

void GlobalShortcuts::registerOpenSettingWindow()
{
    // Has to come first: onKeyUp takes the combination stored at that moment, and on a first
    // launch there would be none yet. Call this function once, since each call adds another
    // handler and so another notification per release.
    declareAll();
    KeyboardShortcuts::shared().onKeyUp(QLatin1String(kOpenSettingWindow), [] {
        NotificationCenter::defaultCenter().post(QLatin1String(kOpenSettingView));
    });
}

} // namespace fw
