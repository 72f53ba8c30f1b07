#include "StandinCoreProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

using namespace fw::test;

namespace {

// Has to equal the secret in standin-basic.yaml, otherwise the fixture's helpers would be answered
// with 401.
const QString kSecret = QStringLiteral("test-secret");

// Makes a name fit into one path segment or query value. The slash is encoded as well: "JP/02"
// becomes "JP%2F02" and "HK 01" becomes "HK%2001", and an emoji turns into its percent-encoded
// UTF-8 bytes.
QString encoded(const QString& name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

class StandinCoreRest : public testing::Test
{
protected:
    // Must run before the request helpers are used. The variables are set first, since the process
    // receives its environment at launch.
    void startCore(const QMap<QString, QString>& environment = {})
    {
        for (auto it = environment.begin(); it != environment.end(); ++it)
            core.setEnvironment(it.key(), it.value());
        configPath = core.copyFixture(QStringLiteral("configs/standin-basic.yaml"));
        ASSERT_TRUE(core.start(configPath)) << core.output().toStdString();
    }

    StandinCoreProcess::Reply get(const QString& path) { return core.request("GET", path, kSecret); }
    // An answer that is not a JSON object yields an empty one, so a wrong answer shows up as a
    // missing key in the checks that follow.
    QJsonObject getObject(const QString& path) { return get(path).json().object(); }
    StandinCoreProcess::Reply send(const QByteArray& method, const QString& path, const QByteArray& body = {})
    {
        return core.request(method, path, kSecret, body);
    }

    StandinCoreProcess core;
    QString configPath;
};

} // namespace

TEST_F(StandinCoreRest, AuthorisationTable)
{
    startCore();
    struct Row
    {
        QByteArray header;
        int status;
    };
    // The header is compared exactly: a lower-case scheme, a second space before the token or a
    // missing token is refused just like a wrong secret.
    const Row rows[] = {
        {"", 401},
        {"Bearer test-secret", 200},
        {"bearer test-secret", 401},
        {"Bearer wrong", 401},
        {"Bearer  test-secret", 401},
        {"Bearer", 401},
        {"Basic test-secret", 401},
    };
    for (const Row& row : rows) {
        // The request is built by hand because core.request() takes a secret and not a header, so
        // it couldn't send the malformed variants.
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(core.baseUrl() + "/"));
        // The empty row stands for a request without the header, not for one with an empty value.
        if (!row.header.isEmpty())
            request.setRawHeader("Authorization", row.header);
        QNetworkReply* reply = network.get(request);
        waitUntil([reply] { return reply->isFinished(); });
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), row.status)
            << row.header.constData();
        if (row.status == 401) {
            EXPECT_EQ(QJsonDocument::fromJson(reply->readAll()).object().value("message").toString(),
                      "Unauthorized");
        }
        delete reply;
    }
    // A token in the query counts for WebSocket upgrades only.
    EXPECT_EQ(core.request("GET", "/?token=test-secret", {}).status, 401);
}

TEST_F(StandinCoreRest, NoSecretMeansNoAuthorisation)
{
    const QString path = core.writeFile(QStringLiteral("open.yaml"), "external-controller: 127.0.0.1:0\n");
    ASSERT_TRUE(core.start(path));
    // The file has no secret, so a request that carries none must be accepted.
    const auto reply = core.request("GET", "/", {});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json().object(), (QJsonObject{{"hello", "mihomo"}}));
}

TEST_F(StandinCoreRest, SecretFlagOverridesTheFile)
{
    configPath = core.copyFixture(QStringLiteral("configs/standin-basic.yaml"));
    // The copied file has a secret of its own. The flag must replace it, not add a second valid
    // one, so the file's secret is tried as well and refused.
    ASSERT_TRUE(core.start(configPath, {"-secret", "from-flag"}));
    EXPECT_EQ(core.request("GET", "/", kSecret).status, 401);
    EXPECT_EQ(core.request("GET", "/", "from-flag").status, 200);
}

TEST_F(StandinCoreRest, HelloVersionAndUnknownPaths)
{
    startCore();
    EXPECT_EQ(getObject("/"), (QJsonObject{{"hello", "mihomo"}}));
    EXPECT_EQ(getObject("/version"), (QJsonObject{{"meta", true}, {"version", "v1.19.31"}}));
    // An unknown path gives 404, while a known path with an unsupported method gives 405.
    EXPECT_EQ(get("/nowhere").status, 404);
    EXPECT_EQ(send("POST", "/").status, 405);
}

