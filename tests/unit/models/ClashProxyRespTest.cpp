/*
 * Checks the core's answer about proxies: its records, the order of the groups, and the merging of
 * the providers' answer. Unlike the providers' answer, this one does not fail: a bad entry is
 * dropped and an unusable body gives an empty record. The order of calls is to build the answer,
 * take proxiesById(), decode the providers with it so that known nodes are decoded once, and then
 * call attachProviders. Records point back to their answer or provider through weak pointers, so
 * ownership runs one way, from the answer down.
 */
#include "models/ClashProxyResp.h"

#include "models/ClashProviderResp.h"
#include "ModelsTestSupport.h"

#include <functional>
#include <QJsonArray>
#include <QJsonDocument>
#include <thread>

using namespace fw;
using namespace fw::test;

namespace {

// Keeps the list order and repeated names, which the tests on order and on merged duplicates
// depend on.
QStringList names(const ClashProxyResp::ProxyList& proxies)
{
    QStringList list;
    for (const auto& proxy : proxies)
        list.append(proxy->name);
    return list;
}

// Gives a new answer on each call, so a test may attach providers without touching another's
// records.
std::shared_ptr<ClashProxyResp> fixtureResp()
{
    return ClashProxyResp::fromData(coreFixture(QStringLiteral("proxies.json")));
}

} // namespace

TEST(ClashProxyType, LenientDecodingIgnoresCaseAndCreationDoesNot)
{
    struct Row
    {
        const char* text;
        ClashProxyType decoded;
        std::optional<ClashProxyType> created;
    };
    // Decoding ignores case and turns an unnamed kind into unknown, while creation wants the exact
    // text. "WireGuard" thus decodes, but only "Wireguard" creates. The text "Unknown" is itself a
    // raw text and creates the unknown case.
    const Row rows[] = {
        {"Selector", ClashProxyType::select, ClashProxyType::select},
        {"selector", ClashProxyType::select, std::nullopt},
        {"SELECTOR", ClashProxyType::select, std::nullopt},
        {"Wireguard", ClashProxyType::wireguard, ClashProxyType::wireguard},
        {"WireGuard", ClashProxyType::wireguard, std::nullopt},
        {"SSH", ClashProxyType::ssh, ClashProxyType::ssh},
        {"ssh", ClashProxyType::ssh, std::nullopt},
        {"Ssh", ClashProxyType::ssh, std::nullopt},
        {"mieru", ClashProxyType::mieru, ClashProxyType::mieru},
        {"Mieru", ClashProxyType::mieru, std::nullopt},
        {"URLTest", ClashProxyType::urltest, ClashProxyType::urltest},
        {"Hysteria2", ClashProxyType::hysteria2, ClashProxyType::hysteria2},
        {"Unknown", ClashProxyType::unknown, ClashProxyType::unknown},
        // Kinds of today's core that the table does not name.
        {"RejectDrop", ClashProxyType::unknown, std::nullopt},
        {"Compatible", ClashProxyType::unknown, std::nullopt},
        {"Dns", ClashProxyType::unknown, std::nullopt},
        {"AnyTLS", ClashProxyType::unknown, std::nullopt},
        {"", ClashProxyType::unknown, std::nullopt},
    };
    for (const auto& row : rows) {
        const QString text = QString::fromLatin1(row.text);
        // Dereferenced without a check, as a text decodes in every row here, if only to unknown.
        EXPECT_EQ(*decodeClashProxyType(QJsonValue(text)), row.decoded) << row.text;
        EXPECT_EQ(clashProxyTypeFromRaw(text), row.created) << row.text;
    }
    // A value that is no text is an error and does not become unknown.
    EXPECT_FALSE(decodeClashProxyType(QJsonValue(3)));
}

