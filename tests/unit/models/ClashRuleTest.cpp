/*
 * Checks how answers about rules and rule providers are decoded from JSON and encoded again.
 * Bodies come from named fixtures or from short inline texts, and enter through fromJson as bytes
 * or through decode as a JSON value already parsed. A result is first tested for success, then
 * dereferenced twice: once for the result, once for the object it holds. Failures are mostly
 * compared by description, which opens with the path to the failing value, such as rules[1].size.
 */
#include "models/ClashRuleProviderResp.h"
#include "models/ClashRuleResponse.h"
#include "ModelsTestSupport.h"

#include <QJsonArray>

using namespace fw;
using namespace fw::test;

TEST(ClashRuleResponse, DecodesTheCoresRulesInOrder)
{
    const auto response = ClashRuleResponse::fromJson(coreFixture(QStringLiteral("rules.json")));
    ASSERT_TRUE(response) << response.error().description().toStdString();
    // The list is optional, so its presence has to be asserted before the dereference below.
    ASSERT_TRUE((*response)->rules);
    const auto& rules = *(*response)->rules;
    // An assertion rather than an expectation: the checks below index up to 7, and a shorter list
    // must stop the test here.
    ASSERT_EQ(rules.size(), 8);
    EXPECT_EQ(rules[0]->payload, QStringLiteral("fernwickinitconfigqwertyuiop"));
    EXPECT_EQ(rules[1]->type, QStringLiteral("DomainSuffix"));
    EXPECT_EQ(rules[1]->proxy, QStringLiteral("Proxy"));
    EXPECT_EQ(rules[1]->size, -1);
    EXPECT_EQ(rules[3]->type, QStringLiteral("GeoIP"));
    EXPECT_EQ(rules[3]->size, 6231);
    EXPECT_EQ(rules[7]->type, QStringLiteral("Match"));
    // An optional without a value is not equal to a QString, so this also proves that the payload
    // was present.
    EXPECT_EQ(rules[7]->payload, QString());
}

// A null list and a missing key both decode to no list, and encoding then leaves the key out
// instead of writing null. An empty array is a different case: it gives a list that exists and has
// no elements.
TEST(ClashRuleResponse, MissingOrNullListGivesNoList)
{
    for (const char* body : {"{\"rules\": null}", "{}"}) {
        const auto response = ClashRuleResponse::fromJson(body);
        ASSERT_TRUE(response) << body;
        EXPECT_FALSE((*response)->rules) << body;
        EXPECT_TRUE((*response)->toJson().isEmpty());
    }
    const auto empty = ClashRuleResponse::fromJson("{\"rules\": []}");
    ASSERT_TRUE(empty);
    ASSERT_TRUE((*empty)->rules);
    EXPECT_TRUE((*empty)->rules->isEmpty());
}

// Rules are not skipped one by one: a single bad element makes the whole answer an error. The rows
// show that type and size are required, while payload and proxy may be absent but must be strings
// when given.
TEST(ClashRuleResponse, OneBadRuleFailsTheAnswer)
{
    struct Row
    {
        const char* rule;
        const char* description;
    };
    const Row rows[] = {
        {"{'payload': 'a', 'proxy': 'DIRECT', 'size': -1}", "rules[1].type: key not found"},
        {"{'type': 'Match', 'size': null}", "rules[1].size: expected an integer, found null"},
        {"{'type': 'Match', 'size': 1.5}", "rules[1].size: expected an integer, found the number 1.5"},
        {"{'type': 'Match', 'payload': 3, 'size': 1}",
         "rules[1].payload: expected a string, found the number 3"},
        {"{'type': 'Match', 'proxy': true, 'size': 1}", "rules[1].proxy: expected a string, found true"},
        {"'Match'", "rules[1]: expected an object, found the string \"Match\""},
    };
    for (const auto& row : rows) {
        // A valid rule is placed first, so the bad one sits at index 1 and the expected paths
        // prove that the real position is reported. With the size 1.5 row the list holds a good
        // rule and then that row, and the error reads rules[1].size.
        const QByteArray body =
            jsonText("{'rules': [{'type': 'Match', 'size': -1}, ") + jsonText(row.rule) + "]}";
        const auto response = ClashRuleResponse::fromJson(body);
        ASSERT_FALSE(response) << row.rule;
        EXPECT_EQ(response.error().description(), QString::fromUtf8(row.description));
    }
    // Null counts as no list, but an object in place of the array is an error.
    EXPECT_FALSE(ClashRuleResponse::fromJson("{\"rules\": {}}"));
}

TEST(ClashRule, OptionalTextsAreLeftOutWhenEncoding)
{
    const auto rule = ClashRule::decode(jsonValue("{'type': 'Match', 'size': -1}"));
    ASSERT_TRUE(rule);
    EXPECT_FALSE((*rule)->payload);
    EXPECT_FALSE((*rule)->proxy);
    // QJsonObject returns its keys sorted, hence size before type. Neither payload nor proxy may
    // appear, not even as null.
    EXPECT_EQ((*rule)->toJson().keys(), QStringList({"size", "type"}));

    const auto full =
        ClashRule::decode(jsonValue("{'type': 'GeoIP', 'payload': 'CN', 'proxy': 'DIRECT', 'size': 9}"));
    ASSERT_TRUE(full);
    EXPECT_EQ((*full)->toJson(),
              jsonValue("{'type': 'GeoIP', 'payload': 'CN', 'proxy': 'DIRECT', 'size': 9}").toObject());
}

