#pragma once

#include <QString>

namespace fw {

// Whether the system holds a background service of the application back until the user allows it, and
// where the user allows it. Linux has no such approval step: a unit that root installed and enabled
// runs. The Linux layer therefore always answers that no approval is needed; tests install a
// ScriptedLoginItemApproval to walk the approval road.
class LoginItemApproval
{
public:
    enum class Status
    {
        notRegistered,
        enabled,
        requiresApproval,
        notFound,
    };

    virtual ~LoginItemApproval();

    // The state of the legacy background service whose definition lies at `servicePath`.
    virtual Status statusForLegacyService(const QString& servicePath) = 0;
    // Opens the place where the user allows background services.
    virtual void openSystemSettingsLoginItems() = 0;

    // The installed layer, or the Linux one when none is installed.
    static LoginItemApproval& shared();
    // Installs a layer (nullptr goes back to the Linux one). The caller keeps ownership.
    static void setShared(LoginItemApproval* approval);
};

// The Linux layer: no background service ever waits for approval.
class UnrestrictedLoginItemApproval final : public LoginItemApproval
{
public:
    Status statusForLegacyService(const QString& servicePath) override;
    void openSystemSettingsLoginItems() override;
};

} // namespace fw