TEST(ClashProxyType, AllCasesInOrderWithTheirRawTexts)
{
    // The position counts as well as the text: the list is compared as a whole with the order of
    // kAllClashProxyTypes.
    const QStringList expected = {
        "URLTest",   "Fallback", "LoadBalance", "Selector", "Direct", "Reject", "Shadowsocks", "ShadowsocksR",
        "Socks5",    "Http",     "Vmess",       "Snell",    "Trojan", "Relay",  "Vless",       "Hysteria",
        "Wireguard", "Tuic",     "Hysteria2",   "SSH",      "mieru",  "Pass",   "Unknown"};
    QStringList raw;
    for (auto type : kAllClashProxyTypes)
        raw.append(toRaw(type));
    EXPECT_EQ(raw, expected);
    QStringList groups;
    for (auto type : kAllClashProxyTypes) {
        if (isProxyGroup(type))
            groups.append(toRaw(type));
    }
    // Relay is a group too, although it stands apart from the first four kinds.
    EXPECT_EQ(groups, QStringList({"URLTest", "Fallback", "LoadBalance", "Selector", "Relay"}));
}

TEST(ClashProxyResp, DecodesTheCoresAnswer)
{
    const auto resp = fixtureResp();
    // List and map have the same size, so no name occurs twice before providers are attached.
    EXPECT_EQ(resp->proxies().size(), 18);
    EXPECT_EQ(resp->proxiesMap().size(), 18);

    const auto hk = resp->proxiesMap().value(QStringLiteral("HK 01"));
    ASSERT_TRUE(hk);
    EXPECT_EQ(hk->type, ClashProxyType::shadowsocks);
    EXPECT_EQ(hk->id, QStringLiteral("6c1f3a52-0d0c-4c1e-9f5b-7f0f5c1a9b01"));
    EXPECT_TRUE(hk->udp);
    EXPECT_FALSE(hk->xudp);
    EXPECT_EQ(hk->alive, true);
    EXPECT_FALSE(hk->all);
    EXPECT_FALSE(hk->now);
    ASSERT_EQ(hk->history.size(), 3);
    EXPECT_EQ(hk->history[0].time, QDateTime(QDate(2025, 2, 21), QTime(5, 6, 1, 123), Qt::UTC));
    EXPECT_EQ(hk->history[0].delay, 120);
    // A delay of 0 is a valid entry and stays in the history.
    EXPECT_EQ(hk->history[1].delay, 0);
    EXPECT_FALSE(hk->history[0].meanDelay);
    // Decoding ties a record to its answer; the provider reference stays empty until providers are
    // attached.
    EXPECT_EQ(hk->enclosingResp.lock(), resp);
    EXPECT_FALSE(hk->enclosingProvider.lock());

    const auto proxy = resp->proxiesMap().value(QStringLiteral("Proxy"));
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->type, ClashProxyType::select);
    EXPECT_EQ(proxy->now, QStringLiteral("Auto"));
    // The comparison holds only if the key was sent, since an empty optional does not equal false.
    EXPECT_EQ(proxy->hidden, false);
    ASSERT_TRUE(proxy->all);
    EXPECT_EQ(proxy->all->first(), QStringLiteral("Auto"));

    // LoadBalance groups carry "all": null and no "now".
    const auto balance = resp->proxiesMap().value(QStringLiteral("Balance"));
    ASSERT_TRUE(balance);
    EXPECT_FALSE(balance->all);
    EXPECT_FALSE(balance->now);

    EXPECT_EQ(resp->proxiesMap().value(QStringLiteral("US 01"))->type, ClashProxyType::wireguard);
    // A kind that the table does not name still gives a record, just with the type unknown.
    EXPECT_EQ(resp->proxiesMap().value(QStringLiteral("REJECT-DROP"))->type, ClashProxyType::unknown);
    EXPECT_TRUE(resp->proxiesMap().contains(QStringLiteral("🇩🇪 DE 01 / fast")));
}

