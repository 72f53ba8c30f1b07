/*
 * Checks the core's answer about proxy providers, from decoding to encoding. Some keys are
 * required, and one bad provider then fails the whole answer with a path to the key; others fall
 * back to a default or are left empty. From the decoded map, providers() gives the part without
 * the Compatible ones. The tests take the "subscription" provider of the fixture, change a member
 * and decode it alone or within the full answer.
 */
#include "models/ClashProviderResp.h"

#include "models/ClashProxy.h"
#include "ModelsTestSupport.h"

#include <QJsonArray>

using namespace fw;
using namespace fw::test;

namespace {

// A name or key that is not there gives an empty object instead of an error, since toObject() does
// so for an undefined value.
QJsonObject fixtureProvider(const char* name)
{
    return coreFixtureObject(QStringLiteral("providers-proxies.json"))
        .value(QStringLiteral("providers"))
        .toObject()
        .value(QLatin1StringView(name))
        .toObject();
}

// The "subscription" provider with one member replaced (or removed when `value` is undefined).
JsonResult<std::shared_ptr<ClashProvider>> decodeChanged(const char* key, const QJsonValue& value)
{
    // A copy of the fixture's object, so a change does not carry over to the next row.
    QJsonObject provider = fixtureProvider("subscription");
    if (value.isUndefined())
        provider.remove(QLatin1StringView(key));
    else
        provider.insert(QLatin1StringView(key), value);
    return ClashProvider::decode(provider);
}

} // namespace

TEST(ClashProviderResp, DecodesTheCoresAnswer)
{
    const auto resp = ClashProviderResp::fromJson(coreFixture(QStringLiteral("providers-proxies.json")));
    ASSERT_TRUE(resp) << resp.error().description().toStdString();
    const auto& all = (*resp)->allProviders();
    EXPECT_EQ(all.keys(), QStringList({"default", "local", "subscription"}));
    // Compatible providers are the core's own lists; only the others count as providers.
    EXPECT_EQ((*resp)->providers().keys(), QStringList({"local", "subscription"}));
    // The same address on both calls: the filtered map is kept in the answer and not built anew
    // for a caller, so references to it stay good while the answer lives.
    EXPECT_EQ(&(*resp)->providers(), &(*resp)->providers());

    const auto sub = all.value(QStringLiteral("subscription"));
    EXPECT_EQ(sub->name, QStringLiteral("subscription"));
    EXPECT_EQ(sub->type, ClashProvider::ProviderType::Proxy);
    EXPECT_EQ(sub->vehicleType, ClashProviderVehicleType::HTTP);
    EXPECT_EQ(sub->updatedAt, QDateTime(QDate(2025, 2, 21), QTime(5, 0, 0, 123), Qt::UTC));
    ASSERT_TRUE(sub->subscriptionInfo);
    EXPECT_EQ(sub->subscriptionInfo->upload, 1073741824);
    // 20 GiB, which does not fit in 32 bits, so the counters must be 64 bits wide.
    EXPECT_EQ(sub->subscriptionInfo->download, 21474836480);
    EXPECT_EQ(sub->subscriptionInfo->total, 107374182400);
    EXPECT_EQ(sub->subscriptionInfo->expire, 1767196800);
    ASSERT_EQ(sub->proxies.size(), 2);
    EXPECT_EQ(sub->proxies[0]->name, QStringLiteral("Sub HK 01"));

    // A provider may come without subscription data and with no proxies at all.
    const auto local = all.value(QStringLiteral("local"));
    EXPECT_FALSE(local->subscriptionInfo);
    EXPECT_TRUE(local->proxies.isEmpty());
    EXPECT_EQ(all.value(QStringLiteral("default"))->vehicleType, ClashProviderVehicleType::Compatible);
}

