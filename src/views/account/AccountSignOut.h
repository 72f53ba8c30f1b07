#pragma once

#include <chrono>
#include <functional>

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
    // After `delay`: `first` (a page closing itself, say), then, in a later turn of the main queue so that
    // what `first` closed has gone, the local sign-out. Runs even when the caller has gone meanwhile; does
    // nothing when the store has.
    static void signOutLater(LumoStore& store, std::chrono::milliseconds delay,
                             std::function<void()> first = {});
};

} // namespace fw
