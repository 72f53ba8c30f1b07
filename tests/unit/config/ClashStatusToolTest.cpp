/*
 * Checks when a configuration without a usable port leads to the fatal alert, and what each answer
 * to it sets off. The running flag of ConfigManager and the configuration passed in decide
 * together whether the alert appears. The fixture puts recorders in place of the terminator and
 * the file opener, and a scripted presenter answers, so the test process goes on and no editor
 * opens. The last test exercises ApplicationTerminator without the tool.
 */
#include "config/ClashStatusTool.h"

#include "base/MainQueue.h"
#include "base/Paths.h"
#include "config/ApplicationTerminator.h"
#include "config/ConfigManager.h"
#include "ConfigTestSupport.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QThread>
#include <thread>

using namespace fw;
using namespace fw::test;

namespace {

// The order is mixed, HTTP, SOCKS: config(0, 7890, 0) has an HTTP port and nothing else.
std::shared_ptr<const ClashConfig> config(qint64 mixed, qint64 http, qint64 socks)
{
    auto cfg = std::make_shared<ClashConfig>();
    cfg->mixedPort = mixed;
    cfg->port = http;
    cfg->socksPort = socks;
    return cfg;
}

class ClashStatusToolTest : public testing::Test
{
protected:
    ClashStatusToolTest()
    {
        ApplicationTerminator::setHandler([this] { ++terminations; });
        ClashStatusTool::setFileOpener([this](const QString& path) { opened.append(path); });
    }
    // Both hooks capture `this`, so they are taken out before the members they write to are
    // destroyed.
    ~ClashStatusToolTest() override
    {
        ApplicationTerminator::setHandler({});
        ClashStatusTool::setFileOpener({});
    }

    ScriptedAlertPresenter alerts;
    int terminations = 0;
    QStringList opened;
};

} // namespace

TEST_F(ClashStatusToolTest, PortAlertTable)
{
    // A negative port counts as no port, so -1 beside two zeros still alerts. A missing
    // configuration stays quiet even while running, since there is nothing to judge.
    const struct
    {
        const char* name;
        bool running;
        std::shared_ptr<const ClashConfig> cfg;
        bool alert;
    } cases[] = {
        {"no port at all", true, config(0, 0, 0), true},
        {"mixed port", true, config(7890, 0, 0), false},
        {"HTTP port only", true, config(0, 7890, 0), false},
        // A SOCKS-only configuration works; it is not a configuration that opened no port.
        {"SOCKS port only", true, config(0, 0, 7891), false},
        {"negative mixed port, no other", true, config(-1, 0, 0), true},
        {"not running", false, config(0, 0, 0), false},
        {"no configuration", true, nullptr, false},
    };
    // Alerts and terminations add up over the rows: the total is 1 after the first row, stays 1
    // through the next three, and is 2 from the negative port on.
    int expectedAlerts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigManager::shared().setIsRunning(c.running);
        ClashStatusTool::checkPortConfig(c.cfg);
        // Gives an unwanted alert its chance to appear; otherwise a quiet row could pass just
        // because nothing had run yet.
        ASSERT_TRUE(drainMainQueue());
        if (c.alert)
            ++expectedAlerts;
        EXPECT_EQ(alerts.presented().size(), expectedAlerts);
        EXPECT_TRUE(waitUntil([&] { return terminations == expectedAlerts; }));
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(loggedText().count("checkPortConfig(cfg:) checkPortConfig: "), expectedAlerts);
}

TEST_F(ClashStatusToolTest, QuitEndsTheApplication)
{
    ConfigManager::shared().setIsRunning(true);
    ClashStatusTool::checkPortConfig(config(0, 0, 0));
    ASSERT_TRUE(waitUntil([&] { return terminations == 1; }));

    ASSERT_EQ(alerts.presented().size(), 1);
    const AlertRequest& alert = alerts.presented().first();
    EXPECT_EQ(alert.messageText, "Fernwick Start Error!");
    EXPECT_EQ(alert.informativeText, "Ports Open Fail, Please try to restart Fernwick");
    EXPECT_EQ(alert.buttons, (QStringList{"Quit", "Edit Config"}));
    // Both buttons end the application, so the empty list is what tells Quit from Edit Config.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(
        loggedText().contains("[error] ClashStatusTool.cpp checkPortConfig(cfg:) checkPortConfig: 0 \n"));
}

TEST_F(ClashStatusToolTest, EditConfigOpensTheDefaultFileThenEnds)
{
    // Answers are button indexes: Quit is 0 and Edit Config is 1.
    alerts.answers = {1};
    ConfigManager::shared().setIsRunning(true);
    // Called off the main thread; the alert still appears on it.
    QThread* thread = QThread::create([] { ClashStatusTool::checkPortConfig(config(0, 0, 0)); });
    thread->start();
    // The main thread stands still here. checkPortConfig() must return without waiting for its
    // alert, or the two threads would block each other.
    thread->wait();
    delete thread;

    ASSERT_TRUE(waitUntil([&] { return terminations == 1; }));
    EXPECT_EQ(opened, QStringList{Paths::configFolderPath() + "config.yaml"});
}

TEST(ApplicationTerminator, RunsTheInstalledSequenceOnTheMainThreadLater)
{
    int runs = 0;
    bool onMain = false;
    ApplicationTerminator::setHandler([&] {
        ++runs;
        onMain = MainQueue::isMainThread();
    });
    ApplicationTerminator::terminate();
    // Never inside the caller: the alert that asked for it has returned first.
    EXPECT_EQ(runs, 0);
    // The handler changes `runs` and `onMain` without a lock, which works because a request from
    // another thread is carried out on the main thread too.
    std::thread([] { ApplicationTerminator::terminate(); }).join();
    ASSERT_TRUE(waitUntil([&] { return runs == 2; }));
    EXPECT_TRUE(onMain);
    // The handler refers to locals of this test and must be gone before they are.
    ApplicationTerminator::setHandler({});
}
