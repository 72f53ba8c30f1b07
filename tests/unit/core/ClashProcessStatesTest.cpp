/*
 * Checks by fixed values how raw integers become core states, how long a restart waits as retries
 * add up, and what text a start error puts in the log. No process is started and the tests share
 * no state, so their order does not matter.
 */
#include "core/ClashProcess.h"
#include "core/StartMetaError.h"

#include <gtest/gtest.h>

using namespace fw;
using namespace std::chrono_literals;

TEST(ClashProcessStates, RawValuesMakeStatesOnlyFromZeroToFive)
{
    EXPECT_EQ(ClashProcess::coreStateFromRaw(0), ClashProcess::CoreState::stopped);
    EXPECT_EQ(ClashProcess::coreStateFromRaw(1), ClashProcess::CoreState::startFailed);
    EXPECT_EQ(ClashProcess::coreStateFromRaw(2), ClashProcess::CoreState::checkingHelper);
    EXPECT_EQ(ClashProcess::coreStateFromRaw(3), ClashProcess::CoreState::helperReady);
    EXPECT_EQ(ClashProcess::coreStateFromRaw(4), ClashProcess::CoreState::starting);
    EXPECT_EQ(ClashProcess::coreStateFromRaw(5), ClashProcess::CoreState::running);
    // One step outside either end of the range gives an empty optional, not a state without a
    // name.
    EXPECT_EQ(ClashProcess::coreStateFromRaw(-1), std::nullopt);
    EXPECT_EQ(ClashProcess::coreStateFromRaw(6), std::nullopt);
}

TEST(ClashProcessStates, TheRestartDelayGrowsByTheTable)
{
    // The rows come in pairs at both ends of a step, so a limit moved by one fails: 9 retries
    // still wait 500ms, 10 already wait 2s.
    const std::pair<int, std::chrono::milliseconds> table[] = {{0, 500ms}, {9, 500ms}, {10, 2s},  {19, 2s},
                                                               {20, 8s},   {29, 8s},   {30, 15s}, {39, 15s},
                                                               {40, 60s},  {1000, 60s}};
    for (const auto& [retryTimes, delay] : table)
        EXPECT_EQ(ClashProcess::restartDelay(retryTimes), delay) << retryTimes;
}

TEST(StartMetaError, TheLogShowsTheCaseAndItsText)
{
    // A case with text prints it quoted in parentheses.
    EXPECT_EQ(StartMetaError::startMetaFailed("unknown error").description(),
              "startMetaFailed(\"unknown error\")");
    EXPECT_EQ(StartMetaError::pushConfigFailed("Body invalid").description(),
              "pushConfigFailed(\"Body invalid\")");
    EXPECT_EQ(StartMetaError::configMissing().description(), "configMissing");
    EXPECT_EQ(StartMetaError::remoteConfigMissing().description(), "remoteConfigMissing");
    EXPECT_EQ(StartMetaError::helperNotFound().description(), "helperNotFound");
    EXPECT_EQ(StartMetaError::launchPathMissing().description(), "launchPathMissing");
}
