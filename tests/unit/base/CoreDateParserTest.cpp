/*
 * Holds the date parser to RFC 3339 texts with a zone, from two sides: tables of texts that must
 * give an instant or nothing, and a sweep that compares it with QDate day by day. The sweep builds
 * its text from the very date it expects, so a wrong month length or leap rule fails at that day.
 */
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
    // Offsets are taken off to reach UTC: 13:06:01+08:00, and 23:36:01-05:30 on the day before,
    // both come to 05:06:01. Nine fraction digits keep 123 ms, as QDateTime holds nothing finer.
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
    // Nine fraction digits pass above, ten do not. The full-width digits need fromUtf8 below;
    // fromLatin1 would split them into single bytes.
    for (const char* text :
         {"", "2025-02-21", "2025-02-21T05:06:01", "2025-02-21T05:06:01.Z", "2025-02-21T05:06:01.1234567890Z",
          "2025-13-01T00:00:00Z", "2025-02-30T00:00:00Z", "2025-02-21T24:00:00Z", "2025-02-21T05:06:01+0800",
          "2025-02-21T05:06:01Z ", "2025-02-21 05:06:01Z", "２０２５-02-21T05:06:01Z",
          "2025-02-21T05:06:01+24:00"}) {
        EXPECT_FALSE(CoreDateParser::parse(QString::fromUtf8(text))) << text;
    }
}

TEST(CoreDateParser, EveryDayAgreesWithQtsCalendar)
{
    // Around the epoch and across the century leap rules, and the ends of the four-digit years.
    const std::pair<QDate, QDate> spans[] = {{QDate(1899, 1, 1), QDate(2101, 1, 1)},
                                             {QDate(1, 1, 1), QDate(2, 3, 1)},
                                             {QDate(9998, 12, 1), QDate(9999, 12, 31)}};
    for (const auto& [first, last] : spans) {
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            // 23:59:58.5 at -01:30 is 01:29:58.5 UTC on the next day, so month and year ends are
            // crossed too.
            const QString text =
                day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T23:59:58.5-01:30");
            const auto parsed = CoreDateParser::parse(text);
            ASSERT_TRUE(parsed) << text.toStdString();
            ASSERT_EQ(*parsed, QDateTime(day, QTime(23, 59, 58, 500), Qt::OffsetFromUTC, -5400))
                << text.toStdString();
        }
    }
    // 1900 and 2100 divide by 100 but not by 400, so they have no 29 February.
    for (const char* text :
         {"2023-02-29T00:00:00Z", "1900-02-29T00:00:00Z", "2100-02-29T00:00:00Z", "0000-01-01T00:00:00Z",
          "2025-04-31T00:00:00Z", "2025-02-21T05:60:00Z", "2025-02-21T05:06:60Z"}) {
        EXPECT_FALSE(CoreDateParser::parse(QString::fromLatin1(text))) << text;
    }
}
