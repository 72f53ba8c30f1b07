/*
 * Drives the sign-in, sign-up, Apple and password-reset actions against scripted doubles and
 * checks what the user sees and what the store holds afterwards. A sign-in flow runs from the
 * submit to the backend's answer, then to the stored token and the session fetch, and ends in
 * either signedIn or failed. Keychain, backend and store are shared by the steps of one test, so a
 * token, route or request count carries over from step to step. An action stays busy until its
 * answer has been handled, which is why the tests wait for it to become idle before they judge the
 * result.
 */
#include "views/account/AccountSignIn.h"

#include "backend/LumoStore.h"
#include "backend/SessionToken.h"
#include "base/Clock.h"
#include "support/doubles/InMemoryKeychain.h"
#include "support/doubles/ScriptedAppleIdAuthorizer.h"
#include "support/ScriptedRequests.h"
#include "support/TestEnvironment.h"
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

// The members exist before SetUp runs, so the store is already built when the keychain double is
// installed. gtest makes a new fixture for each test, so no store and no request count passes from
// one test to the next.
class SignInFlows : public testing::Test
{
protected:
    void SetUp() override { Keychain::setSharedForTesting(&keychain); }
    // The shared pointer is cleared while the double is still alive; left in place, it would
    // dangle once the fixture is destroyed.
    void TearDown() override { Keychain::setSharedForTesting(nullptr); }

    InMemoryKeychain keychain;
    ScriptedRequests backend;
    LumoStore store;
};

} // namespace

TEST_F(SignInFlows, EachFlowJudgesTheAnswerInItsOwnOrder)
{
    struct Row
    {
        const char* name;
        AccountSignIn::Flow flow;
        const char* answer;
        // The alert's text; empty when the flow reaches the session.
        const char* message;
        // The token the store holds afterwards.
        const char* token;
    };
    using Flow = AccountSignIn::Flow;
    // Sign-in writes the token first and judges the error second: given an error and t1 it shows
    // "Wrong" yet keeps t1, and without a token it replaces the old one with empty text. Sign-up
    // judges the error first, so t3 is dropped and "before" stays. A textual error does not count
    // for sign-in, nor an empty object for sign-up, while a non-empty array does count for Apple.
    const Row rows[] = {
        {"sign-in: message", Flow::signIn, R"({"error":{"code":1,"message":"Wrong"},"token":"t1"})", "Wrong",
         "t1"},
        {"sign-in: no message", Flow::signIn, R"({"error":{"code":1}})", "Incorrect email or password", ""},
        {"sign-in: textual error is none", Flow::signIn, R"({"error":"x","token":"t2"})", "", "t2"},
        {"sign-in: empty token", Flow::signIn, R"({"token":""})", "Server Error", ""},
        {"sign-in: number token", Flow::signIn, R"({"token":5})", "Server Error", ""},
        {"sign-up: message", Flow::signUp, R"({"error":{"code":1,"message":"Taken"},"token":"t3"})", "Taken",
         "before"},
        {"sign-up: no message", Flow::signUp, R"({"error":{"code":1}})", "Server Error", "before"},
        {"sign-up: empty error object", Flow::signUp, R"({"error":{},"token":"t4"})", "", "t4"},
        {"sign-up: no token", Flow::signUp, R"({})", "Server Error", ""},
        {"apple: error array", Flow::apple, R"({"error":[1],"token":"t5"})", "Server Error", "before"},
        {"apple: token", Flow::apple, R"({"token":"t6"})", "", "t6"},
    };
    ScriptedAppleIdAuthorizer authorizer;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A known old token tells "left alone" ("before") apart from "overwritten with nothing"
        // (empty text). The login flag is reset as well, because a successful row leaves it true.
        store.setUserToken(QStringLiteral("before"));
        store.setIsLogin(false);
        // The backend lives through the whole table, so its fetch count keeps growing and a row
        // can only be judged by the difference.
        const int fetches = backend.sessionFetches();
        AccountSignIn action(store, backend.requests());
        QSignalSpy failed(&action, &AccountSignIn::failed);
        QSignalSpy signedIn(&action, &AccountSignIn::signedIn);
        switch (row.flow) {
        case Flow::signIn:
            ASSERT_TRUE(action.signIn(QStringLiteral("ann@example.com"), QStringLiteral("secret1")));
            break;
        case Flow::signUp:
            ASSERT_TRUE(action.signUp(QStringLiteral("ann@example.com"), QStringLiteral("secret1"),
                                      QStringLiteral("secret1")));
            break;
        case Flow::apple:
            authorizer.outcomes = {AppleAuthorization::apple({QStringLiteral("u1"), {}, {}, {}, {}})};
            ASSERT_TRUE(action.signInWithApple(authorizer));
            // The Apple request goes out after the authorizer has delivered its outcome, so the
            // test waits for it here; answering earlier would find no request. The other two flows
            // are answered straight after the submit.
            ASSERT_TRUE(waitUntil([this] { return backend.isPending(); }));
            break;
        }
        EXPECT_TRUE(action.isBusy());
        backend.answer(row.answer);
        ASSERT_TRUE(waitUntil([&] { return !action.isBusy(); }));
        if (*row.message) {
            // An assertion that ends the test, since first() on an empty spy would be invalid.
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
        // The "-" stands for a keychain without an entry. Rows that expect empty text therefore
        // demand a stored empty token, not a missing one.
        EXPECT_EQ(SessionToken::stored().value_or(QStringLiteral("-")), QString::fromUtf8(row.token));
    }
}

