/*
 * Compares the text that UniYAML::encode writes, in YAML and in JSON, with exact expected strings,
 * so each blank and line break counts. Input comes as YAML nodes made by the small builders or as
 * Qt values in a QVariant, and the yaml() and json() helpers reduce an encode result to its text.
 * Most tests walk a table of rows and print the row's text when a check fails. The later tests go
 * below encode to the escaping, the rendering of single tokens and the raw names of tokens and
 * notations.
 */
#include "QStringPrinter.h"
#include "yaml/LibYaml.h"
#include "yaml/UniYAML.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantHash>

using namespace fw;

namespace {

using Entries = std::initializer_list<std::pair<QString, YAML>>;

// The worked examples take their entries in a given order; a dictionary node keeps the order in which
// its entries were stored.
YAML dictionary(Entries entries)
{
    YAML::Dictionary map;
    // The elements of an initializer list are const, so keys and nodes are copied into the map
    // here; just the finished map is moved into the node.
    for (const auto& [key, node] : entries)
        map.insert(key, node);
    return YAML(0, YAMLType::dictionary, std::nullopt, std::nullopt, std::move(map));
}

YAML array(std::initializer_list<YAML> elements)
{
    return YAML(0, YAMLType::array, std::nullopt, std::nullopt, YAML::Array(elements));
}

// The node's kind is string while the value it holds is a bool. The writer is expected to go by
// the value: this gives a bare true, whereas a node holding the text "true" would be quoted.
YAML flag(bool value)
{
    return YAML(0, YAMLType::string, std::nullopt, std::nullopt, value);
}

// Encodes and hands back the text. A failed encode is recorded with EXPECT, as ASSERT cannot be
// used in a function that returns a value, and an empty string is returned so that the caller's
// comparison runs on. Use it just for values that must encode; a test of a refusal has to call
// encode itself.
QString yaml(const QVariant& value)
{
    const auto result = UniYAML::encode(value, UniYAMLNotation::yaml);
    EXPECT_TRUE(result) << result.error.detail.toStdString();
    return result.text.value_or(QString());
}

QString json(const QVariant& value)
{
    const auto result = UniYAML::encode(value, UniYAMLNotation::json);
    EXPECT_TRUE(result) << result.error.detail.toStdString();
    return result.text.value_or(QString());
}

// One tree with the shapes that affect layout: scalars, a dictionary and an array under a key, a
// dictionary as an array element, and both empty collections. The keys are not in alphabetical
// order, so a writer that sorted them would fail the comparison.
YAML workedExample()
{
    return dictionary({
        {"mode", YAML(QStringLiteral("rule"))},
        {"port", YAML(7890)},
        {"dns",
         dictionary({{"enable", flag(true)},
                     {"servers", array({YAML(QStringLiteral("127.0.0.1")), YAML(QStringLiteral("a#b"))})}})},
        {"proxies", array({dictionary(
                        {{"name", YAML(QStringLiteral("node 1"))}, {"type", YAML(QStringLiteral("ss"))}})})},
        {"rules", array({})},
        {"extra", dictionary({})},
    });
}

} // namespace

