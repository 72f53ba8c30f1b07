/*
 * Exercises the YAML parser and emitter through the node tree they share: parsing gives a node or
 * an error with a line, emitting gives optional text. Several tests run a round trip, emitting a
 * tree, parsing the text and comparing the nodes. Others pin how plain scalars get their type, how
 * aliases and depth are limited, and that reading selected top-level entries gives the same
 * outcome as a whole parse. Comparisons by value miss NaN and the sign of zero, so those are
 * tested apart.
 */
#include "yaml/LibYaml.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QStringList>

using namespace fw;

TEST(LibYaml, ReadsTypedScalarsAndKeepsMappingOrder)
{
    // The raw string opens with a line break, so the document starts with an empty line. Quotes
    // decide the type here: 7890 becomes an integer, while "7891" and 'true' stay texts.
    const auto result = LibYaml::parse(R"(
mixed-port: 7890
port: "7891"
allow-lan: false
ratio: 1.5
secret: ~
mode: rule
hex: 0x1F
list:
  - a
  - 'true'
  - 3
)");
    ASSERT_TRUE(result) << result.error.describe().toStdString();
    const YamlNode& root = *result.node;
    // Collecting the keys in iteration order shows that the mapping follows the document and is
    // not sorted.
    QStringList keys;
    for (const auto& [key, value] : root.entries())
        keys << key;
    EXPECT_EQ(keys,
              (QStringList{"mixed-port", "port", "allow-lan", "ratio", "secret", "mode", "hex", "list"}));
    EXPECT_EQ(root.find("mixed-port")->toInteger(), 7890);
    EXPECT_EQ(root.find("port")->toText(), QString("7891"));
    EXPECT_EQ(root.find("allow-lan")->toBool(), false);
    EXPECT_EQ(root.find("ratio")->toDouble(), 1.5);
    EXPECT_TRUE(root.find("secret")->isNull());
    EXPECT_EQ(root.find("hex")->toInteger(), 31);
    // A key given as Latin-1 finds the same value; a missing one, and any key of a non-mapping, none.
    EXPECT_EQ(root.find(QLatin1String("mode")), root.find(QStringLiteral("mode")));
    EXPECT_EQ(root.find(QLatin1String("absent")), nullptr);
    EXPECT_EQ(root.find(QLatin1String("list"))->find(QLatin1String("a")), nullptr);
    const auto& list = root.find("list")->items();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].toText(), QString("true"));
    EXPECT_EQ(list[2].toInteger(), 3);
}

TEST(LibYaml, ExpandsAliasesAndMergeKeys)
{
    const auto result = LibYaml::parse(R"(
base: &base
  type: select
  url: http://a
groups:
  - <<: *base
    name: one
    url: http://b
  - *base
)");
    ASSERT_TRUE(result) << result.error.describe().toStdString();
    const auto& groups = result.node->find("groups")->items();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].find("type")->toText(), QString("select"));
    EXPECT_EQ(groups[0].find("url")->toText(), QString("http://b"));
    EXPECT_EQ(groups[0].find("name")->toText(), QString("one"));
    EXPECT_EQ(groups[1], *result.node->find("base"));
}

TEST(LibYaml, ErrorsCarryLineAndColumn)
{
    struct Row
    {
        const char* text;
        int line;
    };
    const Row rows[] = {
        {"a: 1\nb: [1, 2\n", 3}, {"a: 1\n  b: 2\n", 2},           {"a: 1\na: 2\n", 2},
        {"a: *missing\n", 1},    {"a: 1\r\nb: 2\r\nc: [\r\n", 4},
    };
    for (const auto& row : rows) {
        const auto result = LibYaml::parse(row.text);
        ASSERT_FALSE(result) << row.text;
        EXPECT_EQ(result.error.line, row.line) << row.text << " -> " << result.error.describe().toStdString();
        EXPECT_FALSE(result.error.message.isEmpty());
    }
}

TEST(LibYaml, RefusesExplodingAliasesAndDeepNesting)
{
    // The first sequence holds ten scalars, and the ten after it, b to k, each repeat the one
    // before five times. Expanded, k alone would hold 10 * 5^10 = 97,656,250 scalars from about
    // 300 bytes of text, so the parser has to refuse by expanded size and not by input length.
    QByteArray laughs = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
    for (char c = 'b'; c <= 'k'; ++c)
        laughs += QByteArray(1, c) + ": &" + QByteArray(1, c) + " [*" + QByteArray(1, char(c - 1)) + ", *" +
                  QByteArray(1, char(c - 1)) + ", *" + QByteArray(1, char(c - 1)) + ", *" +
                  QByteArray(1, char(c - 1)) + ", *" + QByteArray(1, char(c - 1)) + "]\n";
    EXPECT_FALSE(LibYaml::parse(laughs));
    // With 100000 open levels, a parser that recursed without a limit could exhaust the stack; an
    // ordinary error has to come back instead.
    EXPECT_FALSE(LibYaml::parse(QByteArray(100000, '[')));
}

