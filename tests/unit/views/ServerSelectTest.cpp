/*
 * Runs ServerSelect against a real LumoStore, a FakeMenuBarCore that logs each request as a string
 * and replies as scripted, and a notice backend that records what the user would be told. A test
 * fills the store, shows the widget, clicks a row or changes the mode, then reads the store, the
 * header and the log. Replies and repeated sends arrive in later turns of the event loop, so tests
 * first wait for the expected calls and then drain the main queue before asserting that nothing
 * more happened. A scripted reply has to be in place before the request it is meant for. The last
 * test covers how NodeSelection turns a core's selection path into a listed node.
 */
#include "views/main/ServerSelect.h"

#include "base/Clock.h"
#include "base/UserNotificationCenter.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/FakeMenuBarCore.h"
#include "support/TestEnvironment.h"
#include "views/main/MenuCheckList.h"
#include "views/main/MenuSection.h"
#include "views/main/MenuSectionHeader.h"
#include "views/main/MenuStyle.h"
#include "views/main/NodeSelection.h"
#include "views/style/Theme.h"

#include <gtest/gtest.h>
#include <QTest>

using namespace fw;
using fw::test::FakeMenuBarCore;
using fw::test::waitUntil;

namespace {

// Keeps the order of the entries, so comparing the result checks the sequence of the rows as well
// as which ones exist.
QStringList names(const QList<MenuEntry>& entries)
{
    QStringList result;
    for (const MenuEntry& entry : entries)
        result << entry.name;
    return result;
}

void clickRow(MenuCheckList* list, const QString& name)
{
    // Pending layouts first: the row must be where the user sees it.
    QCoreApplication::processEvents();
    // Rows are looked up by the node's tag, even where the row shows a translated name.
    const int row = list->indexOf(name);
    // A fatal assertion leaves just this helper; the calling test goes on to its own checks.
    ASSERT_GE(row, 0) << name.toStdString();
    // rowRect is in the viewport's coordinates, so the viewport has to receive the click, not the
    // list around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
}

// Holds everything a ServerSelect needs for its lifetime. The tests build the widget as a local
// variable, so it is destroyed before the store and the core it was given.
class ServerSelectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // With permission granted, a refused selection can end up as a recorded notice.
        notices.setAuthorizationStatus(NoticeAuthorization::authorized);
        NoticeBackend::setShared(&notices);
        // The group becomes part of the logged calls: a pick of B is logged as "select:Proxy/B".
        store.setCurrentGroupTag(QStringLiteral("Proxy"));
    }

    // The shared pointer refers to a member of this fixture, so it is cleared before the fixture
    // is destroyed; otherwise the next user of the shared backend would reach a dead object.
    void TearDown() override { NoticeBackend::setShared(nullptr); }

    // Three nodes in the session's order, with the delays given.
    void session(qint64 a, qint64 b, qint64 c)
    {
        // The batch ends with the function, and both writes are then seen as one change. Without
        // it the list would rebuild on the rows with the old order, and the new order alone would
        // not rebuild it again.
        LumoStore::ChangeBatch batch(store);
        store.setServers({{"A", {"A", "ss", a}}, {"B", {"B", "ss", b}}, {"C", {"C", "ss", c}}});
        // Deliberately not alphabetical: a list that followed the map's keys would give A, B, C
        // and fail the order checks.
        store.setOutboundTags({"C", "A", "B"});
    }

    RecordingNoticeBackend notices;
    LumoStore store;
    FakeMenuBarCore core;
};

} // namespace

TEST_F(ServerSelectTest, RowsFollowTheTagsThatHaveAServer)
{
    // The map's order says nothing; a tag without a server has no row.
    store.setServers({{"Z", {"Z", "ss", 0}}, {"A", {"A", "vmess", 0}}});
    store.setOutboundTags({"A", "Missing", "Z"});
    // The third argument tells whether the list starts expanded. It is false here, hence the
    // collapsed state expected below; tests that click a row straight away pass true.
    ServerSelect select(store, core, false, true);
    select.show();
    EXPECT_EQ(names(select.serverMenuEntries()), QStringList({"A", "Z"}));
    EXPECT_FALSE(select.isServerMenuExpanded());
}

