/*
 * Makes script commands by name, with or without the Fernwick prefix, and checks that they keep
 * their arguments while performing them yields no value.
 */
#include "base/ScriptCommand.h"

#include "base/ProxyModeChangeCommand.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(ScriptCommand, TheThreeNamedCommandsDoNothing)
{
    for (const char* name : {"ProxyModeChangeCommand", "ProxySettingCommand", "TunModeSettingCommand",
                             "Fernwick.ProxyModeChangeCommand", "Fernwick.TunModeSettingCommand"}) {
        auto command = ScriptCommand::make(QString::fromLatin1(name), {{"mode", "Global"}, {"enable", true}});
        ASSERT_TRUE(command) << name;
        EXPECT_FALSE(command->performDefaultImplementation().isValid()) << name;
        EXPECT_EQ(command->arguments().value("mode"), "Global");
    }
    // The temporary command lives until the end of this statement, so the cast pointer is only
    // tested and not kept.
    EXPECT_TRUE(dynamic_cast<ProxyModeChangeCommand*>(ScriptCommand::make("ProxyModeChangeCommand").get()));
    EXPECT_FALSE(ScriptCommand::make("QuitCommand"));
    // A foreign prefix is refused even though the name after the dot is a known one.
    EXPECT_FALSE(ScriptCommand::make("Other.ProxySettingCommand"));
}