TEST_F(StandinCoreRest, ConfigsReadAndPatch)
{
    startCore();
    QJsonObject configs = getObject("/configs");
    // These are the keys that a reader of the configuration may rely on; their presence is checked
    // for the untouched start configuration, before anything is patched.
    for (const char* key : {"port", "socks-port", "redir-port", "mixed-port", "allow-lan", "mode",
                            "log-level", "sniffing", "ipv6", "interface-name", "tun"})
        EXPECT_TRUE(configs.contains(QLatin1String(key))) << key;
    EXPECT_EQ(configs.value("mode").toString(), "rule");
    const QJsonObject tun = configs.value("tun").toObject();
    EXPECT_TRUE(tun.value("enable").isBool());
    EXPECT_TRUE(tun.value("device").isString());
    EXPECT_TRUE(tun.value("stack").isString());

    // Mode and log level are accepted in any of these spellings and reported in lower case:
    // "GLOBAL" is read back as "global" and "Warning" as "warning".
    EXPECT_EQ(send("PATCH", "/configs", R"({"mode":"GLOBAL","log-level":"Warning","allow-lan":true})").status,
              204);
    configs = getObject("/configs");
    EXPECT_EQ(configs.value("mode").toString(), "global");
    EXPECT_EQ(configs.value("log-level").toString(), "warning");
    EXPECT_TRUE(configs.value("allow-lan").toBool());

    // One invalid value and nothing is applied.
    for (const QByteArray& body :
         {QByteArray(R"({"mode":"direct","ipv6":"yes"})"), QByteArray(R"({"mode":"sideways"})"),
          QByteArray(R"({"mode":"direct","port":1.5})"), QByteArray("not json")}) {
        // In the first body the mode is valid but "ipv6" is a string instead of a boolean; in the
        // third the port is no integer. Had either been applied in part, the mode read after the
        // loop would be "direct" and not "global".
        const auto reply = send("PATCH", "/configs", body);
        EXPECT_EQ(reply.status, 400) << body.constData();
        EXPECT_EQ(reply.json().object().value("message").toString(), "Body invalid");
    }
    EXPECT_EQ(getObject("/configs").value("mode").toString(), "global");

    // The settings of the TUN device are a nested object in the patch, just as they are in the
    // answer.
    EXPECT_EQ(send("PATCH", "/configs", R"({"tun":{"enable":true,"stack":"System"}})").status, 204);
    EXPECT_TRUE(getObject("/configs").value("tun").toObject().value("enable").toBool());
}

TEST_F(StandinCoreRest, PatchedTunFailureIsLogged)
{
    startCore({{"FW_CORE_FAIL_TUN", "1"}});
    // The request still succeeds with 204 when the device can't be opened. The failure shows in
    // the log and in "enable", which reads false afterwards.
    EXPECT_EQ(send("PATCH", "/configs", R"({"tun":{"enable":true}})").status, 204);
    EXPECT_TRUE(core.waitForOutput("Start TUN listening error: "));
    EXPECT_FALSE(getObject("/configs").value("tun").toObject().value("enable").toBool());
}

TEST_F(StandinCoreRest, PutConfigsTable)
{
    startCore();
    const QString other =
        core.copyFixture(QStringLiteral("configs/standin-other.yaml"), QStringLiteral("other.yaml"));
    struct Row
    {
        QByteArray body;
        int status;
        QString message;
    };
    const Row rows[] = {
        {"", 400, "Body invalid"},
        {R"({"path":5})", 400, "Body invalid"},
        {R"({"path":"relative.yaml"})", 400, "path is not a absolute path"},
        {R"({"payload":"proxies: [\n"})", 400, "yaml: line 2"},
        {R"({"payload":"rules: [\"MATCH,Nowhere\"]"})", 400,
         "rules[0] [MATCH,Nowhere] error: proxy [Nowhere] not found"},
    };
    for (const Row& row : rows) {
        const auto reply = send("PUT", "/configs", row.body);
        EXPECT_EQ(reply.status, row.status) << row.body.constData();
        EXPECT_TRUE(reply.json().object().value("message").toString().startsWith(row.message))
            << reply.body.constData();
    }
    // The failures changed nothing.
    EXPECT_TRUE(getObject("/proxies").value("proxies").toObject().contains("HK 01"));

    // Loading a file replaces the configuration instead of merging it: the old node is gone, and
    // the mode changes from the start file's "rule" to "global" without a patch.
    EXPECT_EQ(send("PUT", "/configs", QJsonDocument(QJsonObject{{"path", other}}).toJson()).status, 204);
    QJsonObject proxies = getObject("/proxies").value("proxies").toObject();
    EXPECT_TRUE(proxies.contains("Other"));
    EXPECT_FALSE(proxies.contains("HK 01"));
    EXPECT_EQ(getObject("/configs").value("mode").toString(), "global");

    // A payload, and the start file again when no path is given.
    EXPECT_EQ(send("PUT", "/configs?force=true",
                   R"({"payload":"proxies: [{name: P, type: http, server: p, port: 1}]"})")
                  .status,
              204);
    EXPECT_TRUE(getObject("/proxies").value("proxies").toObject().contains("P"));
    // The empty object names neither a path nor a payload, so the core returns to the file it was
    // started with, and "HK 01" is back.
    EXPECT_EQ(send("PUT", "/configs", "{}").status, 204);
    EXPECT_TRUE(getObject("/proxies").value("proxies").toObject().contains("HK 01"));
}

