#pragma once

#include "platform/LoginItemService.h"

namespace fw {

// The test double of the login item: a status in memory, scripted failures and a count of calls.
class ScriptedLoginItemService final : public LoginItemService
{
public:
    LoginItemStatus currentStatus = LoginItemStatus::notRegistered;
    // When set, the operation fails with this description and changes nothing.
    std::optional<QString> registerError;
    std::optional<QString> unregisterError;
    // The status a successful registration leaves (the desktop may still want the user's approval).
    LoginItemStatus statusAfterRegistering = LoginItemStatus::enabled;

    int registerCalls = 0;
    int unregisterCalls = 0;

    LoginItemStatus status() override { return currentStatus; }
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;
};

} // namespace fw
