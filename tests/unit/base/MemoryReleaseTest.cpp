#include "base/MemoryRelease.h"

#include <gtest/gtest.h>
#include <QSemaphore>
#include <QThreadPool>

using namespace fw;

namespace {

constexpr int kPatienceMs = 60000;

// A release that the test lets through one walk at a time (or that gives up after a long while, should
// the test have stopped letting walks through).
QSemaphore walkStarted;
QSemaphore walkMayEnd;

void heldRelease()
{
    walkStarted.release();
    walkMayEnd.tryAcquire(1, kPatienceMs);
}

} // namespace

TEST(MemoryRelease, WorkThatEndsDuringAWalkHasItWalkAgainAndSmallWorkNone)
{
    MemoryRelease::afterWorkOn(MemoryRelease::kLargeWorkBytes - 1, heldRelease);
    MemoryRelease::afterWorkOn(MemoryRelease::kLargeWorkBytes, heldRelease);
    ASSERT_TRUE(walkStarted.tryAcquire(1, kPatienceMs));

    // Two more large pieces of work end while the first walk runs: one more walk serves both.
    MemoryRelease::afterWorkOn(MemoryRelease::kLargeWorkBytes, heldRelease);
    MemoryRelease::afterWorkOn(MemoryRelease::kLargeWorkBytes, heldRelease);
    walkMayEnd.release();
    ASSERT_TRUE(walkStarted.tryAcquire(1, kPatienceMs));
    walkMayEnd.release();

    // Once that walk is over, the next large work starts a walk of its own (and the small one none:
    // the walks seen are exactly the three let through).
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(walkStarted.available(), 0);
    MemoryRelease::afterWorkOn(MemoryRelease::kLargeWorkBytes, heldRelease);
    ASSERT_TRUE(walkStarted.tryAcquire(1, kPatienceMs));
    walkMayEnd.release();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(walkStarted.available(), 0);
}