TEST_F(StandinCoreRest, ProxiesShapes)
{
    startCore();
    // The map holds nodes, groups, built-in entries and the nodes of the inline provider side by
    // side, keyed by name.
    const QJsonObject proxies = getObject("/proxies").value("proxies").toObject();
    for (const char* name : {"HK 01", "JP/02", "🇺🇸 US", "Proxy", "Auto", "Backup", "Spread", "Pool", "GLOBAL",
                             "DIRECT", "REJECT", "pool-a", "pool-b"})
        EXPECT_TRUE(proxies.contains(QString::fromUtf8(name))) << name;

    const QJsonObject hk = proxies.value("HK 01").toObject();
    EXPECT_EQ(hk.value("type").toString(), "Shadowsocks");
    EXPECT_TRUE(hk.value("udp").toBool());
    // No delay test has run yet, so the history must be present as an empty array.
    EXPECT_EQ(hk.value("history").toArray(), QJsonArray());
    for (const char* key : {"name", "type", "id", "udp", "xudp", "tfo", "alive", "history", "extra"})
        EXPECT_TRUE(hk.contains(QLatin1String(key))) << key;
    EXPECT_TRUE(proxies.value(QString::fromUtf8("🇺🇸 US")).toObject().value("tfo").toBool());

    // The kinds of group differ in their fields: a selector reports its current choice, the URL
    // test adds its test address and "fixed", and the load balancer has no "now", since it has no
    // single current member.
    const QJsonObject selector = proxies.value("Proxy").toObject();
    EXPECT_EQ(selector.value("type").toString(), "Selector");
    EXPECT_EQ(selector.value("now").toString(), "Auto");
    EXPECT_EQ(selector.value("all").toArray().size(), 5);
    EXPECT_TRUE(selector.contains("hidden"));

    const QJsonObject urlTest = proxies.value("Auto").toObject();
    EXPECT_EQ(urlTest.value("type").toString(), "URLTest");
    EXPECT_EQ(urlTest.value("testUrl").toString(), "https://www.gstatic.com/generate_204");
    EXPECT_TRUE(urlTest.contains("fixed"));
    EXPECT_EQ(proxies.value("Backup").toObject().value("type").toString(), "Fallback");
    const QJsonObject balance = proxies.value("Spread").toObject();
    EXPECT_EQ(balance.value("type").toString(), "LoadBalance");
    EXPECT_FALSE(balance.contains("now"));
    // The two members come from the provider "inline-pool", so the group must list its nodes by
    // name and not the provider itself.
    EXPECT_EQ(proxies.value("Pool").toObject().value("all").toArray(), (QJsonArray{"pool-a", "pool-b"}));

    // DIRECT comes first in GLOBAL. Groups such as "Proxy" are members of it, but nodes that come
    // from a provider are not.
    const QJsonArray global = proxies.value("GLOBAL").toObject().value("all").toArray();
    EXPECT_EQ(global.first().toString(), "DIRECT");
    EXPECT_TRUE(global.contains("Proxy"));
    EXPECT_FALSE(global.contains("pool-a"));
}

