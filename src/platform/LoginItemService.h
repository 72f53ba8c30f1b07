#pragma once

#include <optional>
#include <QString>

namespace fw {

// The login item's state, with the values the service-management facility reports. Only `enabled`
// counts as on.
enum class LoginItemStatus
{
    notRegistered = 0,
    enabled = 1,
    requiresApproval = 2,
    notFound = 3,
};

// Whether the application starts when the user logs in. On Linux it is an XDG autostart entry; tests
// install a ScriptedLoginItemService. Operations are synchronous and cheap (a small file).
class LoginItemService
{
public:
    virtual ~LoginItemService();

    virtual LoginItemStatus status() = 0;
    // Makes the application start at login; none on success, else the error's description.
    virtual std::optional<QString> registerItem() = 0;
    // Stops it from starting at login; none on success, else the error's description.
    virtual std::optional<QString> unregisterItem() = 0;

    // The application's service: the autostart entry of the running executable, created on first use.
    static LoginItemService& shared();
    // Puts `service` in place of the application's (tests; nullptr restores it). The caller keeps
    // ownership.
    static void setSharedForTesting(LoginItemService* service);
};

} // namespace fw
