/*
 * Checks that rankResults drops servers that can't be used and orders the rest by rising average,
 * keeping equal averages in input order.
 */
#include "backend/DoHService.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

CheckResult result(const char* server, double average, QSet<int> timedOut = {},
                   QMap<int, QString> errors = {})
{
    return CheckResult{QString::fromLatin1(server),
                       PingSummary{average, std::move(timedOut), std::move(errors)}};
}

} // namespace

TEST(DoHRanking, DropsUnusableAndSortsStably)
{
    // Sorting alone would put lost (0) and errors (1) first, but both are dropped, while two-lost
    // stays and leads with 10 because only 0 and 2 timed out.
    const QStringList ranked = DoHService::rankResults({
        result("https://slow", 90),
        result("https://tie-first", 40),
        result("https://errors", 1, {}, {{1, "connection refused"}}),
        result("https://lost", 0, {0, 1, 2}),
        result("https://tie-second", 40),
        result("https://two-lost", 10, {0, 2}),
    });
    EXPECT_EQ(ranked,
              (QStringList{"https://two-lost", "https://tie-first", "https://tie-second", "https://slow"}));
    EXPECT_TRUE(DoHService::rankResults({}).isEmpty());
}