TEST(ClashProviderResp, FallbacksNeverFailAProvider)
{
    struct Row
    {
        const char* key;
        QJsonValue value;
        std::function<void(const ClashProvider&)> check;
    };
    // The time given to a provider whose updatedAt is missing or can't be read.
    const auto epoch = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    // The type must match in case, so "proxy" is Unknown, while vehicleType ignores case and
    // "hTtP" is HTTP. The subscription data is all or nothing: without Expire, or with a text in
    // its place, the three good numbers go as well. A number is no updatedAt, even if it could be
    // a time.
    const Row rows[] = {
        {"type", QStringLiteral("proxy"),
         [](auto& p) { EXPECT_EQ(p.type, ClashProvider::ProviderType::Unknown); }},
        {"type", QJsonValue::Undefined,
         [](auto& p) { EXPECT_EQ(p.type, ClashProvider::ProviderType::Unknown); }},
        {"type", 5, [](auto& p) { EXPECT_EQ(p.type, ClashProvider::ProviderType::Unknown); }},
        {"type", QStringLiteral("String"),
         [](auto& p) { EXPECT_EQ(p.type, ClashProvider::ProviderType::String); }},
        {"updatedAt", QJsonValue::Undefined, [&](auto& p) { EXPECT_EQ(p.updatedAt, epoch); }},
        {"updatedAt", QJsonValue::Null, [&](auto& p) { EXPECT_EQ(p.updatedAt, epoch); }},
        {"updatedAt", QStringLiteral("yesterday"), [&](auto& p) { EXPECT_EQ(p.updatedAt, epoch); }},
        {"updatedAt", 1740114000, [&](auto& p) { EXPECT_EQ(p.updatedAt, epoch); }},
        {"subscriptionInfo", QJsonObject{{"Upload", 1}, {"Download", 2}, {"Total", 3}},
         [](auto& p) { EXPECT_FALSE(p.subscriptionInfo); }},
        {"subscriptionInfo", QJsonObject{{"Upload", 1}, {"Download", 2}, {"Total", 3}, {"Expire", "never"}},
         [](auto& p) { EXPECT_FALSE(p.subscriptionInfo); }},
        {"subscriptionInfo", QJsonValue::Null, [](auto& p) { EXPECT_FALSE(p.subscriptionInfo); }},
        {"subscriptionInfo", QJsonValue::Undefined, [](auto& p) { EXPECT_FALSE(p.subscriptionInfo); }},
        {"vehicleType", QStringLiteral("http"),
         [](auto& p) { EXPECT_EQ(p.vehicleType, ClashProviderVehicleType::HTTP); }},
        {"vehicleType", QStringLiteral("hTtP"),
         [](auto& p) { EXPECT_EQ(p.vehicleType, ClashProviderVehicleType::HTTP); }},
        {"vehicleType", QStringLiteral("compatible"),
         [](auto& p) { EXPECT_EQ(p.vehicleType, ClashProviderVehicleType::Compatible); }},
        {"vehicleType", QStringLiteral("Satellite"),
         [](auto& p) { EXPECT_EQ(p.vehicleType, ClashProviderVehicleType::Unknown); }},
    };
    for (const auto& row : rows) {
        // The checks run inside the lambdas of the table, so without this trace a failure would
        // not tell which key was changed.
        SCOPED_TRACE(row.key);
        const auto provider = decodeChanged(row.key, row.value);
        ASSERT_TRUE(provider) << provider.error().description().toStdString();
        row.check(**provider);
    }
}

TEST(ClashProviderResp, AnUnknownVehicleTypeStaysAProvider)
{
    // These providers also lack type, updatedAt and subscriptionInfo, which is allowed. Since case
    // is ignored, "COMPATIBLE" keeps b out of providers(), while the unknown "Satellite" becomes
    // Unknown and a stays in.
    const auto resp = ClashProviderResp::fromJson(
        jsonText("{'providers': {"
                 " 'a': {'name': 'a', 'proxies': [], 'vehicleType': 'Satellite'},"
                 " 'b': {'name': 'b', 'proxies': [], 'vehicleType': 'COMPATIBLE'},"
                 " 'c': {'name': 'c', 'proxies': [], 'vehicleType': 'file'}}}"));
    ASSERT_TRUE(resp) << resp.error().description().toStdString();
    EXPECT_EQ((*resp)->allProviders().size(), 3);
    EXPECT_EQ((*resp)->providers().keys(), QStringList({"a", "c"}));
    EXPECT_EQ((*resp)->providers().value(QStringLiteral("a"))->vehicleType,
              ClashProviderVehicleType::Unknown);
}

TEST(ClashProviderResp, RequiredKeysFailTheWholeAnswer)
{
    struct Row
    {
        const char* key;
        QJsonValue value;
        const char* description;
    };
    QJsonObject badProxy =
        fixtureProvider("subscription").value(QStringLiteral("proxies")).toArray().at(0).toObject();
    // One missing key in a proxy is enough to fail its provider, and with it the answer.
    badProxy.remove(QStringLiteral("tfo"));
    // For vehicleType the kind of value matters: an unknown text is accepted, but a number or a
    // missing key is an error.
    const Row rows[] = {
        {"name", QJsonValue::Undefined, "providers.subscription.name: key not found"},
        {"proxies", QJsonValue::Null, "providers.subscription.proxies: expected an array, found null"},
        {"vehicleType", 1, "providers.subscription.vehicleType: expected a string, found the number 1"},
        {"vehicleType", QJsonValue::Undefined, "providers.subscription.vehicleType: key not found"},
        {"proxies", QJsonArray{badProxy}, "providers.subscription.proxies[0].tfo: key not found"},
    };
    for (const auto& row : rows) {
        // Read anew for each row, so that the row differs from the valid answer in one member
        // only.
        QJsonObject answer = coreFixtureObject(QStringLiteral("providers-proxies.json"));
        QJsonObject providers = answer.value(QStringLiteral("providers")).toObject();
        QJsonObject provider = providers.value(QStringLiteral("subscription")).toObject();
        if (row.value.isUndefined())
            provider.remove(QLatin1StringView(row.key));
        else
            provider.insert(QLatin1StringView(row.key), row.value);
        // The provider and the map were taken out as copies, so both must be put back for the
        // change to reach the answer.
        providers.insert(QStringLiteral("subscription"), provider);
        answer.insert(QStringLiteral("providers"), providers);
        const auto resp = ClashProviderResp::decode(answer);
        ASSERT_FALSE(resp) << row.key;
        EXPECT_EQ(resp.error().description(), QString::fromUtf8(row.description));
    }
}

