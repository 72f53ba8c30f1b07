/*
 * Checks the core's configuration answer as a ClashConfig: decoding, the ports that take effect,
 * copying and encoding. Decoding is strict about the keys it knows, whose absence or wrong kind
 * fails the whole answer, and indifferent to extra ones. The failure cases start from the valid
 * fixture and change one key through decodeWith, so the error that comes back belongs to that key.
 */
#include "models/ClashConfig.h"

#include "ModelsTestSupport.h"

using namespace fw;
using namespace fw::test;

namespace {

// An undefined value asks for the key to be removed, which lets one table hold both missing and
// wrong values. Null is a value like others here and is inserted.
JsonResult<std::shared_ptr<ClashConfig>> decodeWith(const QString& key, const QJsonValue& value)
{
    QJsonObject answer = coreFixtureObject(QStringLiteral("configs.json"));
    if (value.isUndefined())
        answer.remove(key);
    else
        answer.insert(key, value);
    return ClashConfig::decode(answer);
}

} // namespace

TEST(ClashConfig, DecodesTheCoresAnswer)
{
    const auto config = ClashConfig::fromJson(coreFixture(QStringLiteral("configs.json")));
    ASSERT_TRUE(config) << config.error().description().toStdString();
    // The first dereference opens the result, the second the shared pointer in it.
    const ClashConfig& c = **config;
    EXPECT_EQ(c.port, 0);
    EXPECT_EQ(c.socksPort, 0);
    EXPECT_EQ(c.redirPort, 0);
    EXPECT_EQ(c.mixedPort, 7890);
    EXPECT_FALSE(c.allowLan);
    EXPECT_EQ(c.mode, ClashProxyMode::rule);
    EXPECT_EQ(c.logLevel, ClashLogLevel::info);
    EXPECT_FALSE(c.sniffing);
    EXPECT_FALSE(c.ipv6);
    EXPECT_FALSE(c.tun.enable);
    // QString() equals an empty text as well as a null one, so this check does not tell them
    // apart.
    EXPECT_EQ(c.tun.device, QString());
    EXPECT_EQ(c.tun.stack, QStringLiteral("gVisor"));
    EXPECT_EQ(c.interfaceName, QString());
}

TEST(ClashConfig, EffectivePortsPreferAnOpenMixedPort)
{
    struct Row
    {
        qint64 mixed, http, socks, effectiveHttp, effectiveSocks;
    };
    // A mixed port above 0 serves both kinds: with 1, the ports 7891 and 7892 are passed over.
    // With 0 or -1 each kind falls back to its own port.
    const Row rows[] = {
        {7890, 0, 0, 7890, 7890},
        {0, 7891, 7892, 7891, 7892},
        {-1, 7891, 7892, 7891, 7892},
        {1, 7891, 7892, 1, 1},
    };
    for (const auto& row : rows) {
        ClashConfig config;
        config.mixedPort = row.mixed;
        config.port = row.http;
        config.socksPort = row.socks;
        EXPECT_EQ(config.effectiveHttpPort(), row.effectiveHttp) << row.mixed;
        EXPECT_EQ(config.effectiveSocksPort(), row.effectiveSocks) << row.mixed;
    }
}

TEST(ClashConfig, EveryKeyIsRequiredWithItsKind)
{
    struct Row
    {
        const char* key;
        QJsonValue value;
        const char* description;
    };
    // Numbers must be whole, 0 is no Boolean, and texts must match in case, so "Rule" is no mode.
    // An error inside tun carries the outer key in its path, as in "tun.stack".
    const Row rows[] = {
        {"interface-name", QJsonValue::Undefined, "interface-name: key not found"},
        {"port", QJsonValue::Null, "port: expected an integer, found null"},
        {"port", 7890.5, "port: expected an integer, found the number 7890.5"},
        {"mixed-port", QStringLiteral("7890"), "mixed-port: expected an integer, found the string \"7890\""},
        {"allow-lan", 0, "allow-lan: expected a Boolean, found the number 0"},
        {"mode", QStringLiteral("Rule"), "mode: unknown mode \"Rule\""},
        {"log-level", QStringLiteral("unknow"), "log-level: unknown log level \"unknow\""},
        {"tun", QJsonObject{{"enable", true}, {"device", "utun"}}, "tun.stack: key not found"},
        {"ipv6", QJsonValue::Null, "ipv6: expected a Boolean, found null"},
    };
    for (const auto& row : rows) {
        const auto config = decodeWith(QString::fromLatin1(row.key), row.value);
        // This must stop the test, since error() is read next and needs a failed result.
        ASSERT_FALSE(config) << row.key;
        EXPECT_EQ(config.error().description(), QString::fromUtf8(row.description));
    }
}

TEST(ClashConfig, ExtraKeysAndTheSeventhLevelTextDecode)
{
    // The enumerator is spelled unknow but its text is "unknown"; the table above shows the other
    // spelling being refused.
    const auto config = decodeWith(QStringLiteral("log-level"), QStringLiteral("unknown"));
    ASSERT_TRUE(config);
    EXPECT_EQ((*config)->logLevel, ClashLogLevel::unknow);

    // The keys mtu and auto-route are not among the three that tun needs, and they are ignored.
    const auto tunWithMore = decodeWith(
        QStringLiteral("tun"),
        QJsonObject{
            {"enable", true}, {"device", "Meta"}, {"stack", "mixed"}, {"mtu", 9000}, {"auto-route", true}});
    ASSERT_TRUE(tunWithMore);
    EXPECT_TRUE((*tunWithMore)->tun.enable);
}

TEST(ClashConfig, ModesAndLevelsMatchTheirRawTextsExactly)
{
    for (auto mode : {ClashProxyMode::rule, ClashProxyMode::global, ClashProxyMode::direct})
        EXPECT_EQ(clashProxyModeFromRaw(toRaw(mode)), mode);
    EXPECT_EQ(toRaw(ClashProxyMode::global), QStringLiteral("global"));
    // Another case, a mere beginning such as "dir" and an empty text are all refused.
    for (const char* text : {"Rule", "GLOBAL", "dir", ""})
        EXPECT_FALSE(clashProxyModeFromRaw(QString::fromLatin1(text))) << text;
}

TEST(ClashConfig, CopyIsIndependent)
{
    auto original = ClashConfig::fromJson(coreFixture(QStringLiteral("configs.json"))).take();
    const auto copy = original->copy();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->toJson(), original->toJson());

    // Changed only after the two were found equal, so the original still saying rule proves that
    // the copy holds its own mode.
    copy->mode = ClashProxyMode::global;
    EXPECT_EQ(original->mode, ClashProxyMode::rule);
    EXPECT_EQ(copy->toJson().value(QStringLiteral("mode")).toString(), QStringLiteral("global"));
}

TEST(ClashConfig, EncodesAllElevenKeys)
{
    const QJsonObject json = ClashConfig().toJson();
    // The nested tun object counts as one of the eleven and has three keys of its own.
    EXPECT_EQ(json.size(), 11);
    EXPECT_EQ(json.value(QStringLiteral("log-level")).toString(), QStringLiteral("info"));
    EXPECT_EQ(json.value(QStringLiteral("tun")).toObject().size(), 3);
}
