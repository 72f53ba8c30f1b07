#include "views/account/AccountSignIn.h"

#include "backend/LumoStore.h"
#include "backend/SessionToken.h"
#include "base/Clock.h"
#include "support/ScriptedRequests.h"
#include "support/TestEnvironment.h"
#include "support/doubles/InMemoryKeychain.h"
#include "support/doubles/ScriptedAppleIdAuthorizer.h"
#include "views/account/PasswordReset.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <utility>

using namespace fw;
using test::ScriptedRequests;
using test::waitUntil;

namespace {

class Roads : public testing::Test
{
protected:
    void SetUp() override { Keychain::setSharedForTesting(&keychain); }
    void TearDown() override { Keychain::setSharedForTesting(nullptr); }

    InMemoryKeychain keychain;
    ScriptedRequests backend;
    LumoStore store;
};

} // namespace

TEST_F(Roads, EachRoadJudgesTheAnswerInItsOwnOrder)
{
    struct Row
    {
        const char* name;
        AccountSignIn::Road road;
        const char* answer;
        // The alert's text; empty when the road reaches the session.
        const char* message;
        // The token the store holds afterwards.
        const char* token;
    };
    using Road = AccountSignIn::Road;
    const Row rows[] = {
        {"sign-in: message", Road::signIn, R"({"error":{"code":1,"message":"Wrong"},"token":"t1"})", "Wrong",
         "t1"},
        {"sign-in: no message", Road::signIn, R"({"error":{"code":1}})", "Incorrect email or password", ""},
        {"sign-in: textual error is none", Road::signIn, R"({"error":"x","token":"t2"})", "", "t2"},
        {"sign-in: empty token", Road::signIn, R"({"token":""})", "Server Error", ""},
        {"sign-in: number token", Road::signIn, R"({"token":5})", "Server Error", ""},
        {"sign-up: message", Road::signUp, R"({"error":{"code":1,"message":"Taken"},"token":"t3"})", "Taken",
         "before"},
        {"sign-up: no message", Road::signUp, R"({"error":{"code":1}})", "Server Error", "before"},
        {"sign-up: empty error object", Road::signUp, R"({"error":{},"token":"t4"})", "", "t4"},
        {"sign-up: no token", Road::signUp, R"({})", "Server Error", ""},
        {"apple: error array", Road::apple, R"({"error":[1],"token":"t5"})", "Server Error", "before"},
        {"apple: token", Road::apple, R"({"token":"t6"})", "", "t6"},
    };
    ScriptedAppleIdAuthorizer authorizer;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        store.setUserToken(QStringLiteral("before"));
        store.setIsLogin(false);
        const int fetches = backend.sessionFetches();
        AccountSignIn road(store, backend.requests());
        QSignalSpy failed(&road, &AccountSignIn::failed);
        QSignalSpy signedIn(&road, &AccountSignIn::signedIn);
        switch (row.road) {
        case Road::signIn:
            ASSERT_TRUE(road.signIn(QStringLiteral("ann@example.com"), QStringLiteral("secret1")));
            break;
        case Road::signUp:
            ASSERT_TRUE(road.signUp(QStringLiteral("ann@example.com"), QStringLiteral("secret1"),
                                    QStringLiteral("secret1")));
            break;
        case Road::apple:
            authorizer.outcomes = {AppleAuthorization::apple({QStringLiteral("u1"), {}, {}, {}, {}})};
            ASSERT_TRUE(road.signInWithApple(authorizer));
            ASSERT_TRUE(waitUntil([this] { return backend.isPending(); }));
            break;
        }
        EXPECT_TRUE(road.isBusy());
        backend.answer(row.answer);
        ASSERT_TRUE(waitUntil([&] { return !road.isBusy(); }));
        if (*row.message) {
            ASSERT_EQ(failed.count(), 1);
            EXPECT_EQ(failed.first().first().toString(), QString::fromUtf8(row.message));
            EXPECT_EQ(backend.sessionFetches(), fetches);
            EXPECT_FALSE(store.isLogin());
        } else {
            EXPECT_EQ(failed.count(), 0);
            EXPECT_EQ(signedIn.count(), 1);
            EXPECT_EQ(backend.sessionFetches(), fetches + 1);
            EXPECT_TRUE(store.isLogin());
            EXPECT_EQ(store.route(), Route::home);
        }
        EXPECT_EQ(store.userToken(), QString::fromUtf8(row.token));
        EXPECT_EQ(SessionToken::stored().value_or(QStringLiteral("-")), QString::fromUtf8(row.token));
    }
}

TEST_F(Roads, AFailedSessionFetchReadsAccountErrorAndKeepsTheToken)
{
    backend.setSessionResult(SessionResult::noAnswer());
    AccountSignIn road(store, backend.requests());
    QSignalSpy failed(&road, &AccountSignIn::failed);
    road.signIn(QStringLiteral("ann@example.com"), QStringLiteral("secret1"));
    backend.answer(R"({"token":"t1"})");
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("Account Error"));
    EXPECT_EQ(store.userToken(), QStringLiteral("t1"));
    EXPECT_FALSE(store.isLogin());
}