TEST(ClashProviderResp, AnUnreadableHistoryEntryDoesNotCostTheAnswer)
{
    QJsonObject answer = coreFixtureObject(QStringLiteral("providers-proxies.json"));
    QJsonObject providers = answer.value(QStringLiteral("providers")).toObject();
    QJsonObject provider = providers.value(QStringLiteral("subscription")).toObject();
    QJsonArray proxies = provider.value(QStringLiteral("proxies")).toArray();
    QJsonObject first = proxies.at(0).toObject();
    // The first time is not in the ISO form and its entry is dropped. The second one moves up,
    // which is why index 0 has the delay 90.
    first.insert(QStringLiteral("history"),
                 QJsonArray{QJsonObject{{"time", "21/02/2025 13:06"}, {"delay", 80}},
                            QJsonObject{{"time", "2025-02-21T13:06:01.5+08:00"}, {"delay", 90}}});
    proxies.replace(0, first);
    provider.insert(QStringLiteral("proxies"), proxies);
    providers.insert(QStringLiteral("subscription"), provider);
    answer.insert(QStringLiteral("providers"), providers);

    const auto resp = ClashProviderResp::decode(answer);
    ASSERT_TRUE(resp) << resp.error().description().toStdString();
    // value() returns a temporary pointer, but the reference stays good because resp still owns
    // the provider and its proxies.
    const auto& history = (*resp)->allProviders().value(QStringLiteral("subscription"))->proxies[0]->history;
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].delay, 90);
}

TEST(ClashProviderResp, EmptyAndMissingProviders)
{
    // An empty object is a valid answer without providers. A missing key, an array or null in its
    // place is an error, as the loop below shows.
    const auto empty = ClashProviderResp::fromJson("{\"providers\": {}}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE((*empty)->allProviders().isEmpty());
    EXPECT_TRUE((*empty)->providers().isEmpty());
    EXPECT_TRUE(ClashProviderResp::empty()->providers().isEmpty());

    for (const char* body : {"{}", "{\"providers\": []}", "{\"providers\": null}", "[]", "nonsense"})
        EXPECT_FALSE(ClashProviderResp::fromJson(body)) << body;
}

TEST(ClashProviderVehicleType, ExactCreationAndRawTexts)
{
    // Creation from a raw text is exact, so "http" gives nothing here although decoding a provider
    // accepts it.
    EXPECT_EQ(clashProviderVehicleTypeFromRaw(u"HTTP"), ClashProviderVehicleType::HTTP);
    EXPECT_EQ(clashProviderVehicleTypeFromRaw(u"Inline"), ClashProviderVehicleType::Inline);
    EXPECT_FALSE(clashProviderVehicleTypeFromRaw(u"http"));
    EXPECT_EQ(toRaw(ClashProviderVehicleType::Compatible), QStringLiteral("Compatible"));
    EXPECT_EQ(providerTypeFromRaw(u"Proxy"), ClashProvider::ProviderType::Proxy);
    EXPECT_FALSE(providerTypeFromRaw(u"proxy"));
}

TEST(ClashProviderResp, EncodingOmitsMissingSubscriptionInfo)
{
    const auto resp =
        ClashProviderResp::fromJson(coreFixture(QStringLiteral("providers-proxies.json"))).take();
    const QJsonObject json = resp->toJson().value(QStringLiteral("providers")).toObject();
    // Missing subscription data leaves the key out; it is not written as null.
    EXPECT_FALSE(json.value(QStringLiteral("local")).toObject().contains(QStringLiteral("subscriptionInfo")));
    // Q_INT64_C gives the two large numbers the type that QJsonValue has a constructor for. A
    // plain literal of that size can be a long, for which the choice of constructor is ambiguous.
    EXPECT_EQ(json.value(QStringLiteral("subscription")).toObject().value(QStringLiteral("subscriptionInfo")),
              QJsonValue(QJsonObject{{"Upload", 1073741824},
                                     {"Download", Q_INT64_C(21474836480)},
                                     {"Total", Q_INT64_C(107374182400)},
                                     {"Expire", 1767196800}}));
    // Decoding what was encoded and encoding it again must give the same JSON, so nothing that is
    // written gets lost in reading.
    const auto again = ClashProviderResp::decode(resp->toJson());
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)->toJson(), resp->toJson());
}