TEST_F(StandinCoreRest, OneProxyAndSelection)
{
    startCore();
    // The name contains a slash. The lookup works only if the core splits the path before it
    // decodes the segments; otherwise "JP" and "02" would become two segments.
    EXPECT_EQ(getObject("/proxies/" + encoded("JP/02")).value("type").toString(), "Vmess");
    EXPECT_EQ(getObject("/proxies/" + encoded(QString::fromUtf8("🇺🇸 US"))).value("type").toString(),
              "Trojan");
    const auto missing = get("/proxies/" + encoded("Nope"));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.json().object().value("message").toString(), "Resource not found");

    struct Row
    {
        QString group;
        QByteArray body;
        int status;
        QString message;
    };
    // The rows tell the reasons for refusal apart: a node outside the group, a misspelt key, a
    // target that is a plain node, a load balancer, and a group that doesn't exist. Only the first
    // row is valid.
    const Row rows[] = {
        {"Proxy", R"({"name":"JP/02"})", 204, {}},
        {"Proxy", R"({"name":"pool-a"})", 400, "Selector update error: proxy not exist"},
        {"Proxy", R"({"nam":"JP/02"})", 400, "Body invalid"},
        {"HK 01", R"({"name":"JP/02"})", 400, "Must be a Selector"},
        {"Spread", R"({"name":"JP/02"})", 400, "Must be a Selector"},
        {"Nope", R"({"name":"JP/02"})", 404, "Resource not found"},
    };
    for (const Row& row : rows) {
        const auto reply = send("PUT", "/proxies/" + encoded(row.group), row.body);
        EXPECT_EQ(reply.status, row.status) << row.group.toStdString() << " " << row.body.constData();
        if (!row.message.isEmpty()) {
            EXPECT_EQ(reply.json().object().value("message").toString(), row.message);
        }
    }
    // Still the choice of the first row, so the two refused requests for the same group left it
    // alone.
    EXPECT_EQ(getObject("/proxies/Proxy").value("now").toString(), "JP/02");

    // A fixed choice of an automatic group, lifted again by DELETE.
    EXPECT_EQ(send("PUT", "/proxies/Auto", R"({"name":"JP/02"})").status, 204);
    // A URL test group takes the same PUT as a selector, but the choice is reported in "fixed".
    // The DELETE empties that field and keeps the key's value a string.
    EXPECT_EQ(getObject("/proxies/Auto").value("fixed").toString(), "JP/02");
    EXPECT_EQ(send("DELETE", "/proxies/Auto").status, 204);
    EXPECT_EQ(getObject("/proxies/Auto").value("fixed").toString(), "");
}

TEST_F(StandinCoreRest, DelayTable)
{
    // Maps a node's name to its delay in milliseconds, or to "fail" or "timeout". The names are
    // matched as written here, not percent-encoded.
    startCore({{"FW_CORE_DELAYS", R"({"HK 01": 30, "JP/02": "fail", "🇺🇸 US": "timeout"})"}});
    struct Row
    {
        QString name;
        QString query;
        int status;
        QString message;
    };
    const QString url = QStringLiteral("url=") + encoded("https://www.gstatic.com/generate_204");
    // "HK 01" answers after 30 ms, so a timeout of 2000 gives 200 with that delay and a timeout of
    // 10 gives 504. A timeout of 40000, one that is no number and a missing one give 400, but a
    // missing address counts as a failed test with 503. The row order matters for the histories
    // read below.
    const Row rows[] = {
        {"HK 01", url + "&timeout=2000", 200, {}},
        {"JP/02", url + "&timeout=2000", 503, "An error occurred in the delay test"},
        {QString::fromUtf8("🇺🇸 US"), url + "&timeout=50", 504, "Timeout"},
        {"HK 01", url + "&timeout=10", 504, "Timeout"},
        {"HK 01", url + "&timeout=40000", 400, "Body invalid"},
        {"HK 01", url + "&timeout=abc", 400, "Body invalid"},
        {"HK 01", url, 400, "Body invalid"},
        {"HK 01", "timeout=2000", 503, "An error occurred in the delay test"},
        {"REJECT", url + "&timeout=2000", 503, "An error occurred in the delay test"},
        {"Nope", url + "&timeout=2000", 404, "Resource not found"},
    };
    for (const Row& row : rows) {
        const auto reply = get("/proxies/" + encoded(row.name) + "/delay?" + row.query);
        SCOPED_TRACE(row.name.toStdString() + "?" + row.query.toStdString());
        EXPECT_EQ(reply.status, row.status) << reply.body.constData();
        if (row.status == 200) {
            EXPECT_EQ(reply.json().object(), (QJsonObject{{"delay", 30}}));
        } else {
            EXPECT_EQ(reply.json().object().value("message").toString(), row.message);
        }
    }
    // Results land in the histories; a failure counts as delay 0 and marks the node dead.
    const QJsonObject hk = getObject("/proxies/" + encoded("HK 01"));
    // The first entry is checked because later rows tested "HK 01" again with too short a timeout.
    // For "JP/02", which has just one row, the last entry is taken.
    const QJsonArray history = hk.value("history").toArray();
    ASSERT_FALSE(history.isEmpty());
    EXPECT_EQ(history.first().toObject().value("delay").toInt(), 30);
    EXPECT_TRUE(history.first().toObject().value("time").toString().contains('T'));
    const QJsonObject jp = getObject("/proxies/" + encoded("JP/02"));
    EXPECT_EQ(jp.value("history").toArray().last().toObject().value("delay").toInt(), 0);
    EXPECT_FALSE(jp.value("alive").toBool());

    // A group is tested through its selection.
    EXPECT_EQ(send("PUT", "/proxies/Proxy", R"({"name":"HK 01"})").status, 204);
    EXPECT_EQ(get("/proxies/Proxy/delay?" + url + "&timeout=2000").json().object(),
              (QJsonObject{{"delay", 30}}));
}

