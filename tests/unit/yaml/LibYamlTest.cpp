#include "yaml/LibYaml.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

using namespace fw;

TEST(LibYaml, ReadsTypedScalarsAndKeepsMappingOrder)
{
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
    QStringList keys;
    for (const auto& [key, value] : root.entries())
        keys << key;
    EXPECT_EQ(keys, (QStringList{"mixed-port", "port", "allow-lan", "ratio", "secret", "mode", "hex", "list"}));
    EXPECT_EQ(root.find("mixed-port")->toInteger(), 7890);
    EXPECT_EQ(root.find("port")->toText(), QString("7891"));
    EXPECT_EQ(root.find("allow-lan")->toBool(), false);
    EXPECT_EQ(root.find("ratio")->toDouble(), 1.5);
    EXPECT_TRUE(root.find("secret")->isNull());
    EXPECT_EQ(root.find("hex")->toInteger(), 31);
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
        {"a: 1\nb: [1, 2\n", 3},
        {"a: 1\n  b: 2\n", 2},
        {"a: 1\na: 2\n", 2},
        {"a: *missing\n", 1},
        {"a: 1\r\nb: 2\r\nc: [\r\n", 4},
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
    QByteArray laughs = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
    for (char c = 'b'; c <= 'k'; ++c)
        laughs += QByteArray(1, c) + ": &" + QByteArray(1, c) + " [*" + QByteArray(1, char(c - 1)) + ", *" +
                  QByteArray(1, char(c - 1)) + ", *" + QByteArray(1, char(c - 1)) + ", *" +
                  QByteArray(1, char(c - 1)) + ", *" + QByteArray(1, char(c - 1)) + "]\n";
    EXPECT_FALSE(LibYaml::parse(laughs));
    EXPECT_FALSE(LibYaml::parse(QByteArray(100000, '[')));
}

TEST(LibYaml, EmittedTextReadsBackAsTheSameValues)
{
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
    root.set("rules", YamlNode::sequence({YamlNode::text("DOMAIN-KEYWORD,x,REJECT"), YamlNode::text("- dash")}));
    root.set("nested", YamlNode::mapping({{"k", YamlNode::text("ü 中文")}}));
    const auto text = LibYaml::emit(root);
    ASSERT_TRUE(text);
    const auto back = LibYaml::parse(*text);
    ASSERT_TRUE(back) << text->toStdString();
    // NaN never equals itself; compare it apart.
    EXPECT_TRUE(std::isnan(*back.node->find("nan")->toDouble()));
    YamlNode expected = root, actual = *back.node;
    expected.set("nan", YamlNode::null());
    actual.set("nan", YamlNode::null());
    EXPECT_EQ(actual, expected) << text->toStdString();
    EXPECT_TRUE(text->startsWith("external-controller: 127.0.0.1:9090\n")) << text->toStdString();
}