TEST_F(Roads, ASubmitWhileBusyIsIgnoredAndAReplacedRequestShowsNothing)
{
    AccountSignIn road(store, backend.requests());
    QSignalSpy failed(&road, &AccountSignIn::failed);
    ASSERT_TRUE(road.signIn(QStringLiteral("ann@example.com"), QStringLiteral("secret1")));
    EXPECT_FALSE(road.signIn(QStringLiteral("bob@example.com"), QStringLiteral("secret2")));
    EXPECT_EQ(backend.sent(), 1);

    // Another screen's request of the same kind takes this one's place: it ends without a word.
    AccountSignIn other(store, backend.requests());
    other.signIn(QStringLiteral("bob@example.com"), QStringLiteral("secret2"));
    ASSERT_TRUE(waitUntil([&] { return !road.isBusy(); }));
    EXPECT_EQ(failed.count(), 0);
    EXPECT_TRUE(other.isBusy());
}

TEST_F(Roads, NoAnswerReadsServerErrorAndTheAppleRoadStopsThere)
{
    ScriptedAppleIdAuthorizer authorizer;
    SessionToken::store(QStringLiteral("an-earlier-account"));
    authorizer.outcomes = {AppleAuthorization::apple({QStringLiteral("u1"),
                                                      AppleIdName{{}, QStringLiteral("Family")},
                                                      {},
                                                      QStringLiteral("jwt"),
                                                      QStringLiteral("code")})};
    AccountSignIn road(store, backend.requests());
    QSignalSpy failed(&road, &AccountSignIn::failed);
    road.signInWithApple(authorizer);
    ASSERT_TRUE(waitUntil([this] { return backend.isPending(); }));
    // A name without a given name is the empty text; no e-mail is none.
    ASSERT_EQ(backend.appleForms().size(), 1);
    EXPECT_EQ(backend.appleForms().first().username, QString());
    EXPECT_EQ(backend.appleForms().first().email, std::nullopt);
    EXPECT_EQ(backend.appleForms().first().identityToken, QStringLiteral("jwt"));
    EXPECT_EQ(backend.appleForms().first().authorizationCode, QStringLiteral("code"));
    EXPECT_EQ(store.appleUsername(), QString());
    backend.fail();
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("Server Error"));
    EXPECT_EQ(backend.sessionFetches(), 0);
    EXPECT_FALSE(store.isLogin());
}

TEST_F(Roads, AClosedAppleSheetOrAnotherCredentialEndsQuietly)
{
    ScriptedAppleIdAuthorizer authorizer;
    authorizer.outcomes = {AppleAuthorization::failed(QStringLiteral("canceled")),
                           AppleAuthorization::other()};
    AccountSignIn road(store, backend.requests());
    QSignalSpy failed(&road, &AccountSignIn::failed);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(road.signInWithApple(authorizer));
        EXPECT_TRUE(road.isBusy());
        ASSERT_TRUE(waitUntil([&] { return !road.isBusy(); }));
    }
    EXPECT_EQ(backend.sent(), 0);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(store.appleId(), std::nullopt);
}

TEST_F(Roads, AnAcceptedResetClosesThePageAndThenSignsOutLocally)
{
    Clock::setScaleForTesting(0.01);
    auto reset = std::make_unique<PasswordReset>(store, backend.requests());
    QSignalSpy sent(reset.get(), &PasswordReset::sent);
    QSignalSpy failed(reset.get(), &PasswordReset::failed);
    QSignalSpy close(reset.get(), &PasswordReset::closeRequested);

    reset->submit(QStringLiteral("ann@example"));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.last().first().toString(), QStringLiteral("Please enter a valid email."));
    EXPECT_EQ(backend.sent(), 0);

    reset->submit(QStringLiteral(" \tann@example.com \n"));
    EXPECT_FALSE(reset->submit(QStringLiteral("ann@example.com")));
    ASSERT_EQ(backend.sent(), 1);
    // Blanks and tabs go, the line break stays.
    EXPECT_EQ(backend.arguments().last(), QStringList({QStringLiteral("ann@example.com \n")}));
    backend.answer(R"({"error":{"code":7}})");
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 2; }));
    EXPECT_EQ(failed.last().first().toString(), QStringLiteral("Account not found"));

    store.setIsLogin(true);
    store.setRoute(Route::signin);
    reset->submit(QStringLiteral("ann@example.com"));
    backend.answer(R"({"error":"a plain text is no error"})");
    ASSERT_TRUE(waitUntil([&] { return sent.count() == 1; }));
    EXPECT_EQ(close.count(), 0);
    ASSERT_TRUE(waitUntil([&] { return close.count() == 1; }));
    // The page has gone before the sign-out runs; the sign-out runs all the same.
    reset.reset();
    ASSERT_TRUE(waitUntil([this] { return store.route() == Route::landing; }));
    EXPECT_FALSE(store.isLogin());
}

TEST(PasswordResetAddress, OnlyBlanksAndTabsAtTheEndsGo)
{
    EXPECT_EQ(PasswordReset::addressOf(QStringLiteral(" \t a b \t ")), QStringLiteral("a b"));
    EXPECT_EQ(PasswordReset::addressOf(QStringLiteral("\na\n")), QStringLiteral("\na\n"));
    EXPECT_EQ(PasswordReset::addressOf(QStringLiteral("  ")), QString());
}
