#include "QStringPrinter.h"
#include "yaml/UniYAML.h"
#include "YamlTreeText.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

QString read(const QString& text)
{
    const auto result = UniYAML::decode(text);
    if (!result)
        return QStringLiteral("error: ") + result.error.detail;
    return test::describeTree(*result.node);
}

struct TreeRow
{
    const char* text;
    // The picture of the tree, or "error: " and the fault.
    const char* tree;
};

void expectTrees(std::initializer_list<TreeRow> rows)
{
    for (const auto& row : rows)
        EXPECT_EQ(read(QString::fromUtf8(row.text)), QString::fromUtf8(row.tree)) << row.text;
}

} // namespace

TEST(UniYAMLReader, ReadsTheWorkedExample)
{
    const auto result = UniYAML::decode(u"name: demo\nports:\n  - 80\n  - 443\ndns: {enable: true}\n");
    ASSERT_TRUE(result) << result.error.detail.toStdString();
    const YAML& root = *result.node;
    EXPECT_EQ(root.indent, -1);
    EXPECT_EQ(root.type, YAMLType::dictionary);
    EXPECT_EQ(root.count(), 3);
    EXPECT_EQ(root.keys(), (QStringList{"name", "ports", "dns"}));
    EXPECT_EQ(root["name"]->stringValue(), QStringLiteral("demo"));
    EXPECT_EQ(root["name"]->indent, 0);
    const YAML ports = *root["ports"];
    EXPECT_EQ(ports.type, YAMLType::array);
    EXPECT_EQ(ports.key, QStringLiteral("ports"));
    EXPECT_EQ(ports[0]->stringValue(), QStringLiteral("80"));
    EXPECT_EQ(ports[1]->intValue(), 443);
    EXPECT_EQ(ports[1]->indent, 2);
    EXPECT_EQ((*root["dns"])["enable"]->stringValue(), QStringLiteral("true"));
    EXPECT_EQ((*root["dns"])["enable"]->boolValue(), true);
}

