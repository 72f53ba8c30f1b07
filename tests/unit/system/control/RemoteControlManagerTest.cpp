#include "system/control/RemoteControlManager.h"

#include "base/Logger.h"
#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "support/TestEnvironment.h"
#include "system/control/CoreActions.h"
#include "system/control/MenuItemFactory.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>

using namespace fw;
using fw::test::loggedText;

namespace {

// Records the follow-up requests of a selection, in order.
class RecordingCoreActions final : public CoreActions
{
public:
    QStringList calls;
    void updateAllProviders(ProviderKind, FailureCount) override { calls << "updateAllProviders"; }
    void requestMergedProxyList(ProxyListCompletion) override { calls << "requestMergedProxyList"; }
    void resetStreams() override { calls << "resetStreams"; }
    void reloadCurrentConfig() override { calls << "reloadCurrentConfig"; }
};

RemoteControl controller(const QString& url, const QString& secret = "s3cr3t-controller")
{
    return RemoteControl{"Lab", url, secret, "5B1E3C0A-0000-4000-8000-000000000001"};
}

QString storedSelection()
{
    return SettingsStore::standard().stringValue("selectedRemoteControlConfigID").value_or("<absent>");
}

class ExternalController : public testing::Test
{
protected:
    void SetUp() override
    {
        CoreActions::setShared(&actions);
        ConfigManager::shared().setApiPort("7777");
        ConfigManager::shared().setApiSecret("own-secret");
    }
    void TearDown() override { CoreActions::setShared(nullptr); }

    RecordingCoreActions actions;
};

} // namespace

TEST(RemoteControl, RecordCoding)
{
    const RemoteControl control = controller("http://10.0.0.2:9090");
    const auto decoded = RemoteControl::decode(control.toJson());
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(*decoded, control);
    EXPECT_EQ(control.toJson().keys(), (QStringList{"name", "secret", "url", "uuid"}));
    for (const char* key : {"name", "url", "secret", "uuid"}) {
        QJsonObject missing = control.toJson();
        missing.remove(key);
        EXPECT_FALSE(RemoteControl::decode(missing).ok()) << key;
        QJsonObject wrong = control.toJson();
        wrong.insert(key, 1);
        EXPECT_FALSE(RemoteControl::decode(wrong).ok()) << key;
    }
}

TEST_F(ExternalController, ASelectedControllerBecomesTheRestBaseAndSecret)
{
    RemoteControlManager::didSelectMenuItem(controller("http://10.0.0.2:9090"));
    EXPECT_EQ(ConfigManager::apiUrl(), "http://10.0.0.2:9090");
    EXPECT_EQ(ConfigManager::shared().requestSecret(), "s3cr3t-controller");
    EXPECT_EQ(storedSelection(), "5B1E3C0A-0000-4000-8000-000000000001");
    ASSERT_TRUE(RemoteControlManager::selectConfig().has_value());
    EXPECT_EQ(RemoteControlManager::selectConfig()->name, "Lab");
    EXPECT_EQ(actions.calls, (QStringList{"resetStreams", "reloadCurrentConfig", "requestMergedProxyList"}));
}

TEST_F(ExternalController, NoModelOrAnAddressThatIsNoHttpControllerClearsTheSelection)
{
    const std::optional<RemoteControl> rows[] = {
        std::nullopt,
        controller("not a url"),
        controller("10.0.0.2:9090"),
        controller("file:///etc/passwd"),
        controller("ftp://10.0.0.2/"),
        controller("javascript:alert(1)"),
        controller("http://"),
    };
    for (const auto& row : rows) {
        RemoteControlManager::didSelectMenuItem(controller("https://controller.example:9443"));
        EXPECT_EQ(ConfigManager::apiUrl(), "https://controller.example:9443");
        actions.calls.clear();

        RemoteControlManager::didSelectMenuItem(row);
        const std::string what = row ? row->url.toStdString() : "no model";
        EXPECT_EQ(ConfigManager::apiUrl(), "http://127.0.0.1:7777") << what;
        EXPECT_EQ(ConfigManager::shared().requestSecret(), "own-secret") << what;
        EXPECT_EQ(ConfigManager::shared().overrideSecret(), std::nullopt) << what;
        EXPECT_EQ(storedSelection(), "") << what;
        EXPECT_FALSE(RemoteControlManager::selectConfig().has_value()) << what;
        // The streams and the configuration follow the return to the application's core.
        EXPECT_EQ(actions.calls,
                  (QStringList{"resetStreams", "reloadCurrentConfig", "requestMergedProxyList"}));
    }
}

TEST_F(ExternalController, TheSecretAndAddressCredentialsNeverReachTheLog)
{
    RemoteControlManager::didSelectMenuItem(controller("http://admin:p4ssw0rd@10.0.0.2:9090", "s3cr3t-XYZ"));
    EXPECT_EQ(ConfigManager::shared().requestSecret(), "s3cr3t-XYZ");
    const QString log = loggedText();
    EXPECT_TRUE(log.contains("external controller selected: Lab http://10.0.0.2:9090"));
    EXPECT_FALSE(log.contains("s3cr3t-XYZ"));
    EXPECT_FALSE(log.contains("p4ssw0rd"));
}

TEST(RemoteControlManager, NoControllerIsSelectedAtLaunchWhateverWasStored)
{
    SettingsStore::standard().set("selectedRemoteControlConfigID", "5B1E3C0A-0000-4000-8000-000000000001");
    EXPECT_FALSE(RemoteControlManager::selectConfig().has_value());
    ConfigManager::shared().setApiPort("7890");
    EXPECT_EQ(ConfigManager::apiUrl(), "http://127.0.0.1:7890");
}

TEST(RemoteControlManager, WithoutCoreActionsTheSelectionStillMovesTheRestBase)
{
    RemoteControlManager::didSelectMenuItem(controller("https://controller.example"));
    EXPECT_EQ(ConfigManager::apiUrl(), "https://controller.example");
}
