/*
 * Checks how the JSON of a session answer is turned into typed values: SessionResult for refusals,
 * ServerList for proxies and groups, and SessionAnswer for the whole reply. SessionAnswer hands
 * out proxies and groups as raw JSON values, the same kind of input that ServerList::fromProfile
 * takes. Across the three, a member of the wrong JSON type is dropped or replaced by a default,
 * and the rest of the answer is still read.
 */
#include "backend/SessionAnswer.h"

#include "backend/ServerList.h"
#include "backend/SessionResult.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace fw;

namespace {

// Parses test input whose top level is an object or an array. Malformed text records a test
// failure but still returns an empty array, so the calling test runs on.
QJsonValue json(const char* text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
    EXPECT_FALSE(document.isNull()) << text;
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

} // namespace

TEST(SessionResult, RefusalTable)
{
    struct Row
    {
        const char* error;
        int code;
        const char* message;
    };
    // Code and message fall back independently. A code counts only as a whole JSON number that
    // fits an int, so "403" in quotes, 1.5 and 1e12 all give -1000, while a usable message beside
    // them is kept. A missing or non-text message becomes "Server Error".
    const Row rows[] = {
        {R"({"code": 403, "message": "Session expired"})", 403, "Session expired"},
        {R"({"code": "403"})", -1000, "Server Error"},
        {R"({"code": 500, "message": 7})", 500, "Server Error"},
        {R"({"code": 1.5, "message": "half"})", -1000, "half"},
        {R"({"message": "no code"})", -1000, "no code"},
        {R"({"code": 1e12, "message": "too big"})", -1000, "too big"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error);
        EXPECT_EQ(SessionResult::refused(json(row.error)),
                  (SessionResult{false, row.code, QString::fromUtf8(row.message)}));
    }
    EXPECT_EQ(SessionResult::noAnswer(), (SessionResult{false, -1000, QStringLiteral("Network Error")}));
    EXPECT_EQ(SessionResult::handled(), (SessionResult{true, 0, std::nullopt}));
}

// Tags come from the select group alone, in their listed order and without the non-text 7. They
// may name nodes that have no row, so code that looks up a row by tag must expect a miss.
TEST(ServerList, RowsTagsAndSelectionOfAProfile)
{
    const auto list = ServerList::fromProfile(json(R"([
        {"name": "A", "type": "ss", "server": "a.example"},
        {"name": "B", "type": "vmess", "server": "b.example"},
        {"name": "D", "type": "trojan"},
        {"name": 5, "type": "ss", "server": "x"},
        "not a proxy"
    ])"),
                                              json(R"([
        {"name": "P", "type": "select", "proxies": ["U", "A", "B", "C", "D", 7]},
        {"name": "U", "type": "url-test", "proxies": ["A", "B"]},
        {"name": "F", "type": "fallback", "proxies": ["A"]},
        {"name": "X", "type": 3}
    ])"));
    ASSERT_TRUE(list);
    // P is the select group and gives groupTag; U is the url-test group and gives serverTag. The
    // fallback group F and the malformed X contribute to neither.
    EXPECT_EQ(list->groupTag, QStringLiteral("P"));
    EXPECT_EQ(list->serverTag, QStringLiteral("U"));
    EXPECT_EQ(list->tags, QStringList({"U", "A", "B", "C", "D"}));
    // No row for C (no such proxy) or D (no server); the url-test group gets one.
    const ServerRows expected{{"U", {"U", "url-test", 0}}, {"A", {"A", "ss", 0}}, {"B", {"B", "vmess", 0}}};
    EXPECT_EQ(list->rows, expected);
}

// Duplicates are kept in the tags but collapse in the rows, which are keyed by name.
TEST(ServerList, SeveralGroupsAndRepeatedNames)
{
    const auto list = ServerList::fromProfile(json(R"([
        {"name": "A", "type": "ss", "server": "a"},
        {"name": "A", "type": "trojan", "server": "a2"}
    ])"),
                                              json(R"([
        {"name": "P1", "type": "select", "proxies": ["A"]},
        {"name": "U1", "type": "url-test"},
        {"name": "P2", "type": "select", "proxies": ["A", "U2"]},
        {"name": "U2", "type": "url-test"},
        {"type": "select", "proxies": ["B"]},
        {"name": "Cased", "type": "Select", "proxies": ["Z"]}
    ])"));
    ASSERT_TRUE(list);
    // The last named group of each kind wins; the members of every select group are concatenated.
    EXPECT_EQ(list->groupTag, QStringLiteral("P2"));
    EXPECT_EQ(list->serverTag, QStringLiteral("U2"));
    // P1 gives A, P2 gives A and U2, and the select group without a name still gives B. "Select"
    // with a capital is not recognised as a kind, so Z is absent.
    EXPECT_EQ(list->tags, QStringList({"A", "A", "U2", "B"}));
    // The later proxy named A overwrites the earlier one, hence "trojan" and not "ss".
    EXPECT_EQ(list->rows.value("A"), (ServerItem{"A", "trojan", 0}));
    EXPECT_EQ(list->rows.value("U2"), (ServerItem{"U2", "url-test", 0}));
    EXPECT_EQ(list->rows.size(), 2);
}

