/*
 * Triggers an item with a model and then one without, and reads the selection back from the shared
 * managers.
 */
#include "views/main/ExternalControlMenuItem.h"

#include "config/ConfigManager.h"
#include "system/control/RemoteControlManager.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(ExternalControlMenuItem, TriggeringSelectsItsModel)
{
    ConfigManager::shared().setApiPort("7890");
    ExternalControlMenuItem item(RemoteControl{"Lab", "http://10.1.2.3:9090", "secret", "uuid-1"});
    EXPECT_EQ(item.text(), "Lab");
    item.trigger();
    EXPECT_EQ(ConfigManager::apiUrl(), "http://10.1.2.3:9090");
    EXPECT_EQ(RemoteControlManager::selectConfig()->uuid, "uuid-1");

    // Without a model, triggering clears the earlier selection.
    ExternalControlMenuItem local(std::nullopt);
    local.trigger();
    EXPECT_EQ(ConfigManager::apiUrl(), "http://127.0.0.1:7890");
    EXPECT_FALSE(RemoteControlManager::selectConfig().has_value());
}
