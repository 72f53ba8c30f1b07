#include "platform/LoginItemApproval.h"

#include <atomic>

namespace fw {

namespace {
std::atomic<LoginItemApproval*> g_approval{nullptr};
}

LoginItemApproval::~LoginItemApproval() = default;

LoginItemApproval& LoginItemApproval::shared()
{
    static UnrestrictedLoginItemApproval linuxApproval;
    LoginItemApproval* installed = g_approval.load();
    return installed ? *installed : linuxApproval;
}

void LoginItemApproval::setShared(LoginItemApproval* approval)
{
    g_approval.store(approval);
}

LoginItemApproval::Status UnrestrictedLoginItemApproval::statusForLegacyService(const QString&)
{
    // Whether the unit is installed is the helper check's business; there is nothing to approve.
    return Status::enabled;
}

void UnrestrictedLoginItemApproval::openSystemSettingsLoginItems()
{
    // No desktop has a settings page that holds system services back.
}

} // namespace fw
