#pragma once

#include "base/ScriptCommand.h"

namespace fw {

// Named by the scripting definition; does nothing (see ScriptCommand).
class ProxyModeChangeCommand final : public ScriptCommand
{
public:
    using ScriptCommand::ScriptCommand;
};

} // namespace fw