TEST(ClashProxyResp, GroupsFollowTheGlobalGroup)
{
    const auto resp = ClashProxyResp::fromData(coreFixture(QStringLiteral("proxies-global-order.json")));
    ASSERT_EQ(resp->proxies().size(), 5);
    // GLOBAL lists B, A, B, and a name listed twice keeps its later index: B is at 0 and then at
    // 2, A is at 1, so A sorts ahead of B.
    EXPECT_EQ(resp->proxiesSortMap().value(QStringLiteral("A")), 1);
    EXPECT_EQ(resp->proxiesSortMap().value(QStringLiteral("B")), 2);
    EXPECT_FALSE(resp->proxiesSortMap().contains(QStringLiteral("GLOBAL")));

    // GLOBAL and C are not listed (key -1) and keep their order in `proxies`; then A, then B.
    const QStringList groups = names(resp->proxyGroups());
    // Four of the five records are groups; the remaining one is left out.
    ASSERT_EQ(groups.size(), 4);
    const QStringList unlisted = groups.mid(0, 2);
    const QStringList proxyOrder = names(resp->proxies());
    // Both have the same key, so this holds only if sorting keeps equal entries in their order.
    EXPECT_LT(proxyOrder.indexOf(unlisted[0]), proxyOrder.indexOf(unlisted[1]));
    EXPECT_EQ(QSet<QString>(unlisted.begin(), unlisted.end()), QSet<QString>({"GLOBAL", "C"}));
    EXPECT_EQ(groups.mid(2), QStringList({"A", "B"}));
    // Computed once: the same object on every read.
    EXPECT_EQ(&resp->proxyGroups(), &resp->proxyGroups());
}

TEST(ClashProxyResp, GroupMembersShareTheTextsOfTheirRecordsNames)
{
    const auto resp = ClashProxyResp::fromData(coreFixture(QStringLiteral("proxies-global-order.json")));
    const auto global = resp->proxiesMap().value(QStringLiteral("GLOBAL"));
    ASSERT_TRUE(global && global->all);
    // B, A, B: every member the answer has a record of.
    ASSERT_EQ(global->all->size(), 3);
    for (const QString& member : *global->all) {
        const auto record = resp->proxiesMap().value(member);
        ASSERT_TRUE(record) << member.toStdString();
        // Compares the addresses of the characters, not the characters: both strings must share
        // one buffer. A member decoded as a text of its own would be equal and still fail here.
        EXPECT_EQ(member.constData(), record->name.constData()) << member.toStdString();
    }
}

TEST(ClashProxyResp, WithoutGlobalGroupsKeepTheirListOrder)
{
    QJsonObject answer = coreFixtureObject(QStringLiteral("proxies.json"));
    QJsonObject proxies = answer.value(QStringLiteral("proxies")).toObject();
    proxies.remove(QStringLiteral("GLOBAL"));
    answer.insert(QStringLiteral("proxies"), proxies);
    // Takes the parsed object directly, while fromData starts from the bytes.
    const auto resp = ClashProxyResp::fromAnswer(answer);
    // Without GLOBAL there are no positions, so the groups all rank alike and stay in list order.
    EXPECT_TRUE(resp->proxiesSortMap().isEmpty());
    QStringList expected;
    for (const auto& proxy : resp->proxies()) {
        if (isProxyGroup(proxy->type))
            expected.append(proxy->name);
    }
    EXPECT_EQ(names(resp->proxyGroups()), expected);
    // The fixture's six groups less GLOBAL.
    EXPECT_EQ(expected.size(), 5);
}

TEST(ClashProxyResp, TheFixtureOrdersByGlobal)
{
    EXPECT_EQ(names(fixtureResp()->proxyGroups()),
              QStringList({"GLOBAL", "Proxy", "Auto", "Fallback", "Balance", "Hidden"}));
}

