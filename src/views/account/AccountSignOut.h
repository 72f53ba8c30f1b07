#pragma once

namespace fw {

class LumoStore;

// Signing out on this machine alone, whatever the backend knows: the account's configuration file goes
// and the core loads "config" again, the store forgets the sign-in (token, flag, account, selection), and
// the account area returns to the landing screen, in this order. The one place every screen that ends a
// sign-in calls.
class AccountSignOut final
{
public:
    AccountSignOut() = delete;

    static void signOutLocally(LumoStore& store);
};

} // namespace fw