TEST(LibYaml, EmittedTextReadsBackAsTheSameValues)
{
    // Many of these texts would change their meaning if written plain: 123456 would become an
    // integer, true a Boolean, the empty text a null, and a leading # a comment. The emitter has
    // to quote or escape them so that the parser returns texts again.
    YamlNode root = YamlNode::mapping();
    root.set("external-controller", YamlNode::text("127.0.0.1:9090"));
    root.set("mixed-port", YamlNode::integer(7890));
    root.set("ratio", YamlNode::real(3.0));
    root.set("secret", YamlNode::text("123456"));
    root.set("flag", YamlNode::text("true"));
    root.set("empty", YamlNode::text(""));
    root.set("multi", YamlNode::text("line one\nline two: x\n"));
    root.set("hash", YamlNode::text("# not a comment"));
    root.set("null", YamlNode::null());
    root.set("nan", YamlNode::real(std::nan("")));
    root.set("rules",
             YamlNode::sequence({YamlNode::text("DOMAIN-KEYWORD,x,REJECT"), YamlNode::text("- dash")}));
    root.set("nested", YamlNode::mapping({{"k", YamlNode::text("ü 中文")}}));
    const auto text = LibYaml::emit(root);
    ASSERT_TRUE(text);
    const auto back = LibYaml::parse(*text);
    ASSERT_TRUE(back) << text->toStdString();
    // NaN never equals itself; compare it apart.
    EXPECT_TRUE(std::isnan(*back.node->find("nan")->toDouble()));
    // Both copies get null in place of NaN, so that one comparison can cover the remaining
    // entries.
    YamlNode expected = root, actual = *back.node;
    expected.set("nan", YamlNode::null());
    actual.set("nan", YamlNode::null());
    EXPECT_EQ(actual, expected) << text->toStdString();
    // The address stays unquoted because a colon with no space after it does not end a plain
    // scalar. Being first in the text, it also shows that insertion order is kept.
    EXPECT_TRUE(text->startsWith("external-controller: 127.0.0.1:9090\n")) << text->toStdString();
}

TEST(LibYaml, ResolvesPlainScalarsByTheCoreSchema)
{
    struct Row
    {
        const char* text;
        YamlNode node;
    };
    // Prefixes are case-sensitive: 0x1f is 16 + 15 = 31, but 0X1f is text. 0o17 is octal, 8 + 7 =
    // 15. A decimal of 2^63, one past the largest signed 64-bit integer, falls back to a double,
    // whereas the same value in hexadecimal stays text.
    const Row rows[] = {
        {"~", YamlNode::null()},
        {"Null", YamlNode::null()},
        {"TRUE", YamlNode::boolean(true)},
        {"yes", YamlNode::text("yes")},
        {"-17", YamlNode::integer(-17)},
        {"+17", YamlNode::integer(17)},
        {"0o17", YamlNode::integer(15)},
        {"0x1f", YamlNode::integer(31)},
        {"0X1f", YamlNode::text("0X1f")},
        {"9223372036854775808", YamlNode::real(9223372036854775808.0)},
        {"0x8000000000000000", YamlNode::text("0x8000000000000000")},
        {"5.", YamlNode::real(5.0)},
        {".5", YamlNode::real(0.5)},
        {"1e3", YamlNode::real(1000.0)},
        {"1e400", YamlNode::real(HUGE_VAL)},
        // A number too small for a double is zero, not infinity.
        {"1e-400", YamlNode::real(0.0)},
        {"-.INF", YamlNode::real(-HUGE_VAL)},
        {"1_000", YamlNode::text("1_000")},
        {"127.0.0.1", YamlNode::text("127.0.0.1")},
        {"1.2e", YamlNode::text("1.2e")},
    };
    for (const auto& row : rows) {
        const auto result = LibYaml::parse(QByteArray("v: ") + row.text + "\n");
        ASSERT_TRUE(result) << row.text;
        EXPECT_TRUE(*result.node->find("v") == row.node) << row.text;
        // The emitter's question, whether a plain scalar would read as something other than text,
        // must have the same answer as the parser gives; if the two drifted apart, texts could be
        // written unquoted and change type.
        EXPECT_EQ(LibYaml::plainScalarIsNotText(QString::fromUtf8(row.text)), !row.node.isText()) << row.text;
    }
    // The row above for 1e-400 cannot show a lost sign, since 0.0 and -0.0 compare equal; signbit
    // tells them apart.
    EXPECT_TRUE(std::signbit(*LibYaml::parse("v: -1e-400\n").node->find("v")->toDouble()));
}

