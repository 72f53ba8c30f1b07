/*
 * Checks the login item switch at three levels: LoginServiceKit, which decides whether to call the
 * service, LaunchAtLogin, which publishes the resulting state to subscribers, and the autostart
 * entry on disk. The fixture tests replace the shared LoginItemService with a scripted one whose
 * status and errors they set before each call. The last test uses no scripted service and follows
 * the switch down to the file.
 */
#include "system/desktop/LaunchAtLogin.h"

#include "base/Logger.h"
#include "platform/XdgAutostartService.h"
#include "support/doubles/ScriptedLoginItemService.h"
#include "support/TestEnvironment.h"
#include "system/desktop/LoginServiceKit.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

using namespace fw;
using fw::test::loggedText;

namespace {

// Swaps the process-wide service for the scripted one. TearDown() takes it out again before the
// member is destroyed, so the last test does not meet a dead object.
class ScriptedLoginItem : public testing::Test
{
protected:
    void SetUp() override { LoginItemService::setSharedForTesting(&service); }
    void TearDown() override { LoginItemService::setSharedForTesting(nullptr); }

    ScriptedLoginItemService service;
};

} // namespace

// The return value tells whether a registration was made, not whether the item is on: for an item
// already enabled it is false. An item waiting for approval or not found is registered again.
TEST_F(ScriptedLoginItem, AddRegistersOnlyWhenNotEnabled)
{
    const struct
    {
        LoginItemStatus status;
        bool calls;
    } rows[] = {
        {LoginItemStatus::notRegistered, true},
        {LoginItemStatus::enabled, false},
        {LoginItemStatus::requiresApproval, true},
        {LoginItemStatus::notFound, true},
    };
    for (const auto& row : rows) {
        // Status and counter are set afresh for each row, because a registration can change the
        // status and the counter adds up.
        service.currentStatus = row.status;
        service.registerCalls = 0;
        EXPECT_EQ(LoginServiceKit::addLoginItems("/unused"), row.calls);
        EXPECT_EQ(service.registerCalls, row.calls ? 1 : 0);
    }
}

TEST_F(ScriptedLoginItem, RemoveUnregistersOnlyWhenEnabled)
{
    for (const auto status :
         {LoginItemStatus::notRegistered, LoginItemStatus::requiresApproval, LoginItemStatus::notFound}) {
        service.currentStatus = status;
        EXPECT_FALSE(LoginServiceKit::removeLoginItems("/unused"));
    }
    // The counter is checked after the loop, so a single call for one of the three statuses that
    // are not enabled would show.
    EXPECT_EQ(service.unregisterCalls, 0);
    service.currentStatus = LoginItemStatus::enabled;
    EXPECT_TRUE(LoginServiceKit::removeLoginItems("/unused"));
    EXPECT_EQ(service.unregisterCalls, 1);
}

TEST_F(ScriptedLoginItem, FailuresAreLoggedAtErrorLevelAndReportFalse)
{
    service.registerError = "the folder is read-only";
    EXPECT_FALSE(LoginServiceKit::addLoginItems("/unused"));
    // Removal reaches the service only from the enabled status; without this line the call would
    // return false before meeting the error, and nothing would be logged.
    service.currentStatus = LoginItemStatus::enabled;
    service.unregisterError = "permission denied";
    EXPECT_FALSE(LoginServiceKit::removeLoginItems("/unused"));
    const QString log = loggedText();
    EXPECT_TRUE(log.contains(
        "[error] LoginServiceKit.cpp addLoginItems add loginItem error: the folder is read-only"));
    EXPECT_TRUE(log.contains(
        "[error] LoginServiceKit.cpp removeLoginItems remove loginItem error: permission denied"));
}

TEST_F(ScriptedLoginItem, ARefusedSwitchPublishesTheRealStateNotTheRequest)
{
    service.currentStatus = LoginItemStatus::enabled;
    std::vector<bool> seen;
    // Subscribing delivers the current state at once, so the status has to be enabled before this
    // point for the first value to be true.
    auto subscription = LaunchAtLogin::shared().isEnableVirable().asObservable().subscribe(
        [&seen](const bool& value) { seen.push_back(value); });
    EXPECT_EQ(seen, std::vector<bool>{true});

    service.unregisterError = "busy";
    LaunchAtLogin::shared().setIsEnable(false);
    EXPECT_TRUE(LaunchAtLogin::shared().isEnable());
    service.unregisterError.reset();
    LaunchAtLogin::shared().setIsEnable(false);
    // A registration that waits for approval counts as off.
    service.statusAfterRegistering = LoginItemStatus::requiresApproval;
    LaunchAtLogin::shared().setIsEnable(true);
    EXPECT_FALSE(LaunchAtLogin::shared().isEnable());
    // The first true comes from subscribing, the second from the refused switch-off, which
    // publishes the unchanged state again. The first false is the switch-off that worked, the
    // second the registration still waiting for approval. A control bound to this value is thus
    // set back even when nothing changed.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
    subscription.dispose();
}

TEST(LaunchAtLogin, TheSwitchCreatesAndRemovesTheAutostartEntry)
{
    const QString path = XdgAutostartService::standardEntryPath();
    std::vector<bool> seen;
    auto subscription = LaunchAtLogin::shared().isEnableVirable().asObservable().subscribe(
        [&seen](const bool& value) { seen.push_back(value); });

    LaunchAtLogin::shared().setIsEnable(true);
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_TRUE(LaunchAtLogin::shared().isEnable());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The entry has to start the running program, so its path is looked for in the escaped form
    // that an Exec line needs, not as the plain path.
    EXPECT_TRUE(file.readAll().contains(
        XdgAutostartService::execArgument(QCoreApplication::applicationFilePath()).toUtf8()));
    file.close();

    LaunchAtLogin::shared().setIsEnable(false);
    EXPECT_FALSE(QFileInfo::exists(path));
    // The leading false is the state at subscription, so the test relies on there being no entry
    // when it starts.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    subscription.dispose();
}