TEST(ClashProxyResp, AnEntryThatDoesNotDecodeIsDroppedAlone)
{
    // B lacks xudp, D, E and F are not objects, G has a number as its type and H has null as its
    // history. A and C come through, although their neighbours do not.
    const auto resp = ClashProxyResp::fromData(jsonText(
        "{'proxies': {"
        " 'A': {'name': 'A', 'type': 'Direct', 'history': [], 'udp': true, 'xudp': false, 'tfo': false},"
        " 'B': {'name': 'B', 'type': 'Vmess', 'history': [], 'udp': true, 'tfo': false},"
        " 'C': {'name': 'C', 'type': 'Trojan', 'history': [], 'udp': true, 'xudp': false, 'tfo': false},"
        " 'D': [1, 2], 'E': 'text', 'F': null,"
        " 'G': {'name': 'G', 'type': 7, 'history': [], 'udp': true, 'xudp': false, 'tfo': false},"
        " 'H': {'name': 'H', 'type': 'Http', 'history': null, 'udp': true, 'xudp': false, 'tfo': false}}}"));
    EXPECT_EQ(names(resp->proxies()), QStringList({"A", "C"}));
    EXPECT_FALSE(resp->proxiesMap().contains(QStringLiteral("B")));
}

TEST(ClashProxyResp, OneBadHistoryEntryCostsOnlyThatEntry)
{
    // The dropped entries have an unreadable time, no delay, no time, or are no objects. The first
    // and the last stay and become 0 and 1. The key meanDelay is optional and is kept where it was
    // sent.
    const auto resp = ClashProxyResp::fromData(
        jsonText("{'proxies': {'A': {'name': 'A', 'type': 'Vless', 'udp': true, 'xudp': false, 'tfo': false, "
                 "'history': ["
                 " {'time': '2025-02-21T13:06:01.5+08:00', 'delay': 100},"
                 " {'time': 'not a date', 'delay': 200},"
                 " {'time': '2025-02-21T13:07:01Z'},"
                 " {'delay': 300}, 7, null,"
                 " {'time': '2025-02-21T13:08:01Z', 'delay': 400, 'meanDelay': 380}]}}}"));
    const auto a = resp->proxiesMap().value(QStringLiteral("A"));
    ASSERT_TRUE(a);
    ASSERT_EQ(a->history.size(), 2);
    EXPECT_EQ(a->history[0].delay, 100);
    EXPECT_EQ(a->history[1].delay, 400);
    EXPECT_EQ(a->history[1].meanDelay, 380);
}

TEST(ClashProxyResp, HostileBodiesGiveEmptyRecords)
{
    // These have no proxies object, break off in the middle, nest 5000 arrays, or hold a number
    // where a Boolean belongs. None may fail or crash; each gives an answer without proxies.
    const QByteArray bodies[] = {
        "",
        "null",
        "[]",
        "{}",
        "{\"proxies\": []}",
        "{\"proxies\": null}",
        "{\"proxies\": \"x\"}",
        "{\"proxies\": {\"A\": {\"name\": \"A\"",
        QByteArray(5000, '[') + QByteArray(5000, ']'),
        "{\"proxies\": {\"A\": {\"name\": \"A\", \"type\": \"Direct\", \"history\": [], \"udp\": 1e999}}}",
    };
    for (const auto& body : bodies) {
        const auto resp = ClashProxyResp::fromData(body);
        // The nested body is 10000 characters long, so a failure prints just its beginning.
        EXPECT_TRUE(resp->proxies().isEmpty()) << body.left(40).toStdString();
        EXPECT_TRUE(resp->proxyGroups().isEmpty());
    }
    // Having no body at all counts as an empty answer too.
    EXPECT_TRUE(ClashProxyResp::fromData(std::nullopt)->proxies().isEmpty());
}

