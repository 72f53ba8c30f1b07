/*
 * Places the mode menu between a real store and a fake core that records its calls as strings such
 * as "setProxyMode:global". Showing the menu takes the mode from the store, and a click writes the
 * store first and the core second. The tests compare the recorded calls to prove that an unchanged
 * mode is not sent again.
 */
#include "views/main/ModeSelectMenu.h"

#include "backend/LumoStore.h"
#include "support/FakeMenuBarCore.h"
#include "views/main/RoundToggleButton.h"

#include <gtest/gtest.h>
#include <QTest>

using namespace fw;
using fw::test::FakeMenuBarCore;

namespace {

const QStringList kLabels{QStringLiteral("Rule"), QStringLiteral("Global"), QStringLiteral("Direct")};

class ModeSelectMenuTest : public testing::Test
{
protected:
    // Collects the labels in kLabels order. A list of one therefore also proves that the other two
    // toggles are off, and an empty list means that none is on.
    QStringList togglesOn(const ModeSelectMenu& menu) const
    {
        QStringList on;
        for (const QString& label : kLabels) {
            if (menu.toggle(label)->isOn())
                on << label;
        }
        return on;
    }

    LumoStore store;
    FakeMenuBarCore core;
};

} // namespace

TEST_F(ModeSelectMenuTest, AppearingTakesTheStoredModeAndSendsItOnlyWhenItDiffers)
{
    const struct
    {
        const char* stored;
        QStringList sent;
    } rows[] = {
        {"Rule", {}},
        {"Global", {"setProxyMode:global"}},
        {"Direct", {"setProxyMode:direct"}},
        // Not a mode: shown as none of the three, and nothing is sent.
        {"Fancy", {}},
    };
    // In the "Global" row the menu starts on "Rule", finds "Global" in the store when shown and
    // sends one call; the second show finds no difference. The calls are cleared per row because
    // the core is shared by them all.
    for (const auto& row : rows) {
        core.calls.clear();
        store.setProxyMode(QLatin1String(row.stored));
        ModeSelectMenu menu(store, core, false, QStringLiteral("Rule"), kLabels);
        // Until it is shown, the menu has the label given to its constructor, whatever the store
        // holds.
        EXPECT_EQ(togglesOn(menu), QStringList{"Rule"}) << row.stored;
        menu.show();
        EXPECT_EQ(menu.selectedMode(), QLatin1String(row.stored));
        EXPECT_EQ(core.calls, row.sent) << row.stored;
        // Appearing again with the same mode sends nothing more.
        menu.hide();
        menu.show();
        EXPECT_EQ(core.calls, row.sent) << row.stored;
    }
}

TEST_F(ModeSelectMenuTest, AClickSelectsItsModeAndOnlyAChangeReachesTheCore)
{
    ModeSelectMenu menu(store, core, false, QStringLiteral("Rule"), kLabels);
    menu.show();
    EXPECT_TRUE(core.calls.isEmpty());

    QTest::mouseClick(menu.toggle(QStringLiteral("Global")), Qt::LeftButton);
    EXPECT_EQ(store.proxyMode(), QStringLiteral("Global"));
    EXPECT_EQ(togglesOn(menu), QStringList{"Global"});
    EXPECT_EQ(core.calls, QStringList{"setProxyMode:global"});

    // The toggle that is on stays on, and the core hears nothing.
    QTest::mouseClick(menu.toggle(QStringLiteral("Global")), Qt::LeftButton);
    EXPECT_EQ(togglesOn(menu), QStringList{"Global"});
    EXPECT_EQ(store.proxyMode(), QStringLiteral("Global"));
    EXPECT_EQ(core.calls.size(), 1);

    QTest::mouseClick(menu.toggle(QStringLiteral("Direct")), Qt::LeftButton);
    QTest::mouseClick(menu.toggle(QStringLiteral("Rule")), Qt::LeftButton);
    // "Rule" is sent although the menu began with it: a click is compared with the current mode,
    // which is "Direct" by then.
    EXPECT_EQ(core.calls, QStringList({"setProxyMode:global", "setProxyMode:direct", "setProxyMode:rule"}));
    EXPECT_EQ(store.proxyMode(), QStringLiteral("Rule"));
}

TEST_F(ModeSelectMenuTest, TheStoreTakesTheModeBeforeTheCore)
{
    ModeSelectMenu menu(store, core, false, QStringLiteral("Rule"), kLabels);
    menu.show();
    QString storedWhenSent;
    // The handler runs inside the store's change signal, so it captures what the core had heard at
    // that moment. An empty snapshot followed by one recorded call gives the order store, then
    // core.
    QObject::connect(&store, &LumoStore::proxyModeChanged, &menu,
                     [this, &storedWhenSent] { storedWhenSent = core.calls.join(","); });
    QTest::mouseClick(menu.toggle(QStringLiteral("Direct")), Qt::LeftButton);
    EXPECT_EQ(storedWhenSent, QString()) << "the core heard of the mode before the store had it";
    EXPECT_EQ(core.calls, QStringList{"setProxyMode:direct"});
}