TEST_F(ServerSelectTest, ASessionRefreshRebuildsOnceWithTheNewOrder)
{
    // Shown while the store is still empty, so the rows expected next can come only from reacting
    // to the change, not from the first build.
    ServerSelect select(store, core, false, true);
    select.show();
    session(0, 0, 0);
    EXPECT_EQ(names(select.serverMenuEntries()), QStringList({"C", "A", "B"}));

    // The refresh writes the rows before the order, in one batch: the rebuild reads both new.
    {
        LumoStore::ChangeBatch batch(store);
        store.setServers({{"A", {"A", "ss", 0}}, {"D", {"D", "ss", 0}}});
        store.setOutboundTags({"D", "A"});
    }
    // B and C have left with the old rows, and D leads because the rebuild read the new order too.
    EXPECT_EQ(names(select.serverMenuEntries()), QStringList({"D", "A"}));

    // A new order alone waits for the next change of the rows or the next appearance.
    store.setOutboundTags({"A", "D"});
    // The store already holds A, D here, while the entries keep the order of the last rebuild
    // until the widget is shown again.
    EXPECT_EQ(names(select.serverMenuEntries()), QStringList({"D", "A"}));
    select.hide();
    select.show();
    EXPECT_EQ(names(select.serverMenuEntries()), QStringList({"A", "D"}));
}