TEST_F(StandinCoreRest, GroupDelayKeepsOnlyAnsweringMembers)
{
    // "Auto" has two members that answer and one that fails, while neither node of "Pool" answers,
    // so one start covers the partial and the empty result.
    startCore({{"FW_CORE_DELAYS",
                R"({"HK 01": 20, "JP/02": "fail", "🇺🇸 US": 25, "pool-a": "timeout", "pool-b": "fail"})"}});
    const QString url = QStringLiteral("url=") + encoded("https://www.gstatic.com/generate_204");
    const auto reply = get("/group/Auto/delay?" + url + "&timeout=2000");
    EXPECT_EQ(reply.status, 200);
    // The failing member is left out of the answer instead of being listed with 0.
    EXPECT_EQ(reply.json().object(), (QJsonObject{{"HK 01", 20}, {QString::fromUtf8("🇺🇸 US"), 25}}));
    // The URL test group now uses its fastest member.
    EXPECT_EQ(getObject("/proxies/Auto").value("now").toString(), "HK 01");

    // With no member answering, the group request ends in a timeout and not in an empty object.
    // The short limit of 50 ms keeps the wait for the "timeout" node brief.
    const auto none = get("/group/Pool/delay?" + url + "&timeout=50");
    EXPECT_EQ(none.status, 504);
    // The name exists but belongs to a plain node, which the group path treats as not found. The
    // next request lacks its timeout and is refused as malformed.
    EXPECT_EQ(get("/group/" + encoded("HK 01") + "/delay?" + url + "&timeout=50").status, 404);
    EXPECT_EQ(get("/group/Auto/delay?" + url).status, 400);
}

TEST_F(StandinCoreRest, ProxyProviders)
{
    startCore();
    const QJsonObject providers = getObject("/providers/proxies").value("providers").toObject();
    ASSERT_TRUE(providers.contains("default"));
    // The core adds this provider by itself. Its update time is Go's zero time, since it isn't
    // loaded from a source that could be updated.
    const QJsonObject compatible = providers.value("default").toObject();
    EXPECT_EQ(compatible.value("vehicleType").toString(), "Compatible");
    EXPECT_EQ(compatible.value("updatedAt").toString(), "0001-01-01T00:00:00Z");
    const QJsonObject pool = providers.value("inline-pool").toObject();
    EXPECT_EQ(pool.value("type").toString(), "Proxy");
    EXPECT_EQ(pool.value("vehicleType").toString(), "Inline");
    // The nodes are embedded as full objects here, not as names, so the first one is read through
    // its "name".
    EXPECT_EQ(pool.value("proxies").toArray().size(), 2);
    EXPECT_EQ(pool.value("proxies").toArray().first().toObject().value("name").toString(), "pool-a");
    EXPECT_EQ(pool.value("testUrl").toString(), "https://www.gstatic.com/generate_204");

    EXPECT_EQ(send("PUT", "/providers/proxies/inline-pool").status, 204);
    EXPECT_EQ(send("PUT", "/providers/proxies/nope").status, 404);
    // The health check is a GET and answers without a body. The history length of 1 checked next
    // also shows that the PUT before it ran no delay test.
    EXPECT_EQ(get("/providers/proxies/inline-pool/healthcheck").status, 204);
    // The health check tested every node of the provider.
    EXPECT_EQ(getObject("/proxies/pool-b").value("history").toArray().size(), 1);
    EXPECT_EQ(get("/providers/proxies/nope/healthcheck").status, 404);
}

