#include "views/account/AppleAccountDeletion.h"

#include "backend/LumoStore.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/doubles/ScriptedAppleIdAuthorizer.h"
#include "support/TestEnvironment.h"
#include "views/account/AccountRequests.h"

#include <gtest/gtest.h>

using namespace fw;
using fw::test::drainMainQueue;
using fw::test::waitUntil;

// The road started twice before Apple answered: the answer to the first start is stale, and only the
// latest authorisation leads on to the confirmation and the deletion of its identifier.
TEST(AppleAccountDeletion, OnlyTheLatestAuthorizationCounts)
{
    LumoStore store;
    ScriptedAlertPresenter alerts;
    ScriptedAppleIdAuthorizer apple;
    QStringList deleted;
    AccountRequests requests;
    requests.deleteAppleAccount = [&deleted](JsonResolver resolve, const QString& appleId) {
        deleted << appleId;
        resolve(JsonAnswer::rejected(QStringLiteral("not under test")));
    };
    AppleAccountDeletion deletion(store, requests, apple);
    AppleIdCredential earlier;
    earlier.user = QStringLiteral("001.earlier");
    AppleIdCredential latest;
    latest.user = QStringLiteral("002.latest");
    apple.holdsAnswers = true;
    apple.outcomes = {AppleAuthorization::apple(earlier), AppleAuthorization::apple(latest)};
    alerts.answers = {1};

    deletion.start();
    deletion.start();
    ASSERT_EQ(apple.pendingCount(), 2);
    apple.answerPending();
    ASSERT_TRUE(drainMainQueue());
    EXPECT_TRUE(alerts.presented().isEmpty());
    EXPECT_NE(store.appleId(), earlier.user);

    apple.answerPending();
    ASSERT_TRUE(waitUntil([&] { return !deleted.isEmpty(); }));
    ASSERT_TRUE(drainMainQueue());
    ASSERT_FALSE(alerts.presented().isEmpty());
    EXPECT_EQ(alerts.presented().first().messageText, QStringLiteral("Confirm Account Deletion"));
    // After it only the alert of the failed request (which this test does not look into).
    for (const AlertRequest& alert : alerts.presented().mid(1))
        EXPECT_NE(alert.messageText, QStringLiteral("Confirm Account Deletion"));
    EXPECT_EQ(store.appleId(), latest.user);
    EXPECT_EQ(deleted, QStringList{latest.user});
}