TEST(UniYAMLReader, ReadsDocumentsScalarsAndBlocks)
{
    expectTrees({
        // Documents.
        {"", "empty"},
        {"# only a comment\n\n   \n", "empty"},
        {"---\n...\n", "empty"},
        {"a: 1\n---\nb: 2\n", R"([{a="1"},{b="2"}])"},
        {"- x\n", R"(["x"])"},
        // Scalars stay texts; a key without a value before a sibling is an empty array.
        {"a: 1\n", R"({a="1"})"},
        {"a:\nb: 1\n", R"({a=[],b="1"})"},
        {"a: one\n  two\n", R"({a="one two"})"},
        {"a:\n  one\n  two\n", R"({a="one two"})"},
        {"a: x # note\n", R"({a="x # note"})"},
        {"a: b: c\n", R"({a="b: c"})"},
        {"- a: b\n- - c\n", R"(["a: b","- c"])"},
        {"-\n  - a\n- b\n", R"([["a"],"b"])"},
        {"a:\n  b:\n    c: 1\n  d: 2\ne: 3\n", R"({a={b={c="1"},d="2"},e="3"})"},
        {"a:\n- x\n- y\n", R"({a=["x","y"]})"},
        // Quoted scalars.
        {"a: 'it''s'\n", R"({a="it's"})"},
        {"a: \"\\t\"\n", "{a=\"\t\"}"},
        {"a: \"\\x\"\n", R"({a="\x"})"},
        {"a: \"q\\\"q\"\n", R"({a="q"q"})"},
        {"'k': v\n", R"({k="v"})"},
        {"\"a b\": v\n", R"({a b="v"})"},
        {"a: \"\"\n", R"({a=""})"},
        // Block scalars keep no indentation beyond the block's and no final line break.
        {"a: |\n  x\n    y\n  z\nb: 1\n", "{a=\"x\ny\nz\",b=\"1\"}"},
        {"a: >\n  x\n  y\n", R"({a="x y"})"},
        {"- |\n  x\n  y\n", "[\"x\ny\"]"},
        // Flow collections.
        {"a: [1, 'two', \"3\"]\n", R"({a=["1","two","3"]})"},
        {"a: {b: 1, c: x y}\n", R"({a={b="1",c="x y"}})"},
        {"{a: 1}\n", R"({a="1"})"},
        {"[x, y]\n", R"(["x","y"])"},
        {"a: []\nb: {}\n", R"({a=[],b={}})"},
        {"a: [\n  1,\n  2\n]\n", R"({a=["1","2"]})"},
        // A comment after a colon or dash counts as nothing.
        {"a: # note\n  - x\n", R"({a=["x"]})"},
        {"- # note\n  b\n", R"(["b"])"},
        // A later entry under the same key replaces the earlier one in its place.
        {"a: 1\nb: 2\na: 3\n", R"({a="3",b="2"})"},
    });
}

TEST(UniYAMLReader, ReadsKeysWithColonsAndLeadingHyphens)
{
    expectTrees({
        // A colon ends a plain key only before a blank, a tab, a line break or the end of the text.
        {"geosite:cn: x\n", R"({geosite:cn="x"})"},
        {"http://h: v\n", R"({http://h="v"})"},
        {"12:30: v\n", R"({12:30="v"})"},
        {"a::b: c\n", R"({a::b="c"})"},
        {"a:: c\n", R"({a:="c"})"},
        {":x: v\n", R"({:x="v"})"},
        {"a:\tb\n", "{a=\"\tb\"}"},
        {"rules:\n  geosite:cn:\n    - x\n  b: 1\n", R"({rules={geosite:cn=["x"],b="1"}})"},
        // Inside a flow collection also before a flow indicator; texts with colons are one item.
        {"{a:b: c}\n", R"({a:b="c"})"},
        {"{a: 1, b:}\n", "error: unexpected closing brace at line 1"},
        {"[http://x, a:b]\n", R"(["http://x","a:b"])"},
        {"dns: {nameserver: [https://doh.example/dns-query, tls://1.1.1.1:853]}\n",
         R"({dns={nameserver=["https://doh.example/dns-query","tls://1.1.1.1:853"]}})"},
        // A hyphen followed by anything but a blank or line break starts a plain scalar; "---" alone is a
        // document marker, wherever the text ends.
        {"-x: v\n", R"({-x="v"})"},
        {"a:\n  -x: v\n  --y: w\n", R"({a={-x="v",--y="w"}})"},
        {"- -x\n", R"(["-x"])"},
        {"-1: v\n", R"({-1="v"})"},
        {"---x: v\n", R"({---x="v"})"},
        {"a: 1\n---", R"({a="1"})"},
        {"--- \na: 1\n", R"({a="1"})"},
        {"a: 1\n-x", "error: unexpected stream end at line 2"},
    });
}

TEST(UniYAMLReader, FoldsScalarsThatSpanLines)
{
    expectTrees({
        // Quoted: the white around a break goes, a break is one blank, each empty line a line feed.
        {"a: \"x\n  y\"\n", R"({a="x y"})"},
        {"a: \"x  \n\t y\"\n", R"({a="x y"})"},
        {"a: 'x\n\n  y'\n", "{a=\"x\ny\"}"},
        {"a: 'x\r\n\r\n\r\n  y'\n", "{a=\"x\n\ny\"}"},
        {"a: \"\n x \n\"\n", R"({a=" x "})"},
        {"a: \"x\n\"\n", R"({a="x "})"},
        // An escaped line break joins without a blank and keeps the white before it; escapes next to a
        // break stay.
        {"a: \"x \\\n  y\"\n", R"({a="x y"})"},
        {"a: \"x\\\n\n  y\"\n", "{a=\"x\ny\"}"},
        {"a: \"x\\t\n  y\"\n", "{a=\"x\t y\"}"},
        {"\"k\n  ey\": v\n", R"({k ey="v"})"},
        // Plain, inside a flow collection.
        {"a: [x\n   y, z]\n", R"({a=["x y","z"]})"},
        {"a: [x\n\n  y\n  ]\n", "{a=[\"x\ny\"]}"},
        // Plain, continued on deeper lines: the lines' white goes, empty lines count when a deeper line
        // follows them.
        {"a: one  \n  two\t\n  three\n", R"({a="one two three"})"},
        {"a: one\n\n  two\n", "{a=\"one\ntwo\"}"},
        {"a:\n  one\n\n\n  two\nb: 1\n", "{a=\"one\n\ntwo\",b=\"1\"}"},
        {"a: one\n\nb: 1\n", R"({a="one",b="1"})"},
        {"a: x\n    \nb: 1\n", R"({a="x",b="1"})"},
        {"a: x\n  \n", R"({a="x"})"},
        {"- one\n\n-\n  two\n\n\n  three\n", "[\"one\",\"two\n\nthree\"]"},
        // Block scalars keep their own rules.
        {"a: >\n  x\n  y\n", R"({a="x y"})"},
        {"a: |\n  x  \n  y\n", "{a=\"x  \ny\"}"},
    });
}

TEST(UniYAMLReader, ReadsCollectionsInsideFlowSequences)
{
    expectTrees({
        {"[{}]\n", "[{}]"},
        {"[1, {}]\n", R"(["1",{}])"},
        {"[[], [[]]]\n", "[[],[[]]]"},
        {"[[1, 2], [3]]\n", R"([["1","2"],["3"]])"},
        {"[{a: 1}, {b: [c, {}]}]\n", R"([{a="1"},{b=["c",{}]}])"},
        {"a: [1, {}]\nb: 2\n", R"({a=["1",{}],b="2"})"},
        {"- [x, [y]]\n- z\n", R"([["x",["y"]],"z"])"},
        {"a: [\n  [1],\n  {b: 2}\n]\n", R"({a=[["1"],{b="2"}]})"},
        // The writer's JSON.
        {R"({"a":[{},[],{"b":[1,{"c":"d"}]}],"e":{}})", R"({a=[{},[],{b=["1",{c="d"}]}],e={}})"},
        // Closers must still match.
        {"[{]\n", "error: unexpected closing brace at line 1"},
        {"[[1}]\n", "error: unexpected closing brace at line 1"},
        {"[{a: 1}\n", "error: unclosed brace"},
    });
}

TEST(UniYAMLReader, ReadsWhatTheWriterEscapes)
{
    struct Row
    {
        const char* text;
        QString value;
    };
    const Row rows[] = {
        // An escaped backslash right before the closing quote.
        {"a: \"x\\\\\"\n", "x\\"},
        {"a: \"\\\\\"\n", "\\"},
        {"a: \"\\\\\\\"\"\n", "\\\""},
        // Doubled single quotes are undone once, not twice.
        {"a: '''x'''\n", "'x'"},
        {"a: ''''\n", "'"},
        {"a: 'x'''\n", "x'"},
        // The writer's hexadecimal escapes; anything else after a backslash stays.
        {"a: \"\\x41\\x00\\u00e9\\u2028\"\n", QString("A") + QChar(0) + QChar(0xe9) + QChar(0x2028)},
        {"a: \"\\xZZ \\u12\"\n", "\\xZZ \\u12"},
        {"a: \"\\0\\r\\n\\'\"\n", QString(QChar(0)) + "\r\n'"},
    };
    for (const auto& row : rows) {
        const auto result = UniYAML::decode(QString::fromUtf8(row.text));
        ASSERT_TRUE(result) << row.text << ": " << result.error.detail.toStdString();
        EXPECT_EQ((*result.node)["a"]->stringValue(), row.value) << row.text;
    }
}

TEST(UniYAMLReader, NamesEachFaultAndItsLine)
{
    struct Row
    {
        const char* text;
        const char* detail;
    };
    const Row rows[] = {
        {"abc", "unexpected stream end at line 1"},
        {"abc\n", "unexpected value at line 1"},
        {"a: 1\nb\n", "unexpected value at line 2"},
        {"  a: 1\n", "unexpected indentation at line 1"},
        {"  - x\n", "unexpected indentation at line 1"},
        {"  [x]\n", "unexpected indentation at line 1"},
        {"a:\n  x\n b\n", "unexpected indentation at line 3"},
        {"a: >\n    x\n  y\n", "unexpected indentation at line 3"},
        {"-\n- x\n", "unexpected indentation at line 2"},
        {"a:\n  b: 1\n c: 2\n", "indentation mismatch at line 3"},
        {"- a\n  - b\n", "indentation mismatch at line 2"},
        {"a:\n  b: 1\n  - x\n", "value type mismatch at line 3"},
        {"[a: 1]\n", "value type mismatch at line 1"},
        {"a: ]\n", "unexpected closing brace at line 1"},
        {"- }\n", "unexpected closing brace at line 1"},
        {"a: 1\n}\n", "unexpected closing brace at line 2"},
        {"[x}\n", "unexpected closing brace at line 1"},
        {": x\n", "unexpected colon at line 1"},
        {"a: 1\n\n: x\n", "unexpected colon at line 3"},
        {"{a}\n", "unexpected value at line 1"},
        {"-", "unexpected value at line 1"},
        {"a: |", "unexpected stream end at line 1"},
        {"a: | x\n", "unexpected trailing characters at line 1"},
        // Chomping indicators are not read: by the token rules "|" is the indicator and "-" trails it.
        {"a: |-\n  x\n", "unexpected trailing characters at line 1"},
        {"a: >+\n  x\n", "unexpected trailing characters at line 1"},
        {"a: |\nb: 1\n", "missing value at line 2"},
        {"a: 'x\n", "unclosed quotes at line 1"},
        {"a: \"x\\\"\n", "unclosed quotes at line 1"},
        {"a: \"", "unclosed quotes at line 1"},
        // Faults found once the text is read carry no line.
        {"{a: 1\n", "unclosed brace"},
        {"a: [1, 2,\n", "unclosed brace"},
        {"a: [1, 2\n", "unexpected stream end at line 2"},
        {"a: 1\n-\n", "dictionary value mismatch"},
        // Carriage return and line feed count as one line; so does a carriage return alone and the
        // next-line character; line breaks inside a quoted scalar count too.
        {"a:\r\n  b: 2\r\n  - x\r\n", "value type mismatch at line 3"},
        {"x: 1\r\n\r\n\r\n: y\r\n", "unexpected colon at line 4"},
        {"a: 1\rb\r", "unexpected value at line 2"},
        {"a: 1\xc2\x85\xc2\x85: y\n", "unexpected colon at line 3"},
        {"a: \"x\n  y\"\n: z\n", "unexpected colon at line 3"},
        {"a:\r\n  one\r\n two\r\n", "unexpected indentation at line 3"},
    };
    for (const auto& row : rows) {
        const auto result = UniYAML::decode(QString::fromUtf8(row.text));
        EXPECT_FALSE(result) << row.text;
        EXPECT_EQ(result.error.detail, QString::fromUtf8(row.detail)) << row.text;
    }
}
