/*
 * Puts a status check before the login-item service's register and unregister calls, and reduces
 * their optional error text to a bool.
 */
#include "system/desktop/LoginServiceKit.h"

#include "base/Logger.h"

namespace fw {

bool LoginServiceKit::addLoginItems(const QString&)
{
    LoginItemService& service = LoginItemService::shared();
    // An item that is already enabled gives false, just like a failure; callers tell the two apart
    // through status().
    if (service.status() == LoginItemStatus::enabled)
        return false;
    if (const auto error = service.registerItem()) {
        FW_LOG_ERROR(QStringLiteral("add loginItem error: ") + *error);
        return false;
    }
    return true;
}

bool LoginServiceKit::removeLoginItems(const QString&)
{
    LoginItemService& service = LoginItemService::shared();
    // A status other than enabled ends here, without a call to unregister.
    if (service.status() != LoginItemStatus::enabled)
        return false;
    if (const auto error = service.unregisterItem()) {
        FW_LOG_ERROR(QStringLiteral("remove loginItem error: ") + *error);
        return false;
    }
    return true;
}

bool LoginServiceKit::isLoginItemEnabled()
{
    return status() == LoginItemStatus::enabled;
}

LoginItemStatus LoginServiceKit::status()
{
    return LoginItemService::shared().status();
}

} // namespace fw