TEST(ClashRuleProviderResp, DecodesTheCoresAnswer)
{
    const auto resp = ClashRuleProviderResp::fromJson(coreFixture(QStringLiteral("providers-rules.json")));
    ASSERT_TRUE(resp) << resp.error().description().toStdString();
    const auto& all = (*resp)->allProviders;
    EXPECT_EQ(all.keys(), QStringList({"inline-set", "private", "reject"}));
    const auto reject = all.value(QStringLiteral("reject"));
    EXPECT_EQ(reject->name, QStringLiteral("reject"));
    EXPECT_EQ(reject->ruleCount, 128);
    EXPECT_EQ(reject->behavior, QStringLiteral("Domain"));
    EXPECT_EQ(reject->type, QStringLiteral("Rule"));
    EXPECT_EQ(reject->vehicleType, ClashProviderVehicleType::HTTP);
    // The last QTime argument is milliseconds, so the half second must survive decoding.
    EXPECT_EQ(reject->updatedAt, QDateTime(QDate(2025, 2, 21), QTime(5, 0, 0, 500), Qt::UTC));
    EXPECT_EQ(all.value(QStringLiteral("inline-set"))->vehicleType, ClashProviderVehicleType::Inline);
}

// An unusable update time does not fail the answer, unlike the other wrong values tested here. The
// provider concerned gets the epoch and its neighbours keep their own times.
TEST(ClashRuleProviderResp, BadUpdateTimesFallBackToTheEpochAlone)
{
    const auto epoch = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    // In order: key absent, null, empty text, a date text in another format, and a bare number,
    // which is not taken as a time either.
    const QJsonValue updates[] = {QJsonValue::Undefined, QJsonValue::Null, QString(),
                                  QStringLiteral("Fri, 21 Feb 2025 13:06:01 GMT"), 1740114000};
    for (const auto& update : updates) {
        QJsonObject answer = coreFixtureObject(QStringLiteral("providers-rules.json"));
        QJsonObject providers = answer.value(QStringLiteral("providers")).toObject();
        QJsonObject reject = providers.value(QStringLiteral("reject")).toObject();
        if (update.isUndefined())
            reject.remove(QStringLiteral("updatedAt"));
        else
            reject.insert(QStringLiteral("updatedAt"), update);
        // value and toObject return copies, so each changed object has to be put back into its
        // parent, innermost first, or decode would see the unchanged fixture.
        providers.insert(QStringLiteral("reject"), reject);
        answer.insert(QStringLiteral("providers"), providers);

        const auto resp = ClashRuleProviderResp::decode(answer);
        ASSERT_TRUE(resp);
        EXPECT_EQ((*resp)->allProviders.value(QStringLiteral("reject"))->updatedAt, epoch);
        EXPECT_EQ((*resp)->allProviders.value(QStringLiteral("private"))->updatedAt,
                  QDateTime(QDate(2025, 2, 20), QTime(8, 0), Qt::UTC));
    }
}

TEST(ClashRuleProviderResp, VehicleTypesIgnoreCaseButMustBeTexts)
{
    const auto lower = ClashRuleProviderResp::fromJson(
        jsonText("{'providers': {'x': {'name': 'x', 'ruleCount': 1, 'behavior': 'Domain', 'type': 'Rule', "
                 "'vehicleType': 'http'}}}"));
    ASSERT_TRUE(lower);
    EXPECT_EQ((*lower)->allProviders.value(QStringLiteral("x"))->vehicleType, ClashProviderVehicleType::HTTP);

    // Provider a is valid and x is not, so the path in the error must name x. Matching without
    // regard to case does not extend to converting a number.
    const auto number = ClashRuleProviderResp::fromJson(jsonText(
        "{'providers': {"
        "'a': {'name': 'a', 'ruleCount': 1, 'behavior': 'Domain', 'type': 'Rule', 'vehicleType': 'HTTP'},"
        "'x': {'name': 'x', 'ruleCount': 1, 'behavior': 'Domain', 'type': 'Rule', 'vehicleType': 1}}}"));
    ASSERT_FALSE(number);
    EXPECT_EQ(number.error().description(),
              QStringLiteral("providers.x.vehicleType: expected a string, found the number 1"));

    // Each key is removed in turn from an otherwise complete provider, and each removal must fail
    // the answer. The provider has no updatedAt, which is not among the required keys.
    for (const char* key : {"name", "ruleCount", "behavior", "type", "vehicleType"}) {
        QJsonObject provider =
            jsonValue(
                "{'name': 'a', 'ruleCount': 1, 'behavior': 'Domain', 'type': 'Rule', 'vehicleType': 'File'}")
                .toObject();
        provider.remove(QLatin1StringView(key));
        EXPECT_FALSE(ClashRuleProviderResp::decode(QJsonObject{{"providers", QJsonObject{{"a", provider}}}}))
            << key;
    }
}

TEST(ClashRuleProviderResp, MapKeysNeedNotBeTheProvidersNames)
{
    const auto resp = ClashRuleProviderResp::fromJson(
        jsonText("{'providers': {'key': {'name': 'other', 'ruleCount': 3, 'behavior': 'IPCIDR', 'type': "
                 "'Rule', 'vehicleType': 'File'}}}"));
    ASSERT_TRUE(resp);
    EXPECT_EQ((*resp)->allProviders.value(QStringLiteral("key"))->name, QStringLiteral("other"));
    // The providers key is required, whereas a rules answer without its list still decodes.
    EXPECT_FALSE(ClashRuleProviderResp::fromJson("{}"));
    // Decoding the encoded form and encoding it once more must give the same JSON, so nothing that
    // toJson writes is lost or changed on the way back.
    const auto again = ClashRuleProviderResp::decode((*resp)->toJson());
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)->toJson(), (*resp)->toJson());
}