TEST(LibYaml, KeepsALeadingByteOrderMarkInTexts)
{
    // The doubled backslashes leave the escapes for the YAML parser to resolve. A UTF-8 decoder
    // that drops a leading byte order mark would lose one character from the key and one from the
    // value, so the key must keep three characters and the value two.
    const auto result = LibYaml::parse("\"\\uFEFF\\uFEFFk\": \"\\uFEFFv\"\n");
    ASSERT_TRUE(result) << result.error.describe().toStdString();
    const auto& [key, value] = result.node->entries().front();
    EXPECT_EQ(key, QString(QChar(0xFEFF)) + QChar(0xFEFF) + u'k');
    EXPECT_EQ(value.toText(), QString(QChar(0xFEFF)) + u'v');
}

TEST(LibYaml, EmitsTextsThatOtherReadersCouldMistakeQuoted)
{
    // YAML 1.1 readers take yes and on as Booleans, 12:30 as the base 60 number 12 * 60 + 30 =
    // 750, and 2001-12-14 as a date, so these are quoted although our own parser reads them as
    // texts. The real 1e-05 gains a decimal point, without which such a reader would see text.
    YamlNode root = YamlNode::mapping();
    root.set("<<", YamlNode::text("x"));
    root.set("yes", YamlNode::text("on"));
    root.set("sexagesimal", YamlNode::text("12:30"));
    root.set("zero", YamlNode::real(-0.0));
    root.set("value", YamlNode::text("="));
    root.set("date", YamlNode::text("2001-12-14"));
    root.set("tiny", YamlNode::real(1e-05));
    const auto text = LibYaml::emit(root);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "\"<<\": x\n\"yes\": \"on\"\nsexagesimal: \"12:30\"\nzero: -0.0\nvalue: \"=\"\n"
                     "date: \"2001-12-14\"\ntiny: 1.0e-05\n");
    const auto back = LibYaml::parse(*text);
    ASSERT_TRUE(back) << back.error.describe().toStdString();
    EXPECT_EQ(*back.node, root);
    EXPECT_TRUE(std::signbit(*back.node->find("zero")->toDouble()));
}

TEST(LibYaml, ReadsEmptyTextsAsANullNode)
{
    const QByteArray empty("");
    // Empty input arrives both with a null data pointer, as in the first view, and with a pointer
    // to an empty string, as in the third. A comment or a bare document marker holds no value
    // either.
    const QByteArrayView views[] = {QByteArrayView(), QByteArrayView(QByteArray()), QByteArrayView(empty),
                                    QByteArrayView("# only a comment\n"), QByteArrayView("---\n")};
    for (size_t i = 0; i < std::size(views); ++i) {
        const auto result = LibYaml::parse(views[i]);
        ASSERT_TRUE(result) << "view " << i;
        EXPECT_TRUE(result.node->isNull()) << "view " << i;
    }
}

TEST(LibYaml, FindsARepeatedKeyAmongManyKeys)
{
    // With 20000 keys, comparing each new key with those before it would take about 200 million
    // comparisons, so a slow duplicate check shows up in the running time.
    constexpr int kKeys = 20000;
    QByteArray text;
    for (int i = 0; i < kKeys; ++i)
        text += "host-" + QByteArray::number(i) + ".example: 10.0.0.1\n";
    const auto many = LibYaml::parse(text);
    ASSERT_TRUE(many) << many.error.describe().toStdString();
    EXPECT_EQ(many.node->entries().size(), size_t(kKeys));
    EXPECT_EQ(many.node->entries().back().first, QStringLiteral("host-19999.example"));

    text += "host-123.example: 10.0.0.2\n";
    const auto repeated = LibYaml::parse(text);
    ASSERT_FALSE(repeated);
    EXPECT_EQ(repeated.error.line, kKeys + 1);
    EXPECT_TRUE(repeated.error.message.contains("host-123.example"))
        << repeated.error.describe().toStdString();
}

