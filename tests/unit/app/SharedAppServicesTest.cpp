/*
 * Checks the connection word that coreStateText gives for a core state passed as its integer
 * value.
 */
#include "app/SharedAppServices.h"

#include "core/ClashProcess.h"

#include <gtest/gtest.h>

using namespace fw;
using State = ClashProcess::CoreState;

TEST(SharedAppServicesTest, CoreStateWordsOfTheMenuBarWindow)
{
    const std::pair<State, const char*> rows[] = {
        {State::stopped, "Disconnected"},      {State::startFailed, "Connection failed"},
        {State::checkingHelper, "Connecting"}, {State::helperReady, "Connecting"},
        {State::starting, "Connecting"},       {State::running, "Connected"},
    };
    for (const auto& [state, text] : rows)
        EXPECT_EQ(SharedAppServices::coreStateText(int(state)), QLatin1String(text)) << text;
    // A number outside the known states must read as stopped instead of yielding an empty word.
    EXPECT_EQ(SharedAppServices::coreStateText(42), QStringLiteral("Disconnected"));
}
