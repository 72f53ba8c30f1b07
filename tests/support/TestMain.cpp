#include "app/ServiceWiring.h"
#include "support/TestEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <QApplication>

namespace {

class EnvironmentListener final : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { fw::test::TestEnvironment::setUp(); }
    void OnTestEnd(const testing::TestInfo&) override { fw::test::TestEnvironment::tearDown(); }
};

} // namespace

int main(int argc, char** argv)
{
    fw::ServiceWiring::install();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // Before the application object: it reads the environment once.
    fw::test::TestEnvironment::setUp();
    QApplication app(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new EnvironmentListener);
    const int status = RUN_ALL_TESTS();
    fw::test::TestEnvironment::tearDown();
    // The verdict is in. The process-wide instances a case made (network sessions on their threads,
    // watchers, requests still under way to stand-ins that are gone) are not torn down one by one in an
    // order no case chose: the program ends here, with the verdict as its status.
    std::fflush(nullptr);
    std::_Exit(status);
}
