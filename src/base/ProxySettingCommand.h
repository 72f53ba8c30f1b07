#pragma once

#include "base/ScriptCommand.h"

namespace fw {

// Named by the scripting definition; does nothing (see ScriptCommand).
class ProxySettingCommand final : public ScriptCommand
{
public:
    using ScriptCommand::ScriptCommand;
};

} // namespace fw
