/*
 * Moves an in-memory status between registered and not.
 */
#include "support/doubles/ScriptedLoginItemService.h"

namespace fw {

std::optional<QString> ScriptedLoginItemService::registerItem()
{
    ++registerCalls;
    // The call is already counted here, but a failure returns before the status changes.
    if (registerError)
        return registerError;
    currentStatus = statusAfterRegistering;
    return std::nullopt;
}

std::optional<QString> ScriptedLoginItemService::unregisterItem()
{
    ++unregisterCalls;
    if (unregisterError)
        return unregisterError;
    currentStatus = LoginItemStatus::notRegistered;
    return std::nullopt;
}

} // namespace fw