TEST_F(StandinCoreRest, ProviderUpdateFailure)
{
    // This switch takes no names and covers both kinds of provider, which is why a proxy provider
    // and a rule provider are tried.
    startCore({{"FW_CORE_FAIL_PROVIDER_UPDATE", "1"}});
    const auto reply = send("PUT", "/providers/proxies/inline-pool");
    EXPECT_EQ(reply.status, 503);
    EXPECT_FALSE(reply.json().object().value("message").toString().isEmpty());
    EXPECT_EQ(send("PUT", "/providers/rules/ads").status, 503);
}

TEST_F(StandinCoreRest, RulesAndRuleProviders)
{
    startCore();
    // The order of the rules decides which one matches, so the entries are checked by their
    // position in the file.
    const QJsonArray rules = getObject("/rules").value("rules").toArray();
    ASSERT_EQ(rules.size(), 5);
    EXPECT_EQ(
        rules[0].toObject(),
        (QJsonObject{{"type", "DomainSuffix"}, {"payload", "google.com"}, {"proxy", "Proxy"}, {"size", -1}}));
    EXPECT_EQ(rules[2].toObject().value("type").toString(), "IPCIDR");
    EXPECT_EQ(rules[2].toObject().value("proxy").toString(), "DIRECT");
    // The size is the number of entries in the rule provider "ads", the same 2 that is read as
    // "ruleCount" below. A rule without a provider, like the first one, reports -1.
    EXPECT_EQ(rules[3].toObject(),
              (QJsonObject{{"type", "RuleSet"}, {"payload", "ads"}, {"proxy", "REJECT"}, {"size", 2}}));
    EXPECT_EQ(rules[4].toObject().value("type").toString(), "Match");

    // The core reports its own spelling for behaviour, format and vehicle, for instance "Domain"
    // and "YamlRule", so these strings are compared exactly.
    const QJsonObject ads =
        getObject("/providers/rules").value("providers").toObject().value("ads").toObject();
    EXPECT_EQ(ads.value("behavior").toString(), "Domain");
    EXPECT_EQ(ads.value("format").toString(), "YamlRule");
    EXPECT_EQ(ads.value("name").toString(), "ads");
    EXPECT_EQ(ads.value("ruleCount").toInt(), 2);
    EXPECT_EQ(ads.value("type").toString(), "Rule");
    EXPECT_EQ(ads.value("vehicleType").toString(), "Inline");
    EXPECT_TRUE(ads.value("updatedAt").isString());
    EXPECT_EQ(send("PUT", "/providers/rules/ads").status, 204);
    EXPECT_EQ(send("PUT", "/providers/rules/nope").status, 404);
}

TEST_F(StandinCoreRest, ConnectionsCachesAndGeo)
{
    startCore();
    const QJsonObject connections = getObject("/connections");
    // Without open connections the value is null and not an empty array, a difference that a
    // client's parser has to cope with.
    EXPECT_TRUE(connections.value("connections").isNull());
    EXPECT_TRUE(connections.contains("downloadTotal"));
    EXPECT_TRUE(connections.contains("uploadTotal"));
    EXPECT_EQ(send("DELETE", "/connections").status, 204);
    EXPECT_EQ(send("POST", "/cache/fakeip/flush").status, 204);

    // The geo update reloads the file the core started with, whatever was loaded since.
    const QString other =
        core.copyFixture(QStringLiteral("configs/standin-other.yaml"), QStringLiteral("other.yaml"));
    ASSERT_EQ(send("PUT", "/configs", QJsonDocument(QJsonObject{{"path", other}}).toJson()).status, 204);
    // The other file has a single rule. That makes the return to the five rules of the start file
    // visible after the geo update.
    EXPECT_EQ(getObject("/rules").value("rules").toArray().size(), 1);
    EXPECT_EQ(send("POST", "/configs/geo").status, 204);
    EXPECT_EQ(getObject("/rules").value("rules").toArray().size(), 5);
}

