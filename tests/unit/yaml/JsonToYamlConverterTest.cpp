/*
 * Checks the conversion of JSON bytes to block YAML, looking both at the returned text and at what
 * is printed to standard output meanwhile. A local helper captures that output around one
 * conversion, so a test can tell quiet refusal from refusal with a message.
 */
#include "yaml/JsonToYamlConverter.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

struct Conversion
{
    std::optional<QString> yaml;
    std::string output;
};

Conversion convert(const QByteArray& json)
{
    // GoogleTest allows one stdout capture at a time, so the start here must be paired with the
    // fetch below before another conversion runs.
    testing::internal::CaptureStdout();
    Conversion result{JsonToYamlConverter::convert(json), {}};
    result.output = testing::internal::GetCapturedStdout();
    return result;
}

} // namespace

TEST(JsonToYamlConverter, WritesAProfileAsBlockYaml)
{
    // The YAML keys come out sorted, not in input order. The password keeps its quotes because a
    // plain 123456 would read back as an integer, while 443.0 is written as 443.
    const auto result = convert(R"({"port":7890,"mode":"rule","allow-lan":false,
        "proxies":[{"name":"node 1","type":"ss","password":"123456","port":443.0}],
        "rules":["MATCH,DIRECT"]})");
    EXPECT_EQ(result.yaml, QStringLiteral("allow-lan: false\n"
                                          "mode: rule\n"
                                          "port: 7890\n"
                                          "proxies: \n"
                                          "  - name: node 1\n"
                                          "    password: \"123456\"\n"
                                          "    port: 443\n"
                                          "    type: ss\n"
                                          "rules: \n"
                                          "  - \"MATCH,DIRECT\"\n"));
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(JsonToYamlConverter::convert(QStringLiteral("{}")), QStringLiteral("{}\n"));
    EXPECT_EQ(JsonToYamlConverter::convert("{\"a\":\"b\"}"), QStringLiteral("a: b\n"));
}

TEST(JsonToYamlConverter, GivesNothingForOtherInput)
{
    const auto array = convert("[]");
    EXPECT_FALSE(array.yaml);
    EXPECT_EQ(array.output, "");

    const auto malformed = convert("{\"a\":");
    EXPECT_FALSE(malformed.yaml);
    // Searching backwards from position 0 can match only there, which makes this a prefix test.
    EXPECT_EQ(malformed.output.rfind("convert json to yaml error: ", 0), 0u) << malformed.output;
    EXPECT_GT(malformed.output.size(), std::string("convert json to yaml error: \n").size());
    EXPECT_EQ(malformed.output.back(), '\n');

    // The null sits two levels down, so one unsupported value anywhere inside must void the whole
    // result.
    const auto withNull = convert(R"({"a":{"b":[1,null]}})");
    EXPECT_FALSE(withNull.yaml);
    EXPECT_EQ(withNull.output, " parse error:  unsupported type\n");
}