TEST(ClashProxyResp, ProvidersAreMergedIn)
{
    const auto resp = fixtureResp();
    const auto providers = ClashProviderResp::fromJson(coreFixture(QStringLiteral("providers-proxies.json")));
    ASSERT_TRUE(providers) << providers.error().description().toStdString();
    // Both records are fetched before providers are attached, because attaching can put another
    // record under the same name in the map.
    const auto fromProxies = resp->proxiesMap().value(QStringLiteral("Sub HK 01"));
    const auto hkFromProxies = resp->proxiesMap().value(QStringLiteral("HK 01"));
    resp->attachProviders(*providers);

    EXPECT_EQ(resp->enclosingProviderResp(), *providers);
    // The HTTP provider's two proxies are appended; the Compatible "default" adds nothing.
    EXPECT_EQ(resp->proxies().size(), 20);
    // The list keeps the old record beside the provider's, hence two of the name, while the map
    // holds one record for it and that is the provider's.
    EXPECT_EQ(names(resp->proxies()).count(QStringLiteral("Sub HK 01")), 2);
    EXPECT_EQ(names(resp->proxies()).count(QStringLiteral("HK 01")), 1);

    const auto merged = resp->proxiesMap().value(QStringLiteral("Sub HK 01"));
    ASSERT_TRUE(merged);
    EXPECT_NE(merged, fromProxies);
    EXPECT_EQ(merged->enclosingProvider.lock(),
              (*providers)->allProviders().value(QStringLiteral("subscription")));
    // A merged record refers to its provider alone, a record from the proxies answer to that
    // answer alone.
    EXPECT_FALSE(merged->enclosingResp.lock());
    // The Compatible provider does not replace the map's record.
    EXPECT_EQ(resp->proxiesMap().value(QStringLiteral("HK 01")), hkFromProxies);

    const auto defaultProvider = (*providers)->allProviders().value(QStringLiteral("default"));
    // Its proxies get no reference to it either, since they are not merged.
    for (const auto& proxy : defaultProvider->proxies)
        EXPECT_FALSE(proxy->enclosingProvider.lock()) << proxy->name.toStdString();
}

TEST(ClashProxyResp, ProvidersOutliveTheirAnswerThroughTheMergedRecord)
{
    auto resp = fixtureResp();
    // A weak pointer watches the provider without keeping it alive.
    std::weak_ptr<ClashProvider> provider;
    {
        auto providers =
            ClashProviderResp::fromJson(coreFixture(QStringLiteral("providers-proxies.json"))).take();
        provider = providers->allProviders().value(QStringLiteral("subscription"));
        // After the move the proxies answer is what owns the providers once this block ends.
        resp->attachProviders(std::move(providers));
    }
    EXPECT_TRUE(provider.lock());
    EXPECT_EQ(resp->proxiesMap().value(QStringLiteral("Sub JP 01"))->enclosingProvider.lock(),
              provider.lock());

    // A proxy outliving its answer sees the back reference go empty instead of dangling.
    const auto hk = resp->proxiesMap().value(QStringLiteral("HK 01"));
    std::weak_ptr<ClashProxyResp> weakResp = resp;
    // Only hk is still held from outside. Were its reference to the answer a strong one, the
    // answer would live on and the two checks below would fail.
    resp.reset();
    EXPECT_FALSE(weakResp.lock());
    EXPECT_FALSE(hk->enclosingResp.lock());
}

TEST(ClashProxy, EncodingLeavesOutMissingOptionals)
{
    const auto proxy = ClashProxy::decode(jsonValue(
        "{'name': 'A', 'type': 'wireguard', 'history': [{'time': '2025-02-21T05:06:01.5Z', 'delay': 9}],"
        " 'udp': true, 'xudp': false, 'tfo': true}"));
    ASSERT_TRUE(proxy);
    const QJsonObject json = (*proxy)->toJson();
    // QJsonObject gives its keys in sorted order. The optional keys id, alive, all, now and hidden
    // were not sent, so they are not written.
    EXPECT_EQ(json.keys(), QStringList({"history", "name", "tfo", "type", "udp", "xudp"}));
    // Encoding writes the raw text of the type, not the spelling that was read.
    EXPECT_EQ(json.value(QStringLiteral("type")).toString(), QStringLiteral("Wireguard"));
    const auto again = ClashProxy::decode(json);
    ASSERT_TRUE(again);
    // The half second survives being written and read again.
    EXPECT_EQ((*again)->history[0].time, (*proxy)->history[0].time);
    EXPECT_EQ((*again)->toJson(), json);

    const auto group = fixtureResp()->proxiesMap().value(QStringLiteral("Proxy"));
    const QJsonObject groupJson = group->toJson();
    // This group has each of these optionals, so each is written, even hidden, which is false.
    for (const char* key : {"all", "now", "id", "alive", "hidden"})
        EXPECT_TRUE(groupJson.contains(QLatin1StringView(key))) << key;
    EXPECT_EQ(groupJson.value(QStringLiteral("all")).toArray().size(), 9);
}

