#include "backend/ApiService.h"
#include "backend/JsonPromise.h"
#include "backend/LumoStore.h"
#include "backend/SessionRefresh.h"
#include "backend/SessionToken.h"
#include "BackendTestBed.h"
#include "support/TestEnvironment.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <unistd.h>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kEmail = "ann@example.com";
constexpr auto kPassword = "secret-one";
constexpr auto kToken = "tok-ann-0001";

class BackendApiService : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        server = &standin("A", {"--user", QStringLiteral("%1:%2:%3").arg(kEmail, kPassword, kToken),
                                "--delete-code", "424242"});
        storeServers({server->baseUrl()});
    }

    QJsonObject lastRequest() { return server->requests().last().toObject(); }

    // Points at the object standin() returned by reference; the fixture does not delete it.
    BackendStandin* server = nullptr;
};

// The one shared service, so that overlapping calls within a test meet in the same object and a
// newer one can cancel an older one.
ApiService& api()
{
    return ApiService::shared();
}

} // namespace

TEST_F(BackendApiService, EveryRouteArrivesWithItsMethodBodyAndToken)
{
    struct Row
    {
        const char* name;
        std::function<void(JsonResolver)> call;
        const char* method;
        const char* path;
        QJsonObject body;  // empty: no body at all
        const char* token; // nullptr: no "token" header
    };
    // Stored before any row runs: the rows without a token then prove that those calls leave the
    // header out although a token is at hand.
    SessionToken::store(kToken);
    const QJsonValue null(QJsonValue::Null);
    // The proofs the stand-in's Apple service issued: without them the Apple sign-in is refused.
    const QJsonObject proofs = server->control("POST", "/control/apple", {{"apple_id", "apple-1"}});
    const QString identityToken = proofs.value("identity_token").toString();
    const QString authorizationCode = proofs.value("authorization_code").toString();
    // The order matters. Rows that expect kToken come before the sign-ins, whose answers replace
    // the stored token. The wrong password and the code "000000" are deliberate: they are refused,
    // which still counts as an answer, and so the account stays in place for the rows below.
    const Row rows[] = {
        {"plan", [](JsonResolver r) { api().plan(r); }, "GET", "/client/v1/plan", {}, kToken},
        {"session",
         [](JsonResolver r) { api().session(r, QStringLiteral("hk")); },
         "GET",
         "/client/v1/session",
         {},
         kToken},
        {"feedback",
         [](JsonResolver r) { api().feedback(r, "slow nodes"); },
         "POST",
         "/client/v1/ticket",
         {{"message", "slow nodes"}},
         kToken},
        {"changePassword",
         [](JsonResolver r) { api().changePassword(r, "wrong", "new-secret"); },
         "POST",
         "/client/v1/account/password",
         {{"password", "wrong"}, {"new_password", "new-secret"}},
         kToken},
        {"bindMail",
         [](JsonResolver r) { api().bindMail(r, "b@example.com", "secret-two"); },
         "POST",
         "/client/v1/account/bind",
         {{"email", "b@example.com"}, {"password", "secret-two"}},
         kToken},
        {"deleteAccount",
         [](JsonResolver r) { api().deleteAccount(r, "wrong"); },
         "POST",
         "/client/v1/account/delete",
         {{"password", "wrong"}},
         kToken},
        {"confirmDelete",
         [](JsonResolver r) { api().confirmDelete(r, "000000"); },
         "DELETE",
         "/client/v1/account/delete",
         {{"auth_code", "000000"}},
         kToken},
        {"deleteAppleAccount",
         [](JsonResolver r) { api().deleteAppleAccount(r, "apple-9"); },
         "POST",
         "/client/v1/account/delete/apple",
         {{"apple_id", "apple-9"}},
         kToken},
        {"forgotPassword",
         [](JsonResolver r) { api().forgotPassword(r, kEmail); },
         "POST",
         "/client/v1/account/forget",
         {{"email", kEmail}},
         nullptr},
        {"signup",
         [](JsonResolver r) { api().signup(r, "new@example.com", "secret-new"); },
         "POST",
         "/client/v1/signup",
         {{"email", "new@example.com"}, {"password", "secret-new"}},
         nullptr},
        {"login",
         [](JsonResolver r) { api().login(r, kEmail, kPassword); },
         "POST",
         "/client/v1/login",
         {{"email", kEmail}, {"password", kPassword}},
         nullptr},
        {"appleLogin",
         [identityToken, authorizationCode](JsonResolver r) {
             // The two nullopt values must arrive as explicit JSON nulls under "email" and
             // "username". Leaving the keys out would make the comparison with the row's body
             // fail.
             api().appleLogin(r, "apple-1", std::nullopt, std::nullopt, identityToken, authorizationCode);
         },
         "POST",
         "/client/v1/login/ios/oauth",
         {{"email", null},
          {"username", null},
          {"apple_id", "apple-1"},
          {"identity_token", identityToken},
          {"authorization_code", authorizationCode}},
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Waits for the answer, so the last recorded request below is the one this row caused.
        const JsonAnswer result = awaitCall(row.call);
        EXPECT_TRUE(result.isFulfilled()) << result.error.toStdString();
        const QJsonObject request = lastRequest();
        EXPECT_EQ(request.value("method").toString(), QLatin1String(row.method));
        EXPECT_EQ(request.value("path").toString(), QLatin1String(row.path));
        const QJsonObject headers = request.value("headers").toObject();
        if (row.body.isEmpty()) {
            EXPECT_TRUE(request.value("body").toString().isEmpty());
        } else {
            // Whole objects are compared, so an extra field in the body fails the row as much as a
            // missing one.
            EXPECT_EQ(request.value("body_json").toObject(), row.body);
            EXPECT_EQ(headers.value("content-type").toString(), "application/json");
        }
        // Checks presence in both directions: a missing header fails a signed-in row, and a stray
        // one fails a row whose token is nullptr.
        EXPECT_EQ(headers.contains("token"), row.token != nullptr);
        if (row.token) {
            EXPECT_EQ(headers.value("token").toString(), QLatin1String(row.token));
        }
        EXPECT_TRUE(headers.value("user-agent").toString().startsWith("Fernwick "));
        EXPECT_FALSE(headers.value("accept-language").toString().isEmpty());
    }
    EXPECT_EQ(server->requests("/client/v1/session").first()["query"].toString(), "region=hk");

    // The sign-in answers' tokens were kept; the sign-out carries the last one.
    const QString appleToken = SessionToken::stored().value_or(QString());
    EXPECT_FALSE(appleToken.isEmpty());
    EXPECT_NE(appleToken, QLatin1String(kToken));
    EXPECT_TRUE(awaitCall([](JsonResolver r) { api().signout(r); }).isFulfilled());
    EXPECT_EQ(lastRequest()["path"].toString(), "/client/v1/logout");
    EXPECT_EQ(lastRequest()["headers"].toObject().value("token").toString(), appleToken);
}

TEST_F(BackendApiService, AnyStatusWithJsonIsAnAnswerAndOtherBodiesAreNot)
{
    // A refused sign-in is an answer: the caller reads its "error".
    JsonAnswer refused = awaitCall([](JsonResolver r) { api().login(r, kEmail, "wrong"); });
    ASSERT_TRUE(refused.isFulfilled());
    EXPECT_EQ(refused.httpStatus, 401);
    EXPECT_FALSE(jsonIsEmpty(refused.value.toObject().value("error")));

    // This fault and the next must each be spent by a single call, because the last plan call of
    // this test needs the ordinary catalogue.
    server->setFault("/client/v1/plan", "status", 1, 0, 500);
    JsonAnswer failed = awaitCall([](JsonResolver r) { api().plan(r); });
    ASSERT_TRUE(failed.isFulfilled());
    EXPECT_EQ(failed.httpStatus, 500);
    EXPECT_EQ(failed.value.toObject()["error"].toObject()["code"].toInt(), 500);

    // A body that is not JSON rejects the call, whereas the 500 above, which carried a JSON error,
    // fulfilled it.
    server->setFault("/client/v1/plan", "html", 1);
    EXPECT_TRUE(awaitCall([](JsonResolver r) { api().plan(r); }).isRejected());

    // A session without a valid token is an expired session, code 403.
    JsonAnswer expired = awaitCall([](JsonResolver r) { api().session(r, std::nullopt); });
    ASSERT_TRUE(expired.isFulfilled());
    EXPECT_EQ(expired.value.toObject()["error"].toObject()["code"].toInt(), 403);

    // The plan catalogue in the shape the subscription page decodes.
    JsonAnswer plans = awaitCall([](JsonResolver r) { api().plan(r); });
    const QJsonObject first = plans.value.toObject()["plan"].toArray().first().toObject();
    for (const char* key : {"id", "title", "body", "currency", "price", "checkout_url"})
        EXPECT_TRUE(first.contains(key)) << key;
}

TEST_F(BackendApiService, SessionAnswerHoldsProfileRegionTranslationsAndAccount)
{
    SessionToken::store(kToken);
    const JsonAnswer result = awaitCall([](JsonResolver r) { api().session(r, QStringLiteral("jp")); });
    ASSERT_TRUE(result.isFulfilled());
    const QJsonObject session = result.value.toObject()["session"].toObject();
    EXPECT_EQ(session["region"].toString(), "jp");
    const QJsonObject profile = session["profile"].toObject();
    EXPECT_FALSE(profile["proxies"].toArray().isEmpty());
    // The flags are gathered with |= over all groups, so the order of the groups does not matter
    // and a later group cannot clear an earlier match.
    bool hasSelect = false;
    bool hasUrlTest = false;
    for (const QJsonValue& group : profile["proxy-groups"].toArray()) {
        hasSelect |= group["type"].toString() == "select";
        hasUrlTest |= group["type"].toString() == "url-test";
    }
    EXPECT_TRUE(hasSelect && hasUrlTest);
    EXPECT_FALSE(session["node_translate"].toObject().isEmpty());
    const QJsonObject account = session["account"].toObject();
    EXPECT_EQ(account["email"].toString(), QLatin1String(kEmail));
    EXPECT_TRUE(account["support_region"].toArray().contains("jp"));
}

TEST_F(BackendApiService, DeletionTakesTheMailedCode)
{
    SessionToken::store(kToken);
    const JsonAnswer asked = awaitCall([](JsonResolver r) { api().deleteAccount(r, kPassword); });
    EXPECT_TRUE(asked.value.toObject()["delete"].toBool());
    const JsonAnswer done = awaitCall([](JsonResolver r) { api().confirmDelete(r, "424242"); });
    // The deletion sheet reads a finished deletion from an error object with code 0.
    EXPECT_EQ(done.value.toObject()["error"].toObject()["code"].toInt(-1), 0);
    // With the account gone, asking for a session gives the same 403 as having no valid token.
    EXPECT_EQ(awaitCall([](JsonResolver r) { api().session(r, std::nullopt); })
                  .value.toObject()["error"]
                  .toObject()["code"]
                  .toInt(),
              403);
}

TEST_F(BackendApiService, NewerCallOfTheSameKindCancelsTheOlderWithoutDroppingServers)
{
    BackendStandin& second = standin("B");
    storeServers({server->baseUrl(), second.baseUrl()});
    SessionToken::store(kToken);
    // Holds back the first session answer so that the older call is still open when the newer one
    // starts.
    server->setFault("/client/v1/session", "slow", 1, 3000);

    // JsonPromise is used instead of awaitCall because the calls have to overlap; awaitCall would
    // finish the first before the second began.
    JsonPromise older([](JsonResolver r) { api().session(r, std::nullopt); });
    ASSERT_TRUE(waitUntil([this]() { return server->requests("/client/v1/session").size() == 1; }));
    JsonPromise newer([](JsonResolver r) { api().session(r, std::nullopt); });
    // A call of another kind is not touched.
    JsonPromise plan([](JsonResolver r) { api().plan(r); });
    // All three must be settled before result() is dereferenced below.
    ASSERT_TRUE(waitUntil([&]() { return older.isSettled() && newer.isSettled() && plan.isSettled(); }));

    EXPECT_TRUE(older.result()->isCancelled());
    EXPECT_TRUE(newer.result()->isFulfilled());
    EXPECT_TRUE(plan.result()->isFulfilled());
    // A cancelled call must not be taken for a server failure: A keeps its place at the head of
    // the list, and B is never asked.
    EXPECT_EQ(storedServers(), (QStringList{server->baseUrl(), second.baseUrl()}));
    EXPECT_TRUE(second.requests().isEmpty());
}

TEST_F(BackendApiService, LogLinesHoldNoSecrets)
{
    const QString capture = TestEnvironment::root() + QStringLiteral("/stdout.txt");
    // Empties the buffer while stdout still leads to its old target, so earlier output does not
    // end up in the capture.
    std::fflush(stdout);
    // freopen closes what stdout pointed to; this duplicate is the way back to it.
    const int saved = dup(STDOUT_FILENO);
    ASSERT_NE(std::freopen(QFile::encodeName(capture).constData(), "w", stdout), nullptr);

    const JsonAnswer login = awaitCall([](JsonResolver r) { api().login(r, kEmail, kPassword); });
    const JsonAnswer session = awaitCall([](JsonResolver r) { api().session(r, std::nullopt); });
    awaitCall([](JsonResolver r) { api().changePassword(r, kPassword, "next-secret"); });

    // Flushed before the descriptor is switched back, or buffered log lines would miss the file
    // and escape the search below.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);

    // The answers are asserted only now because a failing ASSERT leaves the test at once, which
    // would have left stdout redirected.
    ASSERT_TRUE(login.isFulfilled());
    ASSERT_TRUE(session.isFulfilled());
    QFile file(capture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray printed = file.readAll();
    // Shows that the capture worked and that calls are logged at all; with an empty file the
    // search for secrets would pass without proving anything.
    EXPECT_TRUE(printed.contains("/client/v1/login"));
    const QString token = login.value.toObject()["token"].toString();
    const QString nodePassword = session.value.toObject()["session"]
                                     .toObject()["profile"]
                                     .toObject()["proxies"]
                                     .toArray()
                                     .first()["password"]
                                     .toString();
    // Covers both directions: passwords the client sent, and the token and node password it
    // received.
    for (const QString& secret :
         {QString::fromLatin1(kPassword), QStringLiteral("next-secret"), token, nodePassword}) {
        // A value missing from the answer would read as empty, and searching for it would say
        // nothing about the log.
        ASSERT_FALSE(secret.isEmpty());
        EXPECT_FALSE(printed.contains(secret.toUtf8())) << secret.toStdString();
    }
}

TEST_F(BackendApiService, SignInAndSessionRefreshRunOverHttps)
{
    ASSERT_TRUE(server->baseUrl().startsWith("https://127.0.0.1:"));
    const JsonAnswer login = awaitCall([](JsonResolver r) { api().login(r, kEmail, kPassword); });
    ASSERT_TRUE(login.isFulfilled()) << login.error.toStdString();
    // The sign-in's token is kept and goes with the refresh.
    const QString token = login.value.toObject()["token"].toString();
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(SessionToken::stored(), token);

    LumoStore store;
    // waitFor runs the event loop until the coroutine ends, so the account can be read from the
    // store right after.
    EXPECT_EQ(QCoro::waitFor(store.sessionRefresh().fetch()), SessionResult::handled());
    EXPECT_EQ(store.account().email, kEmail);
    const QJsonArray sessions = server->requests("/client/v1/session");
    // Exactly one: the sign-in asks for no session itself, and the refresh asks once.
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions.first()["headers"].toObject()["token"].toString(), token);
}