TEST_F(StandinCoreRest, GeoUpdateFailure)
{
    startCore({{"FW_CORE_FAIL_GEO", "1"}});
    // The failure is reported with 500, unlike the provider updates, which fail with 503. The
    // wording of the message is left open; it just must not be empty.
    const auto reply = send("POST", "/configs/geo");
    EXPECT_EQ(reply.status, 500);
    EXPECT_FALSE(reply.json().object().value("message").toString().isEmpty());
}

TEST_F(StandinCoreRest, SlowAnswers)
{
    startCore({{"FW_CORE_SLOW_MS", "300"}});
    QElapsedTimer timer;
    // The clock starts after startCore(), so the time the core needs to come up doesn't count.
    // There is only a lower bound, because a loaded machine may take longer.
    timer.start();
    EXPECT_EQ(get("/").status, 200);
    EXPECT_GE(timer.elapsed(), 300);
}

TEST_F(StandinCoreRest, ProxyPortInUseIsLogged)
{
    // Occupies a port chosen by the system, so that the core is certain to find its mixed port in
    // use.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    const QString path = core.writeFile(QStringLiteral("ports.yaml"),
                                        QStringLiteral("external-controller: 127.0.0.1:0\nmixed-port: %1\n")
                                            .arg(taken.serverPort())
                                            .toUtf8());
    // The start must succeed all the same: a proxy port that can't be opened is logged, and the
    // REST interface still comes up.
    ASSERT_TRUE(core.start(path));
    EXPECT_TRUE(core.output().contains(
        QStringLiteral("Start Mixed(http+socks) server error: listen tcp 127.0.0.1:%1: "
                       "bind: address already in use")
            .arg(taken.serverPort())));
    // The core reports the port it really listens on, which is 0 here, and not the one written in
    // the file.
    EXPECT_EQ(core.request("GET", "/configs", {}).json().object().value("mixed-port").toInt(), 0);

    // Once the port is free, a PATCH opens it.
    const quint16 port = taken.serverPort();
    // The port number was stored before this call, because a closed QTcpServer reports port 0.
    taken.close();
    EXPECT_EQ(core.request("PATCH", "/configs", {}, QStringLiteral(R"({"mixed-port":%1})").arg(port).toUtf8())
                  .status,
              204);
    EXPECT_TRUE(
        core.waitForOutput(QStringLiteral("Mixed(http+socks) proxy listening at: 127.0.0.1:%1").arg(port)));
    // The report now shows the real port, where the same read gave 0 before the patch.
    EXPECT_EQ(core.request("GET", "/configs", {}).json().object().value("mixed-port").toInt(), port);
}

