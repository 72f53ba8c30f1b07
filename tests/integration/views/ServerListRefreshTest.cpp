#include "backend/LumoStore.h"
#include "backend/SessionToken.h"
#include "BackendTestBed.h"
#include "base/Clock.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/StdoutCapture.h"
#include "support/TestEnvironment.h"
#include "views/main/LoadingView.h"
#include "views/main/ServerView.h"
#include "views/main/SeverListView.h"

#include <gtest/gtest.h>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kEmail = "ann@example.com";
constexpr auto kToken = "tok-ann-0001";
constexpr auto kSessionPath = "/client/v1/session";

// The showings of the server list against a stand-in backend: refreshed only after 36 s, under the
// processing overlay, and signed out after an expired session.
class ServerListRefresh : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        server = &standin("A", {"--user", QStringLiteral("%1:pw:%2").arg(kEmail, kToken)});
        storeServers({server->baseUrl()});
    }

    void TearDown() override
    {
        list.reset();
        store.reset();
        BackendTestBed::TearDown();
    }

    void open(const QString& token)
    {
        SessionToken::store(token);
        store = std::make_unique<LumoStore>();
        store->setIsLogin(true);
        list = std::make_unique<SeverListView>(*store);
        list->resize(320, 360);
    }

    // Shows the list again, as a presenter does for each showing.
    void showAgain()
    {
        list->hide();
        list->show();
    }

    qsizetype sessionRequests() { return server->requests(QLatin1String(kSessionPath)).size(); }

    BackendStandin* server = nullptr;
    std::unique_ptr<LumoStore> store;
    std::unique_ptr<SeverListView> list;
};

} // namespace

TEST_F(ServerListRefresh, RefreshesOnlyWhenTheLastRefreshIsOlderThan36Seconds)
{
    open(QLatin1String(kToken));
    StdoutCapture capture;
    list->show();
    // Real time goes on under the test: a second short of the limit.
    Clock::advanceForTesting(std::chrono::seconds(35));
    showAgain();
    const qsizetype requestsWithin36Seconds = sessionRequests();

    Clock::advanceForTesting(std::chrono::seconds(2));
    showAgain();
    // The overlay lies over the list while the session is fetched.
    const bool processing = list->isProcessing();
    const bool overlaid = list->findChild<LoadingView*>()->isVisible();
    const bool finished = waitUntil([&] { return !list->isProcessing(); });
    const QString printed = capture.finish();

    EXPECT_EQ(requestsWithin36Seconds, 0);
    EXPECT_TRUE(processing);
    EXPECT_TRUE(overlaid);
    ASSERT_TRUE(finished);
    EXPECT_EQ(printed.count(QStringLiteral("Server List Load finish\n")), 3) << printed.toStdString();
    EXPECT_FALSE(list->findChild<LoadingView*>()->isVisible());
    EXPECT_EQ(sessionRequests(), 1);
    EXPECT_NEAR(list->lastUpdateTimestamp(), Clock::nowSeconds(), 5);

    // The session's node list arrives in a later turn and fills the rows.
    ASSERT_TRUE(waitUntil([&] { return !list->findChildren<ServerView*>().isEmpty(); }));
    EXPECT_EQ(list->findChildren<ServerView*>().size(), list->rows().size());
    EXPECT_EQ(list->rows().first().name, store->outboundTags().first());

    // Just refreshed: the next showing fetches nothing.
    showAgain();
    EXPECT_FALSE(list->isProcessing());
    EXPECT_EQ(sessionRequests(), 1);
}

TEST_F(ServerListRefresh, AnExpiredSessionSignsOutAfterOK)
{
    ScriptedAlertPresenter alerts;
    open(QStringLiteral("tok-unknown"));
    Clock::advanceForTesting(std::chrono::seconds(37));
    list->show();
    ASSERT_TRUE(waitUntil([&] { return !alerts.presented().isEmpty(); }));
    const AlertRequest& alert = alerts.presented().first();
    EXPECT_EQ(alert.messageText, "Error");
    // The backend's own message.
    EXPECT_EQ(alert.informativeText, "This session has ended. Please sign in again.");
    EXPECT_EQ(alert.buttons, QStringList({"OK"}));

    ASSERT_TRUE(waitUntil([&] { return store->route() == Route::landing; }));
    EXPECT_FALSE(store->isLogin());
    EXPECT_EQ(store->userToken(), QString());
    EXPECT_FALSE(list->isProcessing());
}