TEST_F(ServerSelectTest, TheDotFollowsTheLastDelay)
{
    const QColor hidden(Qt::transparent);
    // The pairs stand on both sides of each limit: 2499 is still green and 2500 is yellow, 5499 is
    // still yellow and 5500 is orange. Zero means not measured and is transparent, so green begins
    // at 1.
    const struct
    {
        qint64 delay;
        QColor color;
    } rows[] = {
        {0, hidden},
        {1, MenuStyle::green(ColorScheme::light)},
        {2499, MenuStyle::green(ColorScheme::light)},
        {2500, MenuStyle::yellow(ColorScheme::light)},
        {5499, MenuStyle::yellow(ColorScheme::light)},
        {5500, MenuStyle::orange(ColorScheme::light)},
        {60000, MenuStyle::orange(ColorScheme::light)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ServerSelect::delayColor(row.delay, ColorScheme::light), row.color) << row.delay;

    // One node without a measurement and one at 130, which falls in the green range and must
    // therefore be visible.
    store.setServers({{"A", {"A", "ss", 0}}, {"B", {"B", "ss", 130}}});
    store.setOutboundTags({"A", "B"});
    ServerSelect select(store, core, true, true);
    select.show();
    MenuCheckList* list = select.list();
    // Not measured: the dot keeps its place without showing.
    ASSERT_TRUE(list->rowDot(0));
    EXPECT_EQ(list->rowDot(0)->alpha(), 0);
    EXPECT_GT(list->rowDot(1)->alpha(), 0);

    // The speed test writes the delays: the rows show them.
    store.setServerDelay({"A", "ss", 0}, 6000);
    // The list paints in the theme in force, so the expected colour is asked for with that theme
    // and not with the light one used in the table. 6000 lies above the last limit, 5500.
    EXPECT_EQ(*list->rowDot(0), ServerSelect::delayColor(6000, Theme::current()));
}

TEST_F(ServerSelectTest, HeaderAndRowsShowTranslatedNamesElseTheRawOnes)
{
    session(0, 0, 0);
    // Just A has an entry; B and C have to fall back to their tags.
    store.setNodeNameDict({{"A", "Hong Kong 01"}});
    ServerSelect select(store, core, true, true);
    select.show();
    MenuSectionHeader* header = select.section()->header();
    EXPECT_EQ(header->text(), QStringLiteral("Node List"));
    // No node is current yet, so the header has a title but no value.
    EXPECT_EQ(header->value(), QString());

    // The header follows the store within the call, which is why no waiting is needed before the
    // checks.
    store.setCurrentServerTag(QStringLiteral("B"));
    EXPECT_EQ(header->value(), QStringLiteral("B"));
    EXPECT_EQ(select.selectedServer(), QStringLiteral("B"));
    store.setCurrentServerTag(QStringLiteral("A"));
    EXPECT_EQ(header->value(), QStringLiteral("Hong Kong 01"));
    // The lookup uses the tag "A" although the row's text is the translated name: translation
    // affects display, not identity.
    EXPECT_EQ(select.list()->rowText(select.list()->indexOf("A")), QStringLiteral("Hong Kong 01"));
    EXPECT_EQ(select.list()->rowText(select.list()->indexOf("C")), QStringLiteral("C"));
    EXPECT_TRUE(select.list()->isRowSelected(select.list()->indexOf("A")));
}

TEST_F(ServerSelectTest, AClickStoresTheNodeSendsItTwiceAndClosesTheList)
{
    session(0, 0, 0);
    store.setCurrentServerTag(QStringLiteral("A"));
    ServerSelect select(store, core, false, true);
    select.show();
    // This list starts collapsed, so it is opened by its header before a row can be clicked.
    QTest::mouseClick(select.section()->header(), Qt::LeftButton);
    ASSERT_TRUE(select.isServerMenuExpanded());

    clickRow(select.list(), QStringLiteral("B"));
    EXPECT_EQ(store.currentServerTag(), QStringLiteral("B"));
    EXPECT_FALSE(select.isServerMenuExpanded());
    // The first send has gone out by the time the click returns; the second is still to come.
    EXPECT_EQ(core.calls, QStringList{QStringLiteral("select:Proxy/B")});
    // Once more in a later turn, in the group of that moment.
    store.setCurrentGroupTag(QStringLiteral("Other"));
    // The repeated send reads the group when it runs instead of keeping the one from the click.
    // After Proxy gives way to Other, the log therefore holds "select:Proxy/B" and then
    // "select:Other/B".
    ASSERT_TRUE(waitUntil([this] { return core.calls.size() == 2; }));
    EXPECT_EQ(core.calls.last(), QStringLiteral("select:Other/B"));
    EXPECT_EQ(store.currentServerTag(), QStringLiteral("B"));
    EXPECT_TRUE(notices.added().isEmpty());
}

TEST_F(ServerSelectTest, ARefusedNodeGivesWayToTheOneTheCoreHasSelected)
{
    // Traces a refusal: B is stored and sent, the core answers 400, the widget asks what the group
    // has selected, and the path {C} replaces B in the store.
    session(0, 0, 0);
    store.setCurrentServerTag(QStringLiteral("A"));
    core.selectionReply = CoreReply{400, R"({"message":"Selector update error: proxy not exist"})", {}};
    // This is the fake core's answer to requestSelected; it is independent of the node that was
    // clicked.
    core.selectedPath = {QStringLiteral("C")};
    ServerSelect select(store, core, true, true);
    select.show();

    clickRow(select.list(), QStringLiteral("B"));
    ASSERT_TRUE(waitUntil([this] { return store.currentServerTag() == QLatin1String("C"); }, 2000))
        << core.calls.join(",").toStdString() << " " << store.currentServerTag().toStdString();
    EXPECT_TRUE(select.list()->isRowSelected(select.list()->indexOf("C")));
    EXPECT_EQ(select.section()->header()->value(), QStringLiteral("C"));
    // Both sends were refused; one notice tells the user.
    ASSERT_TRUE(waitUntil([this] { return core.calls.count("requestSelected:Proxy") == 2; }));
    // The second refusal may still have work queued. Draining first means that a second notice
    // would be counted by the check below.
    ASSERT_TRUE(test::drainMainQueue());
    ASSERT_EQ(notices.added().size(), 1);
    EXPECT_EQ(notices.added().first().title, QStringLiteral("Node Selection Failed"));
    EXPECT_EQ(notices.added().first().body, QStringLiteral("B could not be selected."));
    EXPECT_EQ(store.currentServerTag(), QStringLiteral("C"));
}

TEST_F(ServerSelectTest, WhenTheCoreCannotTellTheEarlierNodeComesBack)
{
    session(0, 0, 0);
    store.setCurrentServerTag(QStringLiteral("A"));
    core.selectionReply = CoreReply{404, R"({"message":"Resource not found"})", {}};
    // An empty path names no node, so the only thing left to return to is A, the node held before
    // the click.
    core.selectedPath.clear();
    ServerSelect select(store, core, true, true);
    select.show();
    clickRow(select.list(), QStringLiteral("B"));
    ASSERT_TRUE(waitUntil([this] { return core.calls.count("requestSelected:Proxy") == 2; }));
    // Both refusals must have been dealt with before the check: neither may leave B in the store
    // or bring it back.
    ASSERT_TRUE(test::drainMainQueue());
    EXPECT_EQ(store.currentServerTag(), QStringLiteral("A"));
}

TEST_F(ServerSelectTest, AnUnansweredSelectionStaysForTheNextStart)
{
    session(0, 0, 0);
    store.setCurrentServerTag(QStringLiteral("A"));
    // A failure without an HTTP status is not a refusal: nobody has said that B is wrong. The pick
    // stays, the core is not asked for its own selection and the user gets no notice.
    core.selectionReply = CoreReply::failure(QStringLiteral("The core is not running."));
    ServerSelect select(store, core, true, true);
    select.show();
    clickRow(select.list(), QStringLiteral("B"));
    // The two calls are the two sends of B. The drain that follows gives a question to the core
    // the chance to show up in the log, where the check for its absence would find it.
    ASSERT_TRUE(waitUntil([this] { return core.calls.size() == 2; }));
    ASSERT_TRUE(test::drainMainQueue());
    EXPECT_EQ(store.currentServerTag(), QStringLiteral("B"));
    EXPECT_FALSE(core.calls.contains(QStringLiteral("requestSelected:Proxy")));
    EXPECT_TRUE(notices.added().isEmpty());
}

TEST_F(ServerSelectTest, ALaterClickKeepsItsNodeWhenAnEarlierOneIsRefused)
{
    session(0, 0, 0);
    store.setCurrentServerTag(QStringLiteral("A"));
    // Answers are kept in pendingSelections until the test runs them, which lets it decide what
    // happens between a send and its reply.
    core.holdSelections = true;
    core.selectionReply = CoreReply{400, R"({"message":"Must be a Selector"})", {}};
    ServerSelect select(store, core, true, true);
    select.show();
    clickRow(select.list(), QStringLiteral("B"));
    ASSERT_TRUE(waitUntil([this] { return core.pendingSelections.size() == 2; }));

    // The user chooses C, which the core takes, before the refusals of B arrive.
    core.selectionReply = CoreReply{204, {}, {}};
    core.selectedPath = {QStringLiteral("C")};
    // The click on B closed the list, so it has to be opened again before C has a row to click.
    select.setServerMenuExpanded(true);
    clickRow(select.list(), QStringLiteral("C"));
    // Two sends of B and two of C are now waiting. Each keeps the reply that was scripted when it
    // was sent: 400 for B, 204 for C.
    ASSERT_TRUE(waitUntil([this] { return core.pendingSelections.size() == 4; }));
    // The list is taken out of the core before the answers run, so a send made by one of them
    // could not change the list being walked.
    for (const auto& answer : std::exchange(core.pendingSelections, {}))
        answer();
    // Only the two refused sends of B lead to a question; the accepted sends of C add none.
    ASSERT_TRUE(waitUntil([this] { return core.calls.count("requestSelected:Proxy") == 2; }));
    ASSERT_TRUE(test::drainMainQueue());
    EXPECT_EQ(store.currentServerTag(), QStringLiteral("C"));
    // Both refusals share one notice, and it names B, the refused node, not C, which is current by
    // now.
    ASSERT_EQ(notices.added().size(), 1);
    EXPECT_EQ(notices.added().first().body, QStringLiteral("B could not be selected."));
}

TEST_F(ServerSelectTest, TheNodeShownIsTheOneTheCoreUsesInTheCurrentMode)
{
    session(0, 0, 0);
    store.setCurrentServerTag(QStringLiteral("A"));
    // The widget asks only a running core, so the state is set before the first showing.
    core.setState(MenuBarCore::State::running);
    core.selectedPath = {QStringLiteral("A")};
    ServerSelect select(store, core, true, true);
    select.show();
    // Asked as the list appears: the core agrees.
    ASSERT_TRUE(waitUntil([this] { return core.calls.count("requestSelected:Proxy") == 1; }));
    ASSERT_TRUE(test::drainMainQueue());
    EXPECT_EQ(store.currentServerTag(), QStringLiteral("A"));

    // Another mode selects in another group of the core, which uses another node.
    core.selectedPath = {QStringLiteral("C")};
    // A change of mode makes the widget ask again, and the path {C} from the core replaces the
    // stored A without a click.
    store.setProxyMode(QStringLiteral("Global"));
    ASSERT_TRUE(waitUntil([this] { return store.currentServerTag() == QLatin1String("C"); }));
    EXPECT_EQ(select.section()->header()->value(), QStringLiteral("C"));
    EXPECT_TRUE(select.list()->isRowSelected(select.list()->indexOf("C")));

    // Back in the first mode, its group still uses A.
    core.selectedPath = {QStringLiteral("A")};
    store.setProxyMode(QStringLiteral("Rule"));
    ASSERT_TRUE(waitUntil([this] { return store.currentServerTag() == QLatin1String("A"); }));
    EXPECT_EQ(select.section()->header()->value(), QStringLiteral("A"));
    // One question for the showing and one for each of the two changes of mode.
    EXPECT_EQ(core.calls.count("requestSelected:Proxy"), 3);
    // The filter does not catch the questions, since "requestSelected:" does not contain
    // "select:".
    EXPECT_TRUE(core.calls.filter(QStringLiteral("select:")).isEmpty()) << "asking selects nothing";
}

TEST_F(ServerSelectTest, AskingTheCoreLeavesAPickMadeMeanwhileAndANodeItCannotTell)
{
    session(0, 0, 0);
    store.setCurrentServerTag(QStringLiteral("A"));
    // The path is left empty, so the first question brings back no node and A has to stay.
    core.setState(MenuBarCore::State::running);
    ServerSelect select(store, core, true, true);
    select.show();
    ASSERT_TRUE(waitUntil([this] { return core.calls.count("requestSelected:Proxy") == 1; }));
    ASSERT_TRUE(test::drainMainQueue());
    EXPECT_EQ(store.currentServerTag(), QStringLiteral("A")) << "the core could not tell";

    // The answer arrives after the user picked B.
    core.selectedPath = {QStringLiteral("C")};
    store.setProxyMode(QStringLiteral("Global"));
    clickRow(select.list(), QStringLiteral("B"));
    // The first question came from the showing, the second from the change of mode.
    ASSERT_TRUE(waitUntil([this] { return core.calls.count("requestSelected:Proxy") == 2; }));
    ASSERT_TRUE(test::drainMainQueue());
    EXPECT_EQ(store.currentServerTag(), QStringLiteral("B"));
}

TEST_F(ServerSelectTest, NothingIsAskedOfACoreThatDoesNotRun)
{
    session(0, 0, 0);
    ServerSelect select(store, core, true, true);
    for (MenuBarCore::State state :
         {MenuBarCore::State::stopped, MenuBarCore::State::starting, MenuBarCore::State::startFailed}) {
        // Each pass goes through both occasions on which a running core would be asked: the list
        // appearing and the mode changing.
        core.setState(state);
        select.hide();
        select.show();
        // Switches to the other mode on each pass, so the store sees a real change every time.
        store.setProxyMode(store.proxyMode() == QLatin1String("Rule") ? QStringLiteral("Global")
                                                                      : QStringLiteral("Rule"));
    }
    // Questions go out in later turns, so an empty log means something only after the queue has
    // run.
    ASSERT_TRUE(test::drainMainQueue());
    EXPECT_TRUE(core.calls.isEmpty()) << core.calls.join(",").toStdString();
}

// The path runs from the outer group inwards, and the first listed name on it wins. In {"Proxy",
// "Auto", "HK"}, Proxy is not listed and Auto is, so the search ends before HK although HK is
// listed too. With no listed name the first element is taken, and an empty path gives no value.
TEST(NodeSelection, TheListedNodeOfASelectionPath)
{
    const QList<QString> listed{"Auto", "HK", "JP"};
    const struct
    {
        QStringList path;
        std::optional<QString> node;
    } rows[] = {
        // GLOBAL selects the rule group, which selects a listed group of nodes.
        {{"Proxy", "Auto", "HK"}, QStringLiteral("Auto")},
        {{"Proxy", "JP"}, QStringLiteral("JP")},
        {{"HK"}, QStringLiteral("HK")},
        // Nothing listed on the way: what the group itself selects.
        {{"DIRECT"}, QStringLiteral("DIRECT")},
        {{"Other", "Far"}, QStringLiteral("Other")},
        {{}, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NodeSelection::listedNode(row.path, listed), row.node) << row.path.join(">").toStdString();
}
