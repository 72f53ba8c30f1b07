/*
 * Checks which rows stand in the three containers of the shortcut pane, in what order, and which
 * shortcut each recorder belongs to. rowsOf() turns a container's grid into pairs of label text
 * and shortcut name, so one comparison covers wording, order and pairing. The pane is never shown,
 * since its layouts can be read without a visible window.
 */
#include "views/settings/GlobalShortCutViewController.h"

#include "platform/gui/ShortcutRecorder.h"
#include "system/desktop/GlobalShortcuts.h"

#include <gtest/gtest.h>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using namespace fw;

namespace {

// The label texts of a container's grid, row by row, with the recorder of each row.
QList<std::pair<QString, QString>> rowsOf(QWidget* container)
{
    QList<std::pair<QString, QString>> rows;
    const auto* grid = container->findChild<QGridLayout*>();
    // A container without a grid gives an empty list, which then fails the comparison with the
    // expected rows.
    if (!grid)
        return rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
        auto* recorder = qobject_cast<ShortcutRecorder*>(grid->itemAtPosition(row, 1)->widget());
        // A widget of another type leaves an empty string in its pair, so it shows up as a
        // mismatch.
        rows.append({label ? label->text() : QString(), recorder ? recorder->shortcutName() : QString()});
    }
    return rows;
}

} // namespace

TEST(GlobalShortCutViewController, ElevenRowsInThreeGridsInOrder)
{
    GlobalShortCutViewController pane;
    using Rows = QList<std::pair<QString, QString>>;
    EXPECT_EQ(rowsOf(pane.proxyContainer()),
              (Rows{{"Tun Mode", "shortCut.toggleTunProxyMode"},
                    {"System Proxy", "shortCut.toggleSystemProxyMode"},
                    {"Copy Shell Command", "shortCut.copyShellCommand"},
                    {"Copy Shell Command (External)", "shortCut.copyExternalShellCommand"}}));
    EXPECT_EQ(rowsOf(pane.modeContainer()), (Rows{{"Direct Mode", "shortCut.modeDirect"},
                                                  {"Rule Mode", "shortCut.modeRule"},
                                                  {"Global Mode", "shortCut.modeGlobal"}}));
    EXPECT_EQ(rowsOf(pane.otherContainer()), (Rows{{"Open Menu", "shortCut.openMenu"},
                                                   {"Open Log", "shortCut.log"},
                                                   {"Open Dashboard", "shortCut.dashboard"},
                                                   {"Open Connection Details", "shortCut.nativeDashboard"}}));
    // The grids hold 4 + 3 + 4 rows; a recorder placed anywhere else in the pane would raise the
    // count.
    EXPECT_EQ(pane.findChildren<ShortcutRecorder*>().size(), 11);
    // The settings shortcut has no row.
    EXPECT_EQ(pane.findChild<ShortcutRecorder*>(GlobalShortcuts::kOpenSettingWindow), nullptr);

    // The spacing belongs to the grid, the margins to the container's top layout, so they are read
    // from different objects.
    const auto* grid = pane.modeContainer()->findChild<QGridLayout*>();
    EXPECT_EQ(grid->verticalSpacing(), 10);
    EXPECT_EQ(pane.modeContainer()->layout()->contentsMargins(), QMargins(12, 12, 12, 12));
}
