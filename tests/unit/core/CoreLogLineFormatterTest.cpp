/*
 * Checks two readers of the core's text: one turns a log line into a short "[level] message" form,
 * the other carries a MetaServer record as JSON. Both want an exact shape: a log line of another
 * shape comes back as it was, and JSON of another shape gives no record.
 */
#include "core/CoreLogLineFormatter.h"

#include "core/MetaServer.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(CoreLogLineFormatter, Table)
{
    struct Row
    {
        QString line;
        QString expected;
    };
    // Both level and msg must be there: with lvl or text in their place the line comes back whole.
    // Blanks between keys are skipped, blanks inside the message stay, and a line feed after the
    // closing quote is dropped.
    const Row rows[] = {
        {R"(time="2025-02-21T13:06:01.1+08:00" level=info msg="RESTful API listening at: 127.0.0.1:9090")",
         "[info] RESTful API listening at: 127.0.0.1:9090"},
        {R"(time="x"   level=warning    msg="two  blanks kept")", "[warning] two  blanks kept"},
        {"time=\"x\" level=error msg=\"ends with quote and feed\"\n", "[error] ends with quote and feed"},
        {R"(time="x" level=info)", R"(time="x" level=info)"},
        {R"(time="x" lvl=info msg="m")", R"(time="x" lvl=info msg="m")"},
        {R"(time="x" level=info text="m")", R"(time="x" level=info text="m")"},
        {"configuration file /a.yaml test is successful", "configuration file /a.yaml test is successful"},
        {"", ""},
        {R"(t level=debug msg="")", "[debug] "},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CoreLogLineFormatter::format(row.line), row.expected) << row.line.toStdString();
}

TEST(MetaServer, JsonRoundTripAndStrictReading)
{
    const MetaServer record{"127.0.0.1:9090", "", ""};
    const QString json = record.toJson();
    EXPECT_TRUE(json.contains(R"("secret": "")"));
    EXPECT_EQ(MetaServer::fromJson(json), record);

    // An extra key does no harm, but a missing log or a number as the secret does.
    EXPECT_TRUE(MetaServer::fromJson(R"({"externalController":"a","secret":"s","log":"l","extra":1})"));
    EXPECT_FALSE(MetaServer::fromJson(R"({"externalController":"a","secret":"s"})"));
    EXPECT_FALSE(MetaServer::fromJson(R"({"externalController":"a","secret":5,"log":""})"));
    EXPECT_FALSE(MetaServer::fromJson("start failed: no such file"));
    EXPECT_FALSE(MetaServer::fromJson("[]"));
}