TEST(UniYAMLWriter, WritesTheWorkedExampleInBothNotations)
{
    // The same node serves both notations and the QVariant calls at the end, so the four texts
    // describe one tree.
    const YAML root = workedExample();
    const auto text = UniYAML::encode(root, UniYAMLNotation::yaml);
    // ASSERT stops the test here, because the next statement dereferences the optional text.
    ASSERT_TRUE(text);
    // A key is followed by a colon and a blank even when a collection comes next, which leaves a
    // blank at the end of the "dns: " line. Each level adds two spaces, and a dictionary in an
    // array puts its first key on the dash line and aligns the others with it. Empty collections
    // stay on the line of their key.
    EXPECT_EQ(*text.text, QStringLiteral("mode: rule\n"
                                         "port: 7890\n"
                                         "dns: \n"
                                         "  enable: true\n"
                                         "  servers: \n"
                                         "    - 127.0.0.1\n"
                                         "    - \"a#b\"\n"
                                         "proxies: \n"
                                         "  - name: node 1\n"
                                         "    type: ss\n"
                                         "rules: []\n"
                                         "extra: {}\n"));
    const auto compact = UniYAML::encode(root, UniYAMLNotation::json);
    ASSERT_TRUE(compact);
    // JSON has no blanks between tokens and no line break at the end, unlike YAML.
    EXPECT_EQ(
        *compact.text,
        QStringLiteral(
            R"({"mode":"rule","port":7890,"dns":{"enable":true,"servers":["127.0.0.1","a#b"]},"proxies":[{"name":"node 1","type":"ss"}],"rules":[],"extra":{}})"));
    // The node given inside a QVariant, and the one-bit notation flag, give the same texts.
    EXPECT_EQ(UniYAML::encode(QVariant::fromValue(root), true).text, text.text);
    // The flag is true for YAML and false for JSON.
    EXPECT_EQ(UniYAML::encode(QVariant::fromValue(root), false).text, compact.text);
}

TEST(UniYAMLWriter, ArraysInArraysShareTheElementLine)
{
    const QVariantList value{QVariantList{1, 2}, QVariantList{3}};
    // The inner array opens right after the outer dash, so 1 gets "- - ". The second inner element
    // is indented by two spaces to line up with the first, and the next outer element goes back to
    // column zero.
    EXPECT_EQ(yaml(value), QStringLiteral("- - 1\n  - 2\n- - 3\n"));
    EXPECT_EQ(json(value), QStringLiteral("[[1,2],[3]]"));
}

TEST(UniYAMLWriter, LaysOutScalarsAndEmptyCollectionsAtTheTop)
{
    // A lone scalar ends with a line break in YAML and without one in JSON; the empty collections
    // below follow the same rule.
    EXPECT_EQ(yaml(QStringLiteral("x")), QStringLiteral("x\n"));
    EXPECT_EQ(json(QStringLiteral("x")), QStringLiteral("\"x\""));
    EXPECT_EQ(yaml(QVariantMap()), QStringLiteral("{}\n"));
    EXPECT_EQ(yaml(QVariantList()), QStringLiteral("[]\n"));
    EXPECT_EQ(json(QVariantMap()), QStringLiteral("{}"));
    EXPECT_EQ(json(QVariantList()), QStringLiteral("[]"));
    // A dictionary inside an array inside a dictionary: the first key on the dash line.
    const QVariantMap nested{{"a", QVariantList{QVariantMap{{"b", 1}, {"c", QVariantList{2, 3}}}, 4}}};
    // Traced by depth: the dash stands at two spaces, so b begins at column four and c is indented
    // by four to match it. The elements of c go two further, to six, and the final 4 returns to
    // the dash at two.
    EXPECT_EQ(yaml(nested), QStringLiteral("a: \n  - b: 1\n    c: \n      - 2\n      - 3\n  - 4\n"));
}

TEST(UniYAMLWriter, WritesScalarsOfEachKind)
{
    struct Row
    {
        QVariant value;
        const char* yaml;
        // Null marks a value that YAML can write and JSON must refuse, as JSON has no form for NaN
        // or infinity.
        const char* json;
    };
    // Doubles keep a decimal point so that they read back as doubles: 1.0 does not become 1, and
    // 1e300 becomes 1.0e+300. The digits are the shortest that identify the value, so 0.1 stays
    // 0.1. The integers reach both ends of the qint64 range, the upper one given as an unsigned
    // value.
    const Row rows[] = {
        {true, "true\n", "true"},
        {false, "false\n", "false"},
        {qint64(-42), "-42\n", "-42"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775808\n", "-9223372036854775808"},
        {quint64(std::numeric_limits<qint64>::max()), "9223372036854775807\n", "9223372036854775807"},
        {1.0, "1.0\n", "1.0"},
        {0.25, "0.25\n", "0.25"},
        {-0.0, "-0.0\n", "-0.0"},
        {0.1, "0.1\n", "0.1"},
        {1e300, "1.0e+300\n", "1.0e+300"},
        {1e-05, "1.0e-05\n", "1.0e-05"},
        {-5e-324, "-5.0e-324\n", "-5.0e-324"},
        {1.5e-07, "1.5e-07\n", "1.5e-07"},
        {std::nan(""), ".nan\n", nullptr},
        {-HUGE_VAL, "-.inf\n", nullptr},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(yaml(row.value), QString::fromUtf8(row.yaml)) << row.yaml;
        // Encoded directly, since json() would report a failure for the rows that are meant to be
        // refused.
        const auto compact = UniYAML::encode(row.value, UniYAMLNotation::json);
        if (row.json)
            EXPECT_EQ(compact.text, QString::fromUtf8(row.json)) << row.yaml;
        else
            EXPECT_EQ(compact.error.detail, QStringLiteral("unsupported type")) << row.yaml;
    }
}

TEST(UniYAMLWriter, WritesJsonNumbersAsIntegersWhenIntegral)
{
    // JSON does not tell 2.0 from 2, so an integral number is written as an integer, and -0.0
    // loses its sign. 1e19 is integral too but lies above the qint64 maximum of about 9.22e18, so
    // it keeps the double form. A plain double in a QVariant behaves differently: there 1.0 stays
    // 1.0.
    const auto document = QJsonDocument::fromJson(R"({"a":1,"b":true,"c":2.0,"d":2.5,"e":1e19,"f":-0.0})");
    EXPECT_EQ(yaml(document.object()), QStringLiteral("a: 1\nb: true\nc: 2\nd: 2.5\ne: 1.0e+19\nf: 0\n"));
    EXPECT_EQ(json(document.object()), QStringLiteral(R"({"a":1,"b":true,"c":2,"d":2.5,"e":1.0e+19,"f":0})"));
    // A number built as a double is still a JSON number.
    EXPECT_EQ(yaml(QJsonValue(3.0)), QStringLiteral("3\n"));
}

TEST(UniYAMLWriter, QuotesEveryTextThatWouldNotReadBackAsItself)
{
    struct Row
    {
        QString text;
        // The expected form without the final line break, which the loop adds. That lets one entry
        // serve both the top-level check and the check under a key.
        const char* written;
    };
    // A text may stay plain just when a YAML 1.1 or 1.2 reader would take it for the same text.
    // Near misses show the edges: yEs is not one of the Boolean spellings, 0x has nothing after
    // its prefix whereas 0x__ does, and 2001-1-2 lacks the two-digit month. A backslash alone
    // needs no quotes, but once # forces them it is doubled, so a\# becomes "a\\#". Characters
    // such as NUL and U+0085 are appended as QChar, because a C string ends at NUL and a lone byte
    // 0x85 is not valid UTF-8.
    const Row rows[] = {
        // Plain.
        {"rule", "rule"},
        {"node 1", "node 1"},
        {"127.0.0.1", "127.0.0.1"},
        {"back\\slash", "back\\slash"},
        {"a - b", "a - b"},
        {"ü 中文", "ü 中文"},
        {"yEs", "yEs"},
        {"1.2.3", "1.2.3"},
        {".", "."},
        {"+", "+"},
        {"e5", "e5"},
        // One of the 21 characters.
        {"a#b", "\"a#b\""},
        {"a: b", "\"a: b\""},
        {"[x]", "\"[x]\""},
        {"it's", "\"it's\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\#", "\"a\\\\#\""},
        {"?x", "\"?x\""},
        {": x", "\": x\""},
        {"<<", "\"<<\""},
        // Empty, blanks at either end, leading hyphen, document markers.
        {"", "\"\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {"-", "\"-\""},
        {"-x", "\"-x\""},
        {"- x", "\"- x\""},
        {"---", "\"---\""},
        {"...", "\"...\""},
        // Nulls, Booleans and numbers of YAML 1.2 and 1.1.
        {"~", "\"~\""},
        {"null", "\"null\""},
        {"NULL", "\"NULL\""},
        {"true", "\"true\""},
        {"False", "\"False\""},
        {"yes", "\"yes\""},
        {"on", "\"on\""},
        {"N", "\"N\""},
        {"123456", "\"123456\""},
        {"0123", "\"0123\""},
        {"+1", "\"+1\""},
        {"1e3", "\"1e3\""},
        {"1.5", "\"1.5\""},
        {".5", "\".5\""},
        {"5.", "\"5.\""},
        {"0x1F", "\"0x1F\""},
        {"0o17", "\"0o17\""},
        {"0b101", "\"0b101\""},
        {"1_000", "\"1_000\""},
        {".inf", "\".inf\""},
        {"+.inf", "\"+.inf\""},
        {".NaN", "\".NaN\""},
        {"99999999999999999999", "\"99999999999999999999\""},
        {"1e-05", "\"1e-05\""},
        {"0b_", "\"0b_\""},
        {"0x__", "\"0x__\""},
        {"0x", "0x"},
        // Dates and timestamps of YAML 1.1, valid or not.
        {"2001-12-14", "\"2001-12-14\""},
        {"2001-02-30", "\"2001-02-30\""},
        {"2001-12-14 21:59:43.10 -5", "\"2001-12-14 21:59:43.10 -5\""},
        {"2001-1-2", "2001-1-2"},
        {"2001-12-14 x", "2001-12-14 x"},
        // Line breaks and control characters, escaped.
        {"line\nbreak", "\"line\\nbreak\""},
        {"cr\rx", "\"cr\\rx\""},
        {"tab\tx", "\"tab\\tx\""},
        {QString("nul") + QChar(0), "\"nul\\x00\""},
        {"bell\x07", "\"bell\\x07\""},
        {"esc\x1b[0m", "\"esc\\x1B[0m\""},
        {"del\x7f", "\"del\\x7F\""},
        {QString("next") + QChar(0x85) + "line", "\"next\\x85line\""},
        {QString("c1") + QChar(0x9f), "\"c1\\x9F\""},
        {QString("ls") + QChar(0x2028), "\"ls\\u2028\""},
        {QString("ps") + QChar(0x2029), "\"ps\\u2029\""},
        {QString("bom") + QChar(0xFEFF), "\"bom\\uFEFF\""},
        {QString("lone") + QChar(0xD800), "\"lone\\uD800\""},
        {QString::fromUtf8("emoji 😀"), "emoji 😀"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(yaml(row.text), QString::fromUtf8(row.written) + u'\n') << row.text.toStdString();
        // As a value under a key, the same form follows the key.
        EXPECT_EQ(yaml(QVariantMap{{"k", row.text}}),
                  QStringLiteral("k: ") + QString::fromUtf8(row.written) + u'\n')
            << row.text.toStdString();
    }
}

TEST(UniYAMLWriter, QuotesKeysByTheKeyRules)
{
    struct Row
    {
        QString key;
        const char* written;
    };
    // Keys are held to stricter rules than values: "node 1" is plain as a value but quoted as a
    // key. A hyphen inside a key is accepted, one at its start is not.
    const Row rows[] = {
        {"plain", "plain"},       {"mixed-port", "mixed-port"},
        {"node 1", "\"node 1\""}, {"", "\"\""},
        {"a\tb", "\"a\\tb\""},    {"cr\r", "\"cr\\r\""},
        {"a:b", "\"a:b\""},       {"-k", "\"-k\""},
        {"...", "\"...\""},       {"true", "\"true\""},
        {"8080", "\"8080\""},     {"*.example.com", "\"*.example.com\""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(yaml(QVariantMap{{row.key, "x"}}), QString::fromUtf8(row.written) + QStringLiteral(": x\n"))
            << row.key.toStdString();
        // The expected JSON key is built with escape() and not from the row, because JSON quotes
        // plain too.
        EXPECT_EQ(json(QVariantMap{{row.key, 1}}), QStringLiteral("{\"") +
                                                       UniYAML::escape(row.key, UniYAMLNotation::json) +
                                                       QStringLiteral("\":1}"));
    }
}

TEST(UniYAMLWriter, WritesKeysTooLongForAnImplicitKeyAsExplicitKeys)
{
    // An implicit key may be 1,024 characters long, quotes and escapes counted; a surrogate pair is one.
    const QString longest(1024, u'k');
    // One character past the limit, which is enough to switch to the explicit form.
    const QString longer(1025, u'k');
    // It has 1022 characters, but the line break takes two when escaped and the quotes add two:
    // 1021 + 2 + 2 = 1025, one over the limit.
    const QString quoted = QString(1021, u'k') + u'\n';
    // These are 2048 UTF-16 units but 1024 characters, so the key still fits. A check based on
    // QString::size() would wrongly reject it.
    const QString pairs = QString::fromUtf8("😀").repeated(1024);
    EXPECT_EQ(yaml(QVariantMap{{longest, 1}}), longest + QStringLiteral(": 1\n"));
    EXPECT_EQ(yaml(QVariantMap{{pairs, 1}}), pairs + QStringLiteral(": 1\n"));
    // The explicit form puts "? " before the key and moves the colon to a line of its own.
    EXPECT_EQ(yaml(QVariantMap{{longer, 1}}), QStringLiteral("? ") + longer + QStringLiteral("\n: 1\n"));
    EXPECT_EQ(yaml(QVariantMap{{quoted, 1}}),
              QStringLiteral("? \"") + QString(1021, u'k') + QStringLiteral("\\n\"\n: 1\n"));
    // The colon goes at the dictionary's indentation, a collection value below it.
    const QVariantMap nested{{"a", QVariantMap{{longer, QVariantList{1, 2}}, {"z", 3}}},
                             {"c", QVariantList{QVariantMap{{longer, QVariantMap{{"d", 4}}}, {"z", 5}}}}};
    // In the array the dash takes the place of the indentation, so "? " follows it directly and
    // the colon stands at four spaces, level with z. The map sorts its keys, which puts the long
    // one, made of k, before z.
    EXPECT_EQ(yaml(nested), QStringLiteral("a: \n  ? ") + longer +
                                QStringLiteral("\n  : \n    - 1\n    - 2\n  z: 3\n") +
                                QStringLiteral("c: \n  - ? ") + longer +
                                QStringLiteral("\n    : \n      d: 4\n    z: 5\n"));
    // Parsing the text again shows that the explicit keys are valid YAML and that the value still
    // belongs to its key.
    const auto back = LibYaml::parse(yaml(nested).toUtf8());
    ASSERT_TRUE(back) << back.error.describe().toStdString();
    EXPECT_EQ(back.node->find("c")->items().front().find(longer)->find("d")->toInteger(), 4);
    // JSON has no such limit.
    EXPECT_EQ(json(QVariantMap{{longer, 1}}), QStringLiteral("{\"") + longer + QStringLiteral("\":1}"));
}

// Calls escape() on its own; it returns the inner text without the surrounding quotes.
TEST(UniYAMLWriter, EscapesForEachNotation)
{
    struct Row
    {
        QString text;
        const char* yaml;
        const char* json;
    };
    const Row rows[] = {
        {"a\\b", "a\\\\b", "a\\\\b"},
        {"\"q\"", "\\\"q\\\"", "\\\"q\\\""},
        {"\t\n\r", "\\t\\n\\r", "\\t\\n\\r"},
        {"\\n", "\\\\n", "\\\\n"},
        {"\x01\x1f", "\\x01\\x1F", "\\u0001\\u001F"},
        {"\x7f", "\\x7F", "\\u007F"},
        {QString(QChar(0x85)), "\\x85", "\\u0085"},
        {QString(QChar(0x2028)), "\\u2028", "\\u2028"},
        {"it's ü", "it's ü", "it's ü"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(UniYAML::escape(row.text, UniYAMLNotation::yaml), QString::fromUtf8(row.yaml));
        EXPECT_EQ(UniYAML::escape(row.text, UniYAMLNotation::json), QString::fromUtf8(row.json));
    }
    // JSON quotes and escapes every text and key, whatever it holds.
    EXPECT_EQ(json(QVariantMap{{"k", "plain"}, {"l\n", "a\"b"}}),
              QStringLiteral(R"({"k":"plain","l\n":"a\"b"})"));
}

TEST(UniYAMLWriter, RefusesValuesItCannotExpress)
{
    // One value that cannot be written makes the whole encode fail, however deep it lies, as the
    // null inside a list inside a map shows. The unsigned value is the qint64 maximum plus one,
    // and the sum is done in quint64 because it would overflow in qint64.
    const QVariant refused[] = {
        QVariant(),
        QVariant::fromValue(nullptr),
        QVariant(QByteArray("bytes")),
        QVariant(quint64(std::numeric_limits<qint64>::max()) + 1),
        QVariantMap{{"a", QVariantList{1, QVariant()}}},
        QVariant(QJsonObject{{"a", QJsonValue::Null}}),
        QVariant::fromValue(YAML()),
        QVariant::fromValue(array({YAML(1), YAML()})),
    };
    for (const auto& value : refused) {
        const auto result = UniYAML::encode(value, UniYAMLNotation::yaml);
        EXPECT_FALSE(result) << value.typeName();
        // The error is the same for each refused value, so it does not tell where in the tree the
        // value was.
        EXPECT_EQ(result.error.detail, QStringLiteral("unsupported type"));
        EXPECT_FALSE(UniYAML::encode(value, UniYAMLNotation::json));
    }
}

TEST(UniYAMLWriter, AcceptsEveryContainerKind)
{
    // A hash with a single entry, since the iteration order of QVariantHash is not defined and the
    // text is compared exactly.
    const QVariantHash hash{{"only", QStringList{"a", "b c"}}};
    EXPECT_EQ(yaml(hash), QStringLiteral("only: \n  - a\n  - b c\n"));
    const QJsonArray jsonArray{1, "x", QJsonObject{{"k", false}}};
    EXPECT_EQ(yaml(jsonArray), QStringLiteral("- 1\n- x\n- k: false\n"));
    // A YAML node and a QJsonValue may stand inside an ordinary Qt map. The map sorts its keys, so
    // json comes out before node.
    const QVariantMap mixed{{"node", QVariant::fromValue(array({YAML(QStringLiteral("n")), YAML(2.5)}))},
                            {"json", QJsonValue(QJsonArray{})}};
    EXPECT_EQ(json(mixed), QStringLiteral(R"({"json":[],"node":["n",2.5]})"));
}

TEST(UniYAMLWriter, WritesVeryDeepTreesWithoutRecursion)
{
    constexpr int kDepth = 5000;
    // Each pass wraps the value in one more list. An encoder that called itself for each level
    // would need stack in proportion to the depth.
    QVariant value = 1;
    for (int i = 0; i < kDepth; ++i)
        value = QVariantList{value};
    const auto result = UniYAML::encode(value, UniYAMLNotation::json);
    ASSERT_TRUE(result);
    // 5000 opening brackets, the digit 1 and 5000 closing brackets make 10001 characters.
    EXPECT_EQ(result.text->size(), 2 * kDepth + 1);
    EXPECT_TRUE(UniYAML::encode(value, UniYAMLNotation::yaml));
}

TEST(UniYAMLWriter, RendersEachTokenByTheTables)
{
    using T = UniYAML::TokenType;
    struct Row
    {
        T type;
        // What it holds depends on the type: the depth for opening and separating tokens, the
        // unquoted key for dictKey, and for stream a scalar that has already been rendered.
        QVariant data;
        // The token written just before. It affects the YAML form of opening tokens, and
        // renderJSONToken does not take it.
        T previous;
        const char* yaml;
        const char* json;
    };
    // A depth counts two spaces a level. An arrayOpen of depth 2 after a key starts a new line
    // with four spaces and a dash, but after another arrayOpen it adds just "- ", which is how
    // nested arrays share a line. A dictOpen after arrayOpen writes nothing, so its first key
    // lands on the dash line. Scalars and empty collections end the line themselves, so closing
    // tokens are empty in YAML.
    const Row rows[] = {
        {T::document, {}, T::document, "", ""},
        {T::raw, 1, T::document, "", ""},
        {T::emptyArray, {}, T::dictKey, "[]\n", "[]"},
        {T::emptyDict, {}, T::dictKey, "{}\n", "{}"},
        {T::arrayOpen, 2, T::dictKey, "\n    - ", "["},
        {T::arrayOpen, 2, T::arrayOpen, "- ", "["},
        {T::arrayClose, {}, T::stream, "", "]"},
        {T::arraySeparator, 1, T::stream, "  - ", ","},
        {T::dictOpen, 1, T::dictKey, "\n  ", "{"},
        {T::dictOpen, 1, T::arrayOpen, "", "{"},
        {T::dictClose, {}, T::stream, "", "}"},
        {T::dictKey, "node 1", T::dictOpen, "\"node 1\": ", "\"node 1\":"},
        {T::dictKey, "port", T::dictOpen, "port: ", "\"port\":"},
        {T::dictSeparator, 2, T::stream, "    ", ","},
        {T::stream, "\"a#b\"", T::dictKey, "\"a#b\"\n", "\"a#b\""},
    };
    for (const auto& row : rows) {
        const UniYAML::Token token{row.type, row.data};
        EXPECT_EQ(UniYAML::renderYAMLToken(token, row.previous), QString::fromUtf8(row.yaml))
            << UniYAML::toRaw(row.type).toStdString();
        EXPECT_EQ(UniYAML::renderJSONToken(token), QString::fromUtf8(row.json))
            << UniYAML::toRaw(row.type).toStdString();
        // The raw name must lead back to the same type; the last check below shows that the lookup
        // is case-sensitive.
        EXPECT_EQ(UniYAML::tokenTypeFromRaw(UniYAML::toRaw(row.type)), row.type);
    }
    EXPECT_EQ(UniYAML::toRaw(T::emptyDict), QStringLiteral("emptyDict"));
    EXPECT_FALSE(UniYAML::tokenTypeFromRaw(QStringLiteral("EmptyDict")));
}

TEST(UniYAMLWriter, NotationsByTheirRawTexts)
{
    EXPECT_EQ(uniYAMLNotationFromRaw(QStringLiteral("json")), UniYAMLNotation::json);
    EXPECT_EQ(uniYAMLNotationFromRaw(QStringLiteral("yaml")), UniYAMLNotation::yaml);
    // Raw names match in lower case just as they are written, and an unknown name gives no value
    // instead of a default.
    EXPECT_FALSE(uniYAMLNotationFromRaw(QStringLiteral("YAML")));
    EXPECT_FALSE(uniYAMLNotationFromRaw(QStringLiteral("xml")));
    EXPECT_EQ(toRaw(UniYAMLNotation::json), QStringLiteral("json"));
}
