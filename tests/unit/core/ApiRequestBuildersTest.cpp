/*
 * Checks how requests to the core are put together and how its replies are judged. The fixture
 * fills the shared ConfigManager with a port, a secret and the running state, and ApiRequest's
 * builders take address, headers and refusal from it when they are called. Tests therefore change
 * the manager first and build the request afterwards. The path segment, provider kind and
 * CoreReply tests work on plain values and need no fixture.
 */
#include "config/ConfigManager.h"
#include "core/ApiRequest.h"
#include "core/CoreReply.h"

#include <gtest/gtest.h>
#include <QJsonDocument>

using namespace fw;

namespace {

class ApiRequestBuilders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigManager::shared().setApiPort("9090");
        ConfigManager::shared().setApiSecret("s3cret");
        ConfigManager::shared().setIsRunning(true);
    }
};

} // namespace

TEST_F(ApiRequestBuilders, WhileTheCoreIsNotRunningARequestCarriesItsRefusalOnly)
{
    ConfigManager::shared().setIsRunning(false);
    // Both builders are tried: a refused request has no address, header or body that could be sent
    // by mistake.
    for (const CoreRequest& request :
         {ApiRequest::urlEncodedRequest("/proxies", "GET", {{"a", "b"}}),
          ApiRequest::jsonRequest("/configs", "PATCH", QJsonObject{{"mode", "rule"}})}) {
        EXPECT_EQ(request.refusal, QString(ApiRequest::kNotRunning));
        EXPECT_TRUE(request.url.isEmpty());
        EXPECT_TRUE(request.headers.isEmpty());
        EXPECT_TRUE(request.body.isEmpty());
    }
}

TEST_F(ApiRequestBuilders, TheQueryIsSortedAndEncodedAndTheBodyIsJson)
{
    const CoreRequest get = ApiRequest::urlEncodedRequest(
        "/proxies/a/delay", "GET", {{"url", "http://x.test/a b?c=d&e"}, {"timeout", "2500"}});
    // timeout comes before url although it was given second. The comparison uses the fully encoded
    // form because QUrl's default text decodes %20 and would hide the difference. Inside the
    // value, = and & have to be escaped, or the & would start a new query item.
    EXPECT_EQ(get.url.toString(QUrl::FullyEncoded),
              "http://127.0.0.1:9090/proxies/a/delay?timeout=2500&url=http%3A//x.test/a%20b?c%3Dd%26e");
    EXPECT_TRUE(get.body.isEmpty());
    EXPECT_EQ(get.headers, (QList<std::pair<QByteArray, QByteArray>>{{"Authorization", "Bearer s3cret"}}));

    const CoreRequest patch =
        ApiRequest::jsonRequest("/configs", "PATCH", QJsonObject{{"tun", QJsonObject{{"enable", true}}}});
    EXPECT_EQ(patch.method, "PATCH");
    EXPECT_EQ(patch.body, R"({"tun":{"enable":true}})");
    EXPECT_TRUE(patch.headers.contains({"Content-Type", "application/json"}));
    // Without an object the body is empty, not {}.
    EXPECT_TRUE(ApiRequest::jsonRequest("/configs", "PUT").body.isEmpty());
}

TEST_F(ApiRequestBuilders, TheSecretDecidesTheAuthorizationHeader)
{
    // An override secret replaces the core's own even when it is empty, and an empty secret means
    // no header. No override and an empty override are therefore different cases.
    struct Case
    {
        QString secret;
        std::optional<QString> overrideSecret;
        QList<std::pair<QByteArray, QByteArray>> headers;
    };
    const QList<Case> cases{
        {"", std::nullopt, {}},
        {"core", std::nullopt, {{"Authorization", "Bearer core"}}},
        {"core", QString("remote"), {{"Authorization", "Bearer remote"}}},
        {"core", QString(""), {}},
    };
    for (const Case& c : cases) {
        ConfigManager::shared().setApiSecret(c.secret);
        ConfigManager::shared().setOverrideSecret(c.overrideSecret);
        EXPECT_EQ(ApiRequest::authHeaders(), c.headers) << c.secret.toStdString();
    }
}

TEST_F(ApiRequestBuilders, OnlyHttpAddressesAreUsed)
{
    ConfigManager::shared().setOverrideApiURL(QUrl("file:///etc"));
    // The core still counts as running here, so the refusal comes from the file scheme.
    EXPECT_TRUE(ApiRequest::jsonRequest("/configs", "PUT", QJsonObject{}).refusal);
    ConfigManager::shared().setOverrideApiURL(QUrl("https://remote.test:9443"));
    const CoreRequest request = ApiRequest::urlEncodedRequest("/configs", "GET");
    EXPECT_FALSE(request.refusal);
    EXPECT_EQ(request.url.toString(), "https://remote.test:9443/configs");
}

TEST(ApiRequestPathSegment, NamesStayInsideTheirSegment)
{
    struct Case
    {
        QString name;
        std::optional<QString> segment;
    };
    // The names . and .. have no segment because URL handling can remove them as path steps even
    // when escaped, while ... is an ordinary name. A lone surrogate has no UTF-8 form and gives an
    // empty segment, not a missing one.
    const QList<Case> cases{
        {"Proxy", QString("Proxy")},
        {"HK 01", QString("HK%2001")},
        {"a/b", QString("a%2Fb")},
        {"a?b#c", QString("a%3Fb%23c")},
        {"100%", QString("100%25")},
        {"ü", QString("%C3%BC")},
        {"a:b=c&d!$'()*+,;", QString("a:b=c&d!$'()*+,;")},
        {"...", QString("...")},
        {"..", std::nullopt},
        {".", std::nullopt},
        {QString(QChar(0xD800)), QString("")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApiRequest::pathSegment(c.name), c.segment) << c.name.toStdString();
}

TEST(ApiRequestProviderKind, KindsHaveTheirWords)
{
    EXPECT_EQ(ApiRequest::pathWord(ProviderKind::proxy), "proxies");
    EXPECT_EQ(ApiRequest::logWord(ProviderKind::proxy), "Proxy");
    EXPECT_EQ(ApiRequest::pathWord(ProviderKind::rule), "rules");
    EXPECT_EQ(ApiRequest::logWord(ProviderKind::rule), "Rule");
    // The numbers are pinned too, so reordering the enumerators fails here.
    EXPECT_EQ(int(ProviderKind::rule), 0);
    EXPECT_EQ(int(ProviderKind::proxy), 1);
}

TEST(CoreReply, OnlyStatus204IsASuccessOfAStatusJudgedCall)
{
    struct Case
    {
        std::optional<int> status;
        QByteArray body;
        bool noContent;
        std::optional<QString> message;
        QString description;
    };
    // A 200 reads as success in the description but is not a no-content reply. The message comes
    // from the JSON body; without a readable one the status stands alone, and without a status the
    // error text takes its place.
    const QList<Case> cases{
        {204, "", true, std::nullopt, "success(204)"},
        {200, "{}", false, std::nullopt, "success(200)"},
        {400, R"({"message":"Body invalid"})", false, QString("Body invalid"), "failure(400 Body invalid)"},
        {503, "not json", false, std::nullopt, "failure(503)"},
        {std::nullopt, "", false, std::nullopt, "failure(Connection refused)"},
    };
    for (const Case& c : cases) {
        CoreReply reply;
        reply.statusCode = c.status;
        reply.body = c.body;
        if (!c.status)
            reply.errorText = "Connection refused";
        EXPECT_EQ(reply.isNoContent(), c.noContent);
        EXPECT_EQ(reply.message(), c.message);
        EXPECT_EQ(reply.description(), c.description);
    }
}
