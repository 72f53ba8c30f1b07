#pragma once

#include "RecordingAppServices.h"
#include "support/doubles/RecordingNoticeBackend.h"

#include <chrono>
#include <gtest/gtest.h>
#include <QStringList>

namespace fw::test {

// The fixture of the delegate's tests: recorded services, recorded notices, time at a hundredth.
class DelegateTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Lets queued main-thread work run.
    static void settle();
    // Runs the event loop for `delay` (scaled) and some more: for checks that something did not happen.
    static void runFor(std::chrono::milliseconds delay);
    QStringList noticeTitles() const;

    RecordingNoticeBackend notices;
    RecordingAppServices services;
};

} // namespace fw::test
