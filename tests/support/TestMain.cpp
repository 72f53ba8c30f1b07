#include "support/TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class EnvironmentListener final : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { fw::test::TestEnvironment::setUp(); }
    void OnTestEnd(const testing::TestInfo&) override { fw::test::TestEnvironment::tearDown(); }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // Before the application object: it reads the environment once.
    fw::test::TestEnvironment::setUp();
    QApplication app(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new EnvironmentListener);
    const int status = RUN_ALL_TESTS();
    fw::test::TestEnvironment::tearDown();
    return status;
}
