#include "models/JsonMembers.h"

#include "models/ClashProviderResp.h"
#include "models/ClashProxyResp.h"
#include "models/JsonCoding.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

QByteArray node(const char* name)
{
    return QByteArray(R"({"name":")") + name + R"(","type":"Shadowsocks","history":[],"udp":true,)" +
           R"("xudp":false,"tfo":false})";
}

// The records' names in list order and each name's type, the way the views read them.
QStringList summary(const ClashProxyResp& resp)
{
    QStringList lines;
    for (const auto& proxy : resp.proxies())
        lines.append(proxy->name + QLatin1Char('=') + QString::number(int(proxy->type)));
    return lines;
}

} // namespace

// Reading the members one by one must give what the whole document gives: the same records in the same
// order (by name in code-point order, the last of repeated names), and the same outcome for bodies that
// are not of the simple form or not JSON at all.
TEST(JsonMembers, TheProxyListIsTheOneTheWholeDocumentGives)
{
    const QByteArray group = R"({"name":"G","type":"Selector","all":["b","a"],"now":"b","history":[],)"
                             R"("udp":true,"xudp":false,"tfo":false})";
    struct Row
    {
        const char* what;
        QByteArray body;
        // Whether the members are found without the whole-document parser.
        bool found;
    };
    const Row rows[] = {
        {"plain", "{\"proxies\":{\"b\":" + node("b") + ",\"a\":" + node("a") + ",\"G\":" + group + "}}",
         true},
        {"white space everywhere",
         " {\n \"proxies\" :\t{ \"b\" : " + node("b") + " ,\r\n \"a\":" + node("a") + " } } \n", true},
        {"a repeated name keeps the last",
         "{\"proxies\":{\"a\":" + node("first") + ",\"b\":" + node("b") + ",\"a\":" + node("last") + "}}",
         true},
        {"code-point order, not UTF-16 order",
         "{\"proxies\":{\"\xF0\x9F\x87\xAD\":" + node("flag") + ",\"\xEF\xBD\x9E\":" + node("tilde") +
             ",\"b\":" + node("b") + "}}",
         true},
        {"escaped names", "{\"proxies\":{\"\\u0062\\\"\":" + node("q") + ",\"a\\\\\":" + node("s") + "}}",
         true},
        {"a lone escaped surrogate in a name, ordered by the parser",
         "{\"proxies\":{\"\\ud83cb\":" + node("lone") + ",\"a\":" + node("a") +
             ",\"\xEF\xBD\x9E\":" + node("tilde") + "}}",
         false},
        {"braces and quotes inside texts", "{\"proxies\":{\"x\":" + node(R"(}{\"]\\)") + "}}", true},
        {"empty", R"({"proxies":{}})", true},
        {"a member that does not decode is left out",
         "{\"proxies\":{\"a\":{\"name\":\"a\"},\"b\":" + node("b") + "}}", true},
        {"another top-level key", "{\"proxies\":{\"a\":" + node("a") + "},\"other\":1}", false},
        {"a member that is not an object", "{\"proxies\":{\"a\":" + node("a") + ",\"n\":1}}", false},
        // Found, but not JSON when read: the whole document decides.
        {"a broken member", "{\"proxies\":{\"a\":{\"name\":\"a\",}}}", true},
        {"trailing comma", "{\"proxies\":{\"a\":" + node("a") + ",}}", false},
        {"text after the end", "{\"proxies\":{\"a\":" + node("a") + "}}x", false},
        {"cut short", "{\"proxies\":{\"a\":" + node("a"), false},
        {"not UTF-8 in a name", "{\"proxies\":{\"\xff\":" + node("a") + "}}", false},
        {"a control character in a name", "{\"proxies\":{\"a\tb\":" + node("a") + "}}", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(json::JsonMembers::of(row.body, QLatin1StringView("proxies")).has_value(), row.found);
        const auto whole = json::parse(row.body);
        const auto expected = ClashProxyResp::fromAnswer(whole ? *whole : QJsonValue());
        const auto actual = ClashProxyResp::fromData(row.body);
        EXPECT_EQ(summary(*actual), summary(*expected));
    }
}

TEST(JsonMembers, ProvidersAreTheOnesTheWholeDocumentGives)
{
    const QByteArray provider = R"({"name":"sub","type":"Proxy","vehicleType":"HTTP","proxies":[)" +
                                node("n1") + "," + node("n2") + "]}";
    const QByteArray broken = R"({"name":"bad","type":"Proxy","vehicleType":"HTTP","proxies":[{"name":1}]})";
    const QByteArray rows[] = {
        "{\"providers\":{\"sub\":" + provider + ",\"default\":" + provider + "}}",
        // A provider that does not decode fails the answer, with the whole document's error.
        "{\"providers\":{\"sub\":" + provider + ",\"bad\":" + broken + "}}",
        "{\"providers\":{\"sub\":" + provider + "}",
    };
    for (const QByteArray& body : rows) {
        SCOPED_TRACE(body.constData());
        const auto whole = json::decodeDocument(
            body, [](const QJsonValue& value) { return ClashProviderResp::decode(value, nullptr); });
        const auto actual = ClashProviderResp::fromJson(body, nullptr);
        ASSERT_EQ(bool(actual), bool(whole));
        if (!whole) {
            EXPECT_EQ(actual.error().description(), whole.error().description());
            continue;
        }
        const auto& providers = actual.value()->allProviders();
        EXPECT_EQ(providers.keys(), whole.value()->allProviders().keys());
        for (auto it = providers.cbegin(); it != providers.cend(); ++it)
            EXPECT_EQ(it.value()->proxies.size(),
                      whole.value()->allProviders().value(it.key())->proxies.size());
    }
}