TEST(ClashProxyResp, BuiltOnAWorkerAndReadFromSeveralThreads)
{
    std::shared_ptr<ClashProxyResp> resp;
    std::thread builder([&] {
        resp = fixtureResp();
        resp->attachProviders(
            ClashProviderResp::fromJson(coreFixture(QStringLiteral("providers-proxies.json"))).take());
    });
    // Joining makes what the builder wrote visible here and to the readers started later; without
    // it they could see a half-built answer.
    builder.join();

    const ClashProxyResp::ProxyList* seen[4] = {};
    std::vector<std::thread> readers;
    // The lambda refers to the array element itself, which outlives the loop, and each thread
    // writes to its own element, so the slots need no lock.
    for (auto& slot : seen)
        readers.emplace_back([&resp, &slot] { slot = &resp->proxyGroups(); });
    for (auto& reader : readers)
        reader.join();
    for (const auto* groups : seen)
        EXPECT_EQ(groups, &resp->proxyGroups());
    // The two attached proxies are no groups, so the number is that of the fixture.
    EXPECT_EQ(resp->proxyGroups().size(), 6);
}

TEST(ClashProxyResp, AProvidersNodeListedInProxiesIsDecodedOnce)
{
    // A null id leaves the key out, an empty one is written as an empty text; both cases are
    // needed, since neither may be used to recognize a node.
    const auto node = [](const char* name, const char* id, int delay) {
        QJsonObject object{{"name", name},
                           {"type", "Vmess"},
                           {"udp", true},
                           {"xudp", false},
                           {"tfo", false},
                           {"alive", true},
                           {"history", QJsonArray{QJsonObject{{"time", "2025-02-21T13:06:01.123456789+08:00"},
                                                              {"delay", delay}}}}};
        if (id)
            object.insert("id", id);
        return object;
    };
    QJsonObject proxies;
    for (const QJsonObject& entry : {node("same", "id-1", 100), node("other id", "id-2", 100),
                                     node("no id", nullptr, 100), node("empty id", "", 100)})
        proxies.insert(entry.value("name").toString(), entry);
    // The delay of 250 marks records decoded from this list. Only "same" has the name and id it
    // has in the proxies answer; "other id" has the name but another id.
    const QJsonArray listed{node("same", "id-1", 100), node("other id", "id-9", 250),
                            node("no id", nullptr, 250), node("empty id", "", 250),
                            node("only here", "id-5", 250)};
    const QJsonObject providers{
        {"providers",
         QJsonObject{{"sub", QJsonObject{{"name", "sub"}, {"vehicleType", "HTTP"}, {"proxies", listed}}}}}};

    const auto resp = ClashProxyResp::fromAnswer(QJsonObject{{"proxies", proxies}});
    // Passed by address below, so the map must live until decoding is over.
    const ClashProxy::Known byId = resp->proxiesById();
    const auto decoded = ClashProviderResp::decode(providers, &byId);
    ASSERT_TRUE(decoded) << decoded.error().description().toStdString();
    // A copy of the map taken before attaching, which replaces the records under these names.
    const auto known = resp->proxiesMap();
    resp->attachProviders(*decoded);

    struct Row
    {
        const char* name;
        bool shared;
        qint64 delay;
    };
    const Row rows[] = {
        // The same node of the core: a copy of the record decoded from /proxies, its texts shared.
        {"same", true, 100},
        // Another node of the same name, or one the core gave no id: decoded from the provider's list.
        {"other id", false, 250},
        {"no id", false, 250},
        {"empty id", false, 250},
        {"only here", false, 250},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto record = resp->proxiesMap().value(QLatin1StringView(row.name));
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->enclosingProvider.lock());
        EXPECT_FALSE(record->enclosingResp.lock());
        ASSERT_EQ(record->history.size(), 1);
        EXPECT_EQ(record->history[0].delay, row.delay);
        const auto fromProxies = known.value(QLatin1StringView(row.name));
        // The node "only here" has no record in the proxies answer to compare with.
        if (!fromProxies)
            continue;
        // Even a shared node is a record of its own, because its back references differ from those
        // of the original: provider here, answer there.
        EXPECT_NE(record, fromProxies);
        EXPECT_EQ(fromProxies->enclosingResp.lock(), resp);
        // The same buffer means the name was taken over from the known record and not decoded
        // again.
        EXPECT_EQ(record->name.constData() == fromProxies->name.constData(), row.shared);
    }
}