// Reading only a few top-level entries must agree with the whole parse wherever the document takes it:
// the same values, the same failures, whatever lies elsewhere in the file.
TEST(LibYaml, TopLevelEntriesAgreeWithTheWholeParse)
{
    const QList<QByteArray> keys{"port", "secret", "geox-url"};
    // The top-level mapping and `levels` sequences under `key`.
    const auto nested = [](const QByteArray& key, int levels) {
        // The root mapping counts as a level too, so kMaximumDepth - 1 sequences reach the limit
        // and one more exceeds it. Two levels under rules, for example, give "rules: [[0]]".
        return "port: 1\n" + key + ": " + QByteArray(levels, '[') + "0" + QByteArray(levels, ']') + "\n";
    };
    // No row states its expected outcome; the whole parse supplies it. A new row therefore needs
    // just the text.
    const QByteArray rows[] = {
        // plain files
        "port: 7890\nsecret: abc\nmode: rule\n",
        "mode: rule\nproxies:\n  - {name: a, port: 1}\n  - {name: b, port: 2}\nport: 9\n",
        "geox-url:\n  geoip: http://a\n  mmdb: http://b\nport: '7890'\n",
        "secret: !!str 123\nport: !!int \"42\"\n",
        "\"port\": 5\n'secret': x\n",
        "other: 1\n",
        // not a mapping, or nothing at all
        "- port\n- 1\n",
        "just text\n",
        "",
        "---\n...\n",
        "# only a comment\n",
        // repeated keys, at the top and deep inside what is not read
        "port: 1\nport: 2\n",
        "port: 1\n\"port\": 2\n",
        "proxies:\n  - name: a\n    name: b\nport: 1\n",
        "proxies:\n  - {name: a, type: ss}\n  - {name: b, type: ss}\n",
        "geox-url:\n  a: 1\n  a: 2\n",
        "1: a\n\"1\": b\nport: 3\n",
        // anchors, aliases and merge keys, wherever they are
        "base: &b {port: 1}\n<<: *b\nsecret: s\n",
        "base: &p 7890\nport: *p\n",
        "groups:\n  - &g {name: a}\n  - *g\nport: 2\n",
        "port: *missing\n",
        "geox-url:\n  <<: {geoip: http://a}\n  mmdb: http://b\n",
        "x: &a [1, 2]\nsecret: *a\n",
        "? [a, b]\n: 1\nport: 2\n",
        "proxies:\n  ? {a: 1}\n  : 2\n",
        // syntax errors before and after the wanted keys
        "port: 1\nrules: [a, b\n",
        "rules: [a, b\nport: 1\n",
        "port: 1\n  secret: 2\n",
        // nesting at the limit and beyond it, in what is read and in what is not
        nested("rules", LibYaml::kMaximumDepth - 1),
        nested("rules", LibYaml::kMaximumDepth),
        nested("secret", LibYaml::kMaximumDepth - 1),
        nested("secret", LibYaml::kMaximumDepth),
        // later documents are not read
        "port: 1\n---\nport: 2\n",
    };
    for (const QByteArray& text : rows) {
        SCOPED_TRACE(text.left(80).toStdString());
        const auto whole = LibYaml::parse(text);
        const auto entries = LibYaml::parseTopLevelEntries(text, keys);
        // Success or failure has to match even when the fault lies in an entry that was not asked
        // for. The error positions and messages are not compared.
        ASSERT_EQ(bool(entries), bool(whole)) << entries.error.describe().toStdString();
        if (!whole)
            continue;
        // The expected node is the whole parse cut down to the wanted keys in document order: the
        // second row, with mode, proxies and port, leaves only port: 9. A root that is not a
        // mapping is expected back unchanged.
        YamlNode expected = *whole.node;
        if (expected.isMapping()) {
            YamlNode::Mapping wanted;
            for (const auto& [key, value] : expected.entries()) {
                if (keys.contains(key.toUtf8()))
                    wanted.emplace_back(key, value);
            }
            expected = YamlNode::mapping(std::move(wanted));
        }
        EXPECT_EQ(*entries.node, expected);
    }
}

TEST(LibYaml, TopLevelEntriesOfALargeConfiguration)
{
    QByteArray text = "mixed-port: 7890\nproxies:\n";
    for (int i = 0; i < 5000; ++i)
        text +=
            "  - {name: \"node " + QByteArray::number(i) + "\", type: ss, server: a.example, port: 443}\n";
    text += "external-controller: 127.0.0.1:9090\nrules:\n  - MATCH,DIRECT\n";
    // The wanted entries lie on both sides of the 5000 proxies, so skipping that block must end at
    // the right place. Keys that the document lacks are left out without an error, and
    // proxies-missing must not match proxies by its beginning.
    const auto entries = LibYaml::parseTopLevelEntries(
        text, {"mixed-port", "external-controller", "secret", "proxies-missing"});
    ASSERT_TRUE(entries) << entries.error.describe().toStdString();
    EXPECT_EQ(*entries.node, YamlNode::mapping({{"mixed-port", YamlNode::integer(7890)},
                                                {"external-controller", YamlNode::text("127.0.0.1:9090")}}));
}
