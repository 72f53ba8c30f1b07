#pragma once

#include "platform/LoginItemService.h"

#include <QString>

namespace fw {

// Switches the application's login item on and off. Keeps no state: every call asks the login-item
// service (LoginItemService::shared()) for the current status.
class LoginServiceKit final
{
public:
    LoginServiceKit() = delete;

    // Registers the login item unless it is enabled already. True only when it was registered now; a
    // failure is logged at error level. `path` (the application's path) is not used: the service knows
    // the program it starts.
    static bool addLoginItems(const QString& path);
    // Removes the login item when it is enabled. True only when it was removed now; a failure is logged.
    static bool removeLoginItems(const QString& path);
    static bool isLoginItemEnabled();
    static LoginItemStatus status();
};

} // namespace fw