TEST_F(SignInFlows, AFailedSessionFetchReadsAccountErrorAndKeepsTheToken)
{
    // The token is written before the session is fetched, so a fetch without an answer leaves t1
    // in the store while the login flag stays false.
    backend.setSessionResult(SessionResult::noAnswer());
    AccountSignIn action(store, backend.requests());
    QSignalSpy failed(&action, &AccountSignIn::failed);
    action.signIn(QStringLiteral("ann@example.com"), QStringLiteral("secret1"));
    backend.answer(R"({"token":"t1"})");
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("Account Error"));
    EXPECT_EQ(store.userToken(), QStringLiteral("t1"));
    EXPECT_FALSE(store.isLogin());
}

TEST_F(SignInFlows, ASubmitWhileBusyIsIgnoredAndAReplacedRequestShowsNothing)
{
    AccountSignIn action(store, backend.requests());
    QSignalSpy failed(&action, &AccountSignIn::failed);
    ASSERT_TRUE(action.signIn(QStringLiteral("ann@example.com"), QStringLiteral("secret1")));
    // The refused submit returns false and sends nothing, so the count stays at one.
    EXPECT_FALSE(action.signIn(QStringLiteral("bob@example.com"), QStringLiteral("secret2")));
    EXPECT_EQ(backend.sent(), 1);

    // Another screen's request of the same kind takes this one's place: it ends without a word.
    AccountSignIn other(store, backend.requests());
    other.signIn(QStringLiteral("bob@example.com"), QStringLiteral("secret2"));
    ASSERT_TRUE(waitUntil([&] { return !action.isBusy(); }));
    EXPECT_EQ(failed.count(), 0);
    // Nobody has answered the second request, so its action must still be waiting; replacing the
    // first one must not end both.
    EXPECT_TRUE(other.isBusy());
}

TEST_F(SignInFlows, NoAnswerReadsServerErrorAndTheAppleFlowStopsThere)
{
    ScriptedAppleIdAuthorizer authorizer;
    // With a token already in the keychain, a session fetch would have something to work with. The
    // zero fetches checked below thus show that the flow itself stopped at the missing answer.
    SessionToken::store(QStringLiteral("an-earlier-account"));
    authorizer.outcomes = {AppleAuthorization::apple({QStringLiteral("u1"),
                                                      AppleIdName{{}, QStringLiteral("Family")},
                                                      {},
                                                      QStringLiteral("jwt"),
                                                      QStringLiteral("code")})};
    AccountSignIn action(store, backend.requests());
    QSignalSpy failed(&action, &AccountSignIn::failed);
    action.signInWithApple(authorizer);
    ASSERT_TRUE(waitUntil([this] { return backend.isPending(); }));
    // A name without a given name is the empty text; no e-mail is none.
    ASSERT_EQ(backend.appleForms().size(), 1);
    EXPECT_EQ(backend.appleForms().first().username, QString());
    EXPECT_EQ(backend.appleForms().first().email, std::nullopt);
    EXPECT_EQ(backend.appleForms().first().identityToken, QStringLiteral("jwt"));
    EXPECT_EQ(backend.appleForms().first().authorizationCode, QStringLiteral("code"));
    // The store has the name before the server has answered, so a failing request does not prevent
    // it from being kept.
    EXPECT_EQ(store.appleUsername(), QString());
    backend.fail();
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("Server Error"));
    EXPECT_EQ(backend.sessionFetches(), 0);
    EXPECT_FALSE(store.isLogin());
}