TEST(ClashProxyResp, ACompatibleProvidersKnownNodesAreTheRecordsOfProxiesThemselves)
{
    const auto node = [](const char* name, const char* id) {
        QJsonObject object{{"name", name},  {"type", "Vmess"}, {"udp", true},
                           {"xudp", false}, {"tfo", false},    {"history", QJsonArray()}};
        if (id)
            object.insert("id", id);
        return object;
    };
    const QJsonObject proxies{{"A", node("A", "id-a")}, {"B", node("B", "id-b")}};
    // B comes without its id, so it can't be matched with the known B although the names agree.
    const QJsonArray listed{node("A", "id-a"), node("B", nullptr)};
    // Both providers list the same nodes, so a difference in their records comes from the vehicle
    // type.
    const QJsonObject providers{
        {"providers",
         QJsonObject{{"default",
                      QJsonObject{{"name", "default"}, {"vehicleType", "Compatible"}, {"proxies", listed}}},
                     {"sub", QJsonObject{{"name", "sub"}, {"vehicleType", "HTTP"}, {"proxies", listed}}}}}};

    // Both ways of reading the providers' answer: in place from its text, and as a parsed document.
    const std::function<JsonResult<std::shared_ptr<ClashProviderResp>>(const ClashProxy::Known*)> ways[] = {
        [&](const ClashProxy::Known* known) {
            // The compact text is what fromJson reads itself, so both ways must come to the same
            // records.
            return ClashProviderResp::fromJson(QJsonDocument(providers).toJson(QJsonDocument::Compact),
                                               known);
        },
        [&](const ClashProxy::Known* known) { return ClashProviderResp::decode(providers, known); },
    };
    for (const auto& read : ways) {
        // A new answer for each way, as attaching providers changes it.
        const auto resp = ClashProxyResp::fromAnswer(QJsonObject{{"proxies", proxies}});
        // Held from before attaching, when the map still has the original records.
        const auto a = resp->proxiesMap().value(QStringLiteral("A"));
        const auto b = resp->proxiesMap().value(QStringLiteral("B"));
        const ClashProxy::Known byId = resp->proxiesById();
        const auto answer = read(&byId);
        ASSERT_TRUE(answer) << answer.error().description().toStdString();
        resp->attachProviders(*answer);

        // The Compatible list holds the record of A itself, and a record of its own for the node
        // without an id; the merged provider's node is a copy with its own back references.
        const auto compatible = (*answer)->allProviders().value(QStringLiteral("default"))->proxies;
        ASSERT_EQ(compatible.size(), 2);
        EXPECT_EQ(compatible[0], a);
        EXPECT_NE(compatible[1], b);
        const auto merged = (*answer)->allProviders().value(QStringLiteral("sub"))->proxies;
        ASSERT_EQ(merged.size(), 2);
        EXPECT_NE(merged[0], a);
        EXPECT_EQ(merged[0]->name, QStringLiteral("A"));
        // In the map the merged copy takes the place of the original, which stays reachable
        // through a.
        EXPECT_EQ(resp->proxiesMap().value(QStringLiteral("A")), merged[0]);

        // The record of A keeps its own back references.
        EXPECT_EQ(a->enclosingResp.lock(), resp);
        EXPECT_FALSE(a->enclosingProvider.lock());
        for (const auto& proxy : compatible)
            EXPECT_FALSE(proxy->enclosingProvider.lock());
        // Two original records and the two of "sub"; the Compatible provider adds none.
        EXPECT_EQ(resp->proxies().size(), 4);
    }
}
