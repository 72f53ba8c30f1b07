/*
 * Checks a set of ports that starts full, from 1 to 65533, and shrinks through remove and
 * takeFirstFrom. The latter takes out and returns the lowest held port that is not below its
 * argument, or nullopt when none is left there.
 */
#include "core/FreePortSet.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(FreePortSet, HoldsOneUpToTheHighestPort)
{
    const FreePortSet free;
    EXPECT_EQ(free.size(), 65533);
    for (const auto& [port, held] : {std::pair<qint64, bool>{1, true},
                                     {65533, true},
                                     {0, false},
                                     {-1, false},
                                     {65534, false},
                                     {65535, false},
                                     {70000, false}}) {
        EXPECT_EQ(free.contains(port), held) << port;
    }
}

TEST(FreePortSet, TakingAndRemovingLeaveEachPortOnce)
{
    FreePortSet free;
    free.remove(7890);
    free.remove(7890);
    free.remove(0);
    free.remove(65534);
    // One less than 65533: the second removal of 7890 and the two ports outside the range change
    // nothing.
    EXPECT_EQ(free.size(), 65532);
    EXPECT_FALSE(free.contains(7890));

    EXPECT_EQ(free.takeFirstFrom(7890), 7891);
    EXPECT_EQ(free.takeFirstFrom(7890), 7892);
    EXPECT_EQ(free.takeFirstFrom(-4), 1);
    EXPECT_EQ(free.takeFirstFrom(65533), 65533);
    EXPECT_EQ(free.takeFirstFrom(65533), std::nullopt);
    EXPECT_EQ(free.takeFirstFrom(65534), std::nullopt);
    // The takes of 7891, 7892, 1 and 65533 bring 65532 down to 65528.
    EXPECT_EQ(free.size(), 65528);

    // Emptied: nothing is left to take from anywhere.
    for (std::optional<qint64> taken = free.takeFirstFrom(1); taken; taken = free.takeFirstFrom(*taken)) {
    }
    EXPECT_EQ(free.size(), 0);
    EXPECT_FALSE(free.contains(1));
}