TEST_F(StandinCoreRest, FileProviderAndRuleProviderReadTheirLocalCopies)
{
    // The folder is created before the files that go into it. The configuration refers to it by
    // relative paths, which the core resolves against its home folder.
    QDir(core.home()).mkpath(QStringLiteral("providers"));
    core.writeFile(QStringLiteral("providers/nodes.yaml"),
                   "proxies:\n  - {name: f1, type: ss, server: a, port: 1, cipher: x, password: y}\n"
                   "  - {name: f2, type: http, server: b, port: 2}\n");
    // The comment line and the blank line are there to be skipped: four lines must give a rule
    // count of 2.
    core.writeFile(QStringLiteral("providers/rules.txt"), "# comment\nexample.com\n\nexample.org\n");
    // The file sets no secret, so the requests below pass an empty one. The provider "remote"
    // points at a local copy that is never written, and the group uses both providers, so its
    // member list shows what an empty provider contributes.
    const QString path = core.writeFile(
        QStringLiteral("files.yaml"),
        "external-controller: 127.0.0.1:0\n"
        "proxy-providers:\n  nodes: {type: file, path: ./providers/nodes.yaml}\n"
        "  remote: {type: http, url: 'https://example.invalid/sub', path: ./providers/missing.yaml}\n"
        "rule-providers:\n  list: {type: file, behavior: classical, format: text, path: "
        "providers/rules.txt}\n"
        "proxy-groups:\n  - {name: G, type: select, use: [nodes, remote]}\n"
        "rules: [\"RULE-SET,list,G\", \"MATCH,DIRECT\"]\n");
    ASSERT_TRUE(core.start(path)) << core.output().toStdString();
    const QJsonObject providers =
        core.request("GET", "/providers/proxies", {}).json().object().value("providers").toObject();
    EXPECT_EQ(providers.value("nodes").toObject().value("vehicleType").toString(), "File");
    // Two nodes are defined in the provider's file, and both must have been read.
    EXPECT_EQ(providers.value("nodes").toObject().value("proxies").toArray().size(), 2);
    // An HTTP provider without its local copy has no nodes: the stand-in downloads nothing.
    EXPECT_EQ(providers.value("remote").toObject().value("vehicleType").toString(), "HTTP");
    EXPECT_TRUE(providers.value("remote").toObject().value("proxies").toArray().isEmpty());
    EXPECT_TRUE(providers.value("remote").toObject().contains("subscriptionInfo"));
    // The group takes its members from the providers in the order of "use": "f1" and "f2" from
    // "nodes", and nothing from "remote".
    EXPECT_EQ(core.request("GET", "/proxies/G", {}).json().object().value("all").toArray(),
              (QJsonArray{"f1", "f2"}));

    const QJsonObject list = core.request("GET", "/providers/rules", {})
                                 .json()
                                 .object()
                                 .value("providers")
                                 .toObject()
                                 .value("list")
                                 .toObject();
    // The text format is reported as "TextRule", in contrast to the "YamlRule" of the inline
    // provider in the earlier test.
    EXPECT_EQ(list.value("format").toString(), "TextRule");
    EXPECT_EQ(list.value("behavior").toString(), "Classical");
    EXPECT_EQ(list.value("ruleCount").toInt(), 2);
    // The rule that refers to the provider carries the provider's entry count, so the 2 from the
    // text file must show up here as well.
    EXPECT_EQ(core.request("GET", "/rules", {})
                  .json()
                  .object()
                  .value("rules")
                  .toArray()
                  .first()
                  .toObject()
                  .value("size")
                  .toInt(),
              2);
}

TEST_F(StandinCoreRest, ServesTheDashboardFolderWithoutAuthorisation)
{
    QDir(core.home()).mkpath(QStringLiteral("ui/assets"));
    core.writeFile(QStringLiteral("ui/index.html"), "<html>dashboard</html>");
    core.writeFile(QStringLiteral("ui/assets/app.js"), "let x = 1;");
    // This file lies beside the dashboard folder, not in it. It has to exist, otherwise a 404 for
    // it would prove nothing.
    core.writeFile(QStringLiteral("outside.txt"), "private");
    // A secret is set although the requests send none, so their status 200 shows that the
    // dashboard is exempt from authorisation. The relative folder name is resolved against the
    // core's home folder.
    const QString path = core.writeFile(QStringLiteral("ui.yaml"),
                                        "external-controller: 127.0.0.1:0\nsecret: s\nexternal-ui: ui\n");
    ASSERT_TRUE(core.start(path));
    struct Row
    {
        QString path;
        int status;
        QByteArray body;
    };
    // The third path decodes to "/ui/assets/../../outside.txt", which leads to the existing file
    // in the home folder. Its 404 therefore comes from the path leaving the dashboard folder.
    const Row rows[] = {
        {"/ui/", 200, "<html>dashboard</html>"},
        {"/ui/assets/app.js", 200, "let x = 1;"},
        {"/ui/assets%2F..%2F..%2Foutside.txt", 404, {}},
        {"/ui/missing.html", 404, {}},
    };
    for (const Row& row : rows) {
        const auto reply = core.request("GET", row.path, {});
        EXPECT_EQ(reply.status, row.status) << row.path.toStdString();
        // The rows that expect 404 leave the body empty, so the body is compared for successful
        // answers alone.
        if (row.status == 200) {
            EXPECT_EQ(reply.body, row.body);
        }
    }
    // Clients resolve "..", so a raw request shows what the server does with one.
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, quint16(core.port()));
    ASSERT_TRUE(raw.waitForConnected(5000));
    // Written as plain bytes so that ".." reaches the server unresolved. The blank line at the end
    // completes the request.
    raw.write("GET /ui/../outside.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    // The answer may arrive in several pieces, and readAll() removes what it returns, so the
    // pieces are joined until the blank line that ends the headers is there.
    ASSERT_TRUE(waitUntil([&] {
        answer += raw.readAll();
        return answer.contains("\r\n\r\n");
    }));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 404")) << answer.constData();
    EXPECT_FALSE(answer.contains("private"));
}