// No list at all is a different result from an empty list: the first means the proxies were not an
// array, the second that no group named any node.
TEST(ServerList, WithoutAProxyListNothingChanges)
{
    EXPECT_FALSE(ServerList::fromProfile(QJsonValue(), json(R"([{"name": "P", "type": "select"}])")));
    EXPECT_FALSE(ServerList::fromProfile(json(R"({"name": "A"})"), QJsonValue()));
    // Proxies without groups: an empty node list, and no tag to select.
    const auto list = ServerList::fromProfile(json(R"([{"name": "A", "type": "ss", "server": "a"}])"), {});
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->rows.isEmpty());
    EXPECT_TRUE(list->tags.isEmpty());
    EXPECT_FALSE(list->groupTag);
    EXPECT_FALSE(list->serverTag);
}

// Values that are not text are treated differently by part: node_translate turns them into their
// JSON text, while support_region leaves them out.
TEST(SessionAnswer, ReadsEveryPart)
{
    const SessionAnswer answer = SessionAnswer::read(json(R"({"session": {
        "profile": {"proxies": [{"name": "A"}], "proxy-groups": [], "mode": "rule"},
        "region": "jp",
        "node_translate": {"A": "Alpha", "N": 5, "O": {"x": 1}, "Z": null},
        "account": {"email": "a@example.com", "is_vip": true, "vip_level": 3, "is_active": true,
                    "vip_expiry": "2030-01-01", "is_oauth": false, "support_region": ["us", 3, "jp"]}
    }})"));
    ASSERT_TRUE(answer.profileText);
    // Parsed again instead of compared as text, so key order and spacing in the rewritten profile
    // do not matter.
    EXPECT_EQ(QJsonDocument::fromJson(answer.profileText->toUtf8()).object().value("mode"), "rule");
    EXPECT_TRUE(answer.profileText->contains(QLatin1Char('\n'))) << "pretty-printed";
    EXPECT_EQ(answer.proxies, json(R"([{"name": "A"}])"));
    EXPECT_EQ(answer.groups, QJsonValue(QJsonArray()));
    EXPECT_EQ(answer.region, QStringLiteral("jp"));
    EXPECT_EQ(answer.nodeNames.value("A"), "Alpha");
    EXPECT_EQ(answer.nodeNames.value("N"), "5");
    // The object O is kept as JSON text and can be parsed back.
    EXPECT_EQ(QJsonDocument::fromJson(answer.nodeNames.value("O").toUtf8()).object().value("x"), 1);
    EXPECT_EQ(answer.nodeNames.value("Z"), "null");
    EXPECT_EQ(answer.account, (Account{"a@example.com", true, 3, true, "2030-01-01", false}));
    EXPECT_EQ(answer.regionList, QStringList({"us", "jp"}));
}

// Wrongly typed members count as missing: a region of 4 gives no region, and a support_region that
// is plain text instead of an array gives no list, not a list of one.
TEST(SessionAnswer, MissingPartsGiveTheirEmptyForms)
{
    const SessionAnswer answer = SessionAnswer::read(json(R"({"session": {"region": 4,
        "account": {"support_region": "us"}}, "error": "not an object"})"));
    EXPECT_FALSE(answer.profileText);
    EXPECT_FALSE(answer.proxies.isArray());
    EXPECT_FALSE(answer.region);
    EXPECT_TRUE(answer.nodeNames.isEmpty());
    EXPECT_EQ(answer.account, Account());
    EXPECT_FALSE(answer.regionList);

    // A profile that is no object is not handed on as a configuration.
    EXPECT_FALSE(SessionAnswer::read(json(R"({"session": {"profile": null}})")).profileText);
    EXPECT_FALSE(SessionAnswer::read(json(R"({"session": {"profile": "text"}})")).profileText);
    // Even an answer whose top level is an array can be read, and yields a default account.
    EXPECT_EQ(SessionAnswer::read(json("[]")).account, Account());
}
