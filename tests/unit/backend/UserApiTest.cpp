/*
 * Checks how userApiEndpointMapping turns a UserApi case and an optional token into a URL, method,
 * body and headers. The base address is taken from the "apiServer" setting, or from the first
 * built-in server when that setting is unusable, and the language also comes from the settings.
 * The token, in contrast, is passed in by the caller. Most tests vary one of these inputs and look
 * at the endpoint that results.
 */
#include "backend/UserApi.h"

#include "backend/ApiEndpoint.h"
#include "base/SettingsStore.h"
#include "support/TestDeployment.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace fw;

namespace {

// One expected mapping. standardHeaders tells whether the token header must be present; the
// sign-up, login and password-recovery routes go without it.
struct CaseRow
{
    const char* name;
    UserApi api;
    const char* path;
    const char* method;
    const char* body; // compact JSON, or "" for none
    bool standardHeaders;
};

// Turns a body into an object so that comparisons ignore key order and spacing. Text that is not a
// JSON object gives an empty object.
QJsonObject parsed(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

// Installs two built-in servers so that a test can tell that the first is chosen. Its "*" is
// expected unchanged in the mapped URL, so filling in the client ID is not part of the mapping.
class UserApiMapping : public testing::Test
{
protected:
    void SetUp() override
    {
        test::TestDeployment()
            .set("builtInApiServers", QStringList{"https://*.first.example", "https://second.example"})
            .install();
    }
};

} // namespace

TEST_F(UserApiMapping, EveryCaseHasItsPathMethodBodyAndHeaders)
{
    // Some paths serve two cases and differ only by method: /client/v1/account/delete takes POST
    // to request a deletion and DELETE to confirm it, and /client/v1/ticket takes POST to send and
    // GET to list.
    const CaseRow rows[] = {
        {"session", UserApi::session(std::nullopt), "/client/v1/session", "GET", "", true},
        {"signup", UserApi::signup("a@b.c", "pw1"), "/client/v1/signup", "POST",
         R"({"email":"a@b.c","password":"pw1"})", false},
        {"appleLogin",
         UserApi::appleLogin("apple-1", QStringLiteral("Ann"), QStringLiteral("a@b.c"),
                             QStringLiteral("jwt-1"), QStringLiteral("code-1")),
         "/client/v1/login/ios/oauth", "POST",
         R"({"apple_id":"apple-1","authorization_code":"code-1","email":"a@b.c","identity_token":"jwt-1",)"
         R"("username":"Ann"})",
         false},
        {"login", UserApi::login("a@b.c", "pw1"), "/client/v1/login", "POST",
         R"({"email":"a@b.c","password":"pw1"})", false},
        {"changePassword", UserApi::changePassword("old", "new"), "/client/v1/account/password", "POST",
         R"({"new_password":"new","password":"old"})", true},
        {"forgetPassword", UserApi::forgetPassword("a@b.c"), "/client/v1/account/forget", "POST",
         R"({"email":"a@b.c"})", false},
        {"delete", UserApi::deleteAccount("pw1"), "/client/v1/account/delete", "POST",
         R"({"password":"pw1"})", true},
        {"confirmDelete", UserApi::confirmDelete("123456"), "/client/v1/account/delete", "DELETE",
         R"({"auth_code":"123456"})", true},
        {"deleteAppleAccount", UserApi::deleteAppleAccount("apple-1"), "/client/v1/account/delete/apple",
         "POST", R"({"apple_id":"apple-1"})", true},
        {"feedback", UserApi::feedback("hello"), "/client/v1/ticket", "POST", R"({"message":"hello"})", true},
        {"bindMail", UserApi::bindMail("a@b.c", "pw1"), "/client/v1/account/bind", "POST",
         R"({"email":"a@b.c","password":"pw1"})", true},
        {"signout", UserApi::signout(), "/client/v1/logout", "POST", "", true},
        {"feedbackList", UserApi::feedbackList(), "/client/v1/ticket", "GET", "", true},
        {"plan", UserApi::plan(), "/client/v1/plan", "GET", "", true},
    };
    for (const CaseRow& row : rows) {
        SCOPED_TRACE(row.name);
        const ApiEndpoint endpoint = userApiEndpointMapping(row.api, QStringLiteral("tok"));
        EXPECT_EQ(endpoint.url, QStringLiteral("https://*.first.example") + QLatin1String(row.path));
        EXPECT_EQ(endpoint.method, QByteArray(row.method));
        // Looks at the first character, so "" means that no body may be sent at all, not even an
        // empty object.
        if (*row.body) {
            EXPECT_EQ(parsed(endpoint.body), parsed(row.body));
        } else {
            EXPECT_TRUE(endpoint.body.isEmpty());
        }
        // A token is supplied for every row, so a missing header shows that the route leaves it
        // out by design.
        EXPECT_EQ(endpoint.header("token").has_value(), row.standardHeaders);
        // A request without a body can still carry Content-Type: "signout" and the GET rows do,
        // because they use the standard headers.
        if (row.standardHeaders || *row.body) {
            EXPECT_EQ(endpoint.header("Content-Type"), QByteArray("application/json"));
        }
        EXPECT_TRUE(endpoint.header("User-Agent").has_value());
        EXPECT_TRUE(endpoint.header("Accept-Language").has_value());
    }
}

// The region is a single query value, so its separators must be escaped: in "a b&c=d" the space
// becomes %20, "&" becomes %26 and "=" becomes %3D. Unescaped, the server would see a second
// parameter named c. Without a region there is no question mark either.
TEST_F(UserApiMapping, SessionRegionTravelsEscapedInTheQuery)
{
    EXPECT_FALSE(userApiEndpointMapping(UserApi::session(std::nullopt), std::nullopt).url.contains('?'));
    EXPECT_TRUE(userApiEndpointMapping(UserApi::session(QStringLiteral("hk")), std::nullopt)
                    .url.endsWith("/client/v1/session?region=hk"));
    EXPECT_TRUE(userApiEndpointMapping(UserApi::session(QStringLiteral("a b&c=d")), std::nullopt)
                    .url.endsWith("/client/v1/session?region=a%20b%26c%3Dd"));
}

TEST_F(UserApiMapping, AppleLoginSendsAbsentNameEmailAndProofsAsNull)
{
    const QJsonObject body = parsed(userApiEndpointMapping(UserApi::appleLogin("apple-1", {}, {}), {}).body);
    EXPECT_EQ(body.size(), 5);
    // QJsonObject gives an undefined value for an absent key, and isNull is false for that. The
    // check therefore proves that each key is sent with an explicit null.
    for (const char* member : {"username", "email", "identity_token", "authorization_code"})
        EXPECT_TRUE(body.value(member).isNull()) << member;
    EXPECT_EQ(body.value("apple_id").toString(), "apple-1");
}

TEST_F(UserApiMapping, TokenHeaderFollowsWhatIsStored)
{
    // No token stored: Content-Type but no "token".
    ApiEndpoint plan = userApiEndpointMapping(UserApi::plan(), std::nullopt);
    EXPECT_EQ(plan.header("Content-Type"), QByteArray("application/json"));
    EXPECT_FALSE(plan.header("token").has_value());
    // After a sign-out the empty token is stored, and sent as such.
    plan = userApiEndpointMapping(UserApi::plan(), QString());
    // The header is there with an empty value, unlike the case above where it is missing.
    EXPECT_EQ(plan.header("token"), QByteArray());
    plan = userApiEndpointMapping(UserApi::plan(), QStringLiteral("abc"));
    EXPECT_EQ(plan.header("token"), QByteArray("abc"));
    // The sign-in family never carries it.
    EXPECT_FALSE(
        userApiEndpointMapping(UserApi::login("a", "b"), QStringLiteral("abc")).header("token").has_value());
}

TEST_F(UserApiMapping, BaseUrlIsTheFirstStoredEntryOfAnAllTextList)
{
    auto& settings = SettingsStore::standard();
    // The trailing slash of the entry must not double up with the one that starts the path. The
    // second entry is not used.
    settings.set("apiServer", QStringList{"http://127.0.0.1:9/", "http://127.0.0.1:10"});
    EXPECT_EQ(userApiEndpointMapping(UserApi::plan(), {}).url, "http://127.0.0.1:9/client/v1/plan");
    // A number among the texts voids the whole list: the first built-in entry serves.
    settings.set("apiServer", QVariantList{"http://127.0.0.1:9", 7});
    EXPECT_EQ(userApiEndpointMapping(UserApi::plan(), {}).url, "https://*.first.example/client/v1/plan");
    // An empty list counts like an unusable one.
    settings.set("apiServer", QStringList{});
    EXPECT_EQ(userApiEndpointMapping(UserApi::plan(), {}).url, "https://*.first.example/client/v1/plan");
}

TEST_F(UserApiMapping, UserAgentNamesTheRunningSystemAndLanguageTheChoice)
{
    const ApiEndpoint endpoint = userApiEndpointMapping(UserApi::plan(), {});
    const QString agent = QString::fromUtf8(*endpoint.header("User-Agent"));
    // The pattern is anchored at both ends and wants exactly three numbers for the application and
    // three for the system, so a kernel suffix such as "-generic" must not get through.
    EXPECT_TRUE(
        QRegularExpression("^Fernwick \\d+\\.\\d+\\.\\d+; Linux \\d+\\.\\d+\\.\\d+$").match(agent).hasMatch())
        << agent.toStdString();
    // The language is read on each mapping, so a changed choice applies to the next request
    // without further steps.
    SettingsStore::standard().set("selectedLanguage", QStringLiteral("fr"));
    EXPECT_EQ(userApiEndpointMapping(UserApi::plan(), {}).header("Accept-Language"), QByteArray("fr"));
}