TEST_F(SignInFlows, AClosedAppleSheetOrAnotherCredentialEndsQuietly)
{
    ScriptedAppleIdAuthorizer authorizer;
    // The outcomes are used up one per attempt: the closed sheet first, the other credential
    // second. The loop waits for the action to become idle in between, because a submit while busy
    // is refused.
    authorizer.outcomes = {AppleAuthorization::failed(QStringLiteral("canceled")),
                           AppleAuthorization::other()};
    AccountSignIn action(store, backend.requests());
    QSignalSpy failed(&action, &AccountSignIn::failed);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(action.signInWithApple(authorizer));
        EXPECT_TRUE(action.isBusy());
        ASSERT_TRUE(waitUntil([&] { return !action.isBusy(); }));
    }
    EXPECT_EQ(backend.sent(), 0);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(store.appleId(), std::nullopt);
}

TEST_F(SignInFlows, AnAcceptedResetClosesThePageAndThenSignsOutLocally)
{
    Clock::setScaleForTesting(0.01);
    // Held by pointer so that the page can be destroyed in the middle of the flow.
    auto reset = std::make_unique<PasswordReset>(store, backend.requests());
    QSignalSpy sent(reset.get(), &PasswordReset::sent);
    QSignalSpy failed(reset.get(), &PasswordReset::failed);
    QSignalSpy close(reset.get(), &PasswordReset::closeRequested);

    reset->submit(QStringLiteral("ann@example"));
    // The address is judged inside submit, before a request is made: the failure is there without
    // waiting, and nothing was sent.
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.last().first().toString(), QStringLiteral("Please enter a valid email."));
    EXPECT_EQ(backend.sent(), 0);

    reset->submit(QStringLiteral(" \tann@example.com \n"));
    EXPECT_FALSE(reset->submit(QStringLiteral("ann@example.com")));
    // The trailing line break shields the space in front of it: trimming from the end stops at the
    // break, so " \n" survives whole. The count of one also covers the second submit, refused
    // while the first was pending.
    ASSERT_EQ(backend.sent(), 1);
    // Blanks and tabs go, the line break stays.
    EXPECT_EQ(backend.arguments().last(), QStringList({QStringLiteral("ann@example.com \n")}));
    backend.answer(R"({"error":{"code":7}})");
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 2; }));
    EXPECT_EQ(failed.last().first().toString(), QStringLiteral("Account not found"));

    // Start signed in and on another route, so that the landing route and the cleared flag below
    // can only come from the sign-out.
    store.setIsLogin(true);
    store.setRoute(Route::signin);
    reset->submit(QStringLiteral("ann@example.com"));
    backend.answer(R"({"error":"a plain text is no error"})");
    ASSERT_TRUE(waitUntil([&] { return sent.count() == 1; }));
    // The page reports success first and asks to be closed later, which leaves time for the
    // message to be seen.
    EXPECT_EQ(close.count(), 0);
    ASSERT_TRUE(waitUntil([&] { return close.count() == 1; }));
    // The page has gone before the sign-out runs; the sign-out runs all the same.
    reset.reset();
    ASSERT_TRUE(waitUntil([this] { return store.route() == Route::landing; }));
    EXPECT_FALSE(store.isLogin());
}

TEST(PasswordResetAddress, OnlyBlanksAndTabsAtTheEndsGo)
{
    // Blanks inside the text stay, and text made of blanks alone becomes empty.
    EXPECT_EQ(PasswordReset::addressOf(QStringLiteral(" \t a b \t ")), QStringLiteral("a b"));
    EXPECT_EQ(PasswordReset::addressOf(QStringLiteral("\na\n")), QStringLiteral("\na\n"));
    EXPECT_EQ(PasswordReset::addressOf(QStringLiteral("  ")), QString());
}
