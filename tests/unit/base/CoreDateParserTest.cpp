#include "base/CoreDateParser.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(CoreDateParser, AcceptsRfc3339WithAnyFractionAndZone)
{
    const QDateTime base(QDate(2025, 2, 21), QTime(5, 6, 1), Qt::UTC);
    struct Row
    {
        const char* text;
        QDateTime expected;
    };
    const Row rows[] = {
        {"2025-02-21T05:06:01Z", base},
        {"2025-02-21T05:06:01.1Z", base.addMSecs(100)},
        {"2025-02-21T05:06:01.12Z", base.addMSecs(120)},
        {"2025-02-21T05:06:01.123456789Z", base.addMSecs(123)},
        {"2025-02-21T13:06:01.123456789+08:00", base.addMSecs(123)},
        {"2025-02-20T23:36:01-05:30", base},
        {"0001-01-01T00:00:00Z", QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC)},
    };
    for (const auto& row : rows) {
        const auto parsed = CoreDateParser::parse(QString::fromLatin1(row.text));
        ASSERT_TRUE(parsed) << row.text;
        EXPECT_EQ(*parsed, row.expected) << row.text;
    }
}

TEST(CoreDateParser, RejectsEverythingElse)
{
    for (const char* text : {"", "2025-02-21", "2025-02-21T05:06:01", "2025-02-21T05:06:01.Z",
                             "2025-02-21T05:06:01.1234567890Z", "2025-13-01T00:00:00Z", "2025-02-30T00:00:00Z",
                             "2025-02-21T24:00:00Z", "2025-02-21T05:06:01+0800", "2025-02-21T05:06:01Z ",
                             "2025-02-21 05:06:01Z", "２０２５-02-21T05:06:01Z", "2025-02-21T05:06:01+24:00"}) {
        EXPECT_FALSE(CoreDateParser::parse(QString::fromUtf8(text))) << text;
    }
}
