/*
 * Checks that TokenPlugin picks the session token out of API results and saves it in the keychain.
 * Results are passed straight to didReceive, and SessionToken::stored then shows what was kept.
 * The fixture makes an in-memory keychain the shared one, which is how the plugin and SessionToken
 * come to use the same store.
 */
#include "backend/TokenPlugin.h"

#include "backend/ApiResult.h"
#include "backend/SessionToken.h"
#include "backend/UserApi.h"
#include "support/doubles/InMemoryKeychain.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// The shared keychain pointer refers to a member of this fixture, so TearDown has to clear it
// before the member is destroyed.
class TokenPluginTest : public testing::Test
{
protected:
    void SetUp() override { Keychain::setSharedForTesting(&keychain); }
    void TearDown() override { Keychain::setSharedForTesting(nullptr); }

    InMemoryKeychain keychain;
    TokenPlugin plugin;
};

} // namespace

// The steps build on each other: each sign-in route overwrites the token of the one before, and
// the ignored rows then rely on "t-apple" being in place.
TEST_F(TokenPluginTest, KeepsTheTokenOfSignInAnswersOnly)
{
    EXPECT_FALSE(SessionToken::stored().has_value());
    plugin.didReceive(UserApi::login("a", "b"), ApiResult::answer(200, R"({"token":"t-login"})"));
    EXPECT_EQ(SessionToken::stored(), QStringLiteral("t-login"));
    plugin.didReceive(UserApi::signup("a", "b"), ApiResult::answer(200, R"({"token":"t-signup"})"));
    EXPECT_EQ(SessionToken::stored(), QStringLiteral("t-signup"));
    plugin.didReceive(UserApi::appleLogin("x", {}, {}), ApiResult::answer(200, R"({"token":"t-apple"})"));
    EXPECT_EQ(SessionToken::stored(), QStringLiteral("t-apple"));

    struct Row
    {
        const char* name;
        UserApi api;
        ApiResult result;
    };
    // None of these may replace or erase the stored token. A failed or cancelled login, an error
    // answer or a token of the wrong type leaves the user's earlier token as it was.
    const Row ignored[] = {
        {"other route", UserApi::plan(), ApiResult::answer(200, R"({"token":"t-plan"})")},
        {"failure", UserApi::login("a", "b"), ApiResult::failure("timed out")},
        {"cancelled", UserApi::login("a", "b"), ApiResult::cancelled()},
        {"error answer", UserApi::login("a", "b"),
         ApiResult::answer(401, R"({"error":{"code":1001,"message":"Incorrect email or password"}})")},
        {"not JSON", UserApi::login("a", "b"), ApiResult::answer(502, "<html>bad gateway</html>")},
        {"token not text", UserApi::login("a", "b"), ApiResult::answer(200, R"({"token":42})")},
        {"empty object", UserApi::login("a", "b"), ApiResult::answer(200, "{}")},
    };
    for (const Row& row : ignored) {
        SCOPED_TRACE(row.name);
        plugin.didReceive(row.api, row.result);
        EXPECT_EQ(SessionToken::stored(), QStringLiteral("t-apple"));
    }
}

// An empty token is a stored value and not the same as none: comparing the optional with QString()
// would fail if stored() returned no value.
TEST_F(TokenPluginTest, EmptyTokenIsStoredAndReadAsSuch)
{
    EXPECT_TRUE(SessionToken::store(QString()));
    EXPECT_EQ(SessionToken::stored(), QString());
    EXPECT_EQ(keychain.item(SessionToken::kService, SessionToken::kAccount), QByteArray());
}
