/*
 * Checks the server list as a view of LumoStore: its rows come from the outbound tags that have a
 * server, and later writes to the store reach it without a call from the test. A click works in
 * two steps, asking for dismissal at once and storing the selection in a later turn. The list
 * prints its progress to standard output, so StdoutCapture both records what happened and gives
 * the tests something to wait for; it has to start before the action it observes.
 */
#include "views/main/SeverListView.h"

#include "backend/LumoStore.h"
#include "support/StdoutCapture.h"
#include "support/TestEnvironment.h"
#include "views/main/LoadingView.h"
#include "views/main/ServerView.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace fw;
using fw::test::StdoutCapture;
using fw::test::waitUntil;

namespace {

class SeverListViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Three servers but no tag order: without tags there are no rows, so each test that needs
        // rows sets its own order.
        ServerRows servers;
        for (const auto& [name, type] :
             {std::pair{"hk-01", "vmess"}, std::pair{"jp-02", "trojan"}, std::pair{"us-03", "shadowsocks"}})
            servers.insert(QLatin1String(name), ServerItem{QLatin1String(name), QLatin1String(type), 0});
        store.setServers(servers);
        store.setCurrentGroupTag(QStringLiteral("Proxy"));
    }

    QStringList shownNames(const SeverListView& list) const
    {
        QStringList names;
        // Child widgets are found in the order of the parent's children, so the names also tell
        // the sequence of the rows.
        for (const ServerView* row : list.findChildren<ServerView*>())
            names.append(row->displayName());
        return names;
    }

    LumoStore store;
};

} // namespace

TEST_F(SeverListViewTest, RowsFollowTheTagOrderAndSkipTagsWithoutAServer)
{
    store.setOutboundTags(
        {QStringLiteral("us-03"), QStringLiteral("gone"), QStringLiteral("hk-01"), QStringLiteral("jp-02")});
    store.setNodeNameDict({{QStringLiteral("hk-01"), QStringLiteral("Hong Kong 01")},
                           {QStringLiteral("us-03"), QStringLiteral("United States 03")}});
    SeverListView list(store);

    QStringList names;
    for (const ServerItem& row : list.rows())
        names.append(row.name);
    // The rows keep the nodes' own names, and "gone" drops out for lack of a server. Translation
    // happens only in the row widgets, checked next.
    EXPECT_EQ(names, QStringList({"us-03", "hk-01", "jp-02"}));
    // A node without a translation shows its own name.
    EXPECT_EQ(shownNames(list), QStringList({"United States 03", "Hong Kong 01", "jp-02"}));
    const auto* row = list.findChild<ServerView*>(QStringLiteral("server:us-03"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nodeInfo().type, "shadowsocks");
    EXPECT_TRUE(list.findChild<QLabel*>(QStringLiteral("emptyMessage"))->isHidden());

    // The list follows the store.
    store.setOutboundTags({QStringLiteral("jp-02")});
    // Three rows become one within the call. Old row widgets still attached to the list would be
    // found and counted here.
    EXPECT_EQ(shownNames(list), QStringList({"jp-02"}));
}

TEST_F(SeverListViewTest, WithoutServersSaysWhyByMembership)
{
    store.setServers({});
    SeverListView list(store);
    list.show();
    const auto* message = list.findChild<QLabel*>(QStringLiteral("emptyMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), "You are not a VIP yet, please recharge and try again...");
    EXPECT_TRUE(list.findChildren<ServerView*>().isEmpty());

    // A copy of the current account, so that membership is the one thing that differs when it is
    // stored again.
    Account vip = store.account();
    vip.is_vip = true;
    store.setAccount(vip);
    EXPECT_EQ(message->text(), "Your server list is empty, please refresh and try again...");
}

TEST_F(SeverListViewTest, TheFirstShowingFetchesNothing)
{
    store.setOutboundTags({QStringLiteral("hk-01")});
    SeverListView list(store);
    StdoutCapture capture;
    list.show();
    const QString printed = capture.finish();
    // Compared in full: a fetch that printed anything would add to this line and fail the test.
    EXPECT_EQ(printed.toStdString(), "Server List Load finish\n");
    EXPECT_FALSE(list.isProcessing());
    EXPECT_FALSE(list.findChild<LoadingView*>()->isVisible());
}

TEST_F(SeverListViewTest, AClickSelectsTheServerAndDismissesTheList)
{
    store.setOutboundTags({QStringLiteral("hk-01"), QStringLiteral("jp-02")});
    SeverListView list(store);
    list.resize(300, 300);
    list.show();
    // The spy must be connected before the click, because the signal is sent while the click is
    // being handled.
    QSignalSpy dismissed(&list, &SeverListView::dismissRequested);

    StdoutCapture capture;
    auto* row = list.findChild<ServerView*>(QStringLiteral("server:jp-02"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    // Dismissed at once; the selection follows in a later turn.
    EXPECT_EQ(dismissed.size(), 1);
    EXPECT_EQ(store.currentServerTag(), QString());
    // This is the last line of the selection, so once it appears the store has been written and
    // the output is complete.
    ASSERT_TRUE(capture.waitFor(QStringLiteral("select proxy group failed\n")));
    const QString printed = capture.finish();

    EXPECT_EQ(store.currentServerTag(), "jp-02");
    // The core is not running here, so its answer is a failure.
    EXPECT_TRUE(printed.startsWith(QStringLiteral("server: jp-02\ngroup: Proxy\n"))) << printed.toStdString();
    // Only the beginning and the end are fixed; the text of the core's failure stands between
    // them.
    EXPECT_TRUE(printed.endsWith(QStringLiteral("\nselect proxy group failed\n"))) << printed.toStdString();
}
