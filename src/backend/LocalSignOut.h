#pragma once

#include <chrono>
#include <functional>

namespace fw {

class LumoStore;

// Signing out on this machine alone, whatever the backend knows: the account's configuration file goes
// and the core loads "config" again, the store forgets the sign-in (token, flag, account, selection), and
// the account area returns to the landing screen, in this order. Every road that ends a sign-in comes
// here: a log out, a deleted account, a changed password, a reset request, and a session the backend
// refused as expired.
class LocalSignOut final
{
public:
    // Removes the account's configuration file and falls back to the default configuration.
    using RemoveUserConfig = std::function<void()>;

    // The backend's error code of a session it refused as expired.
    static constexpr int kSessionExpiredCode = 403;

    LocalSignOut() = delete;

    // Without `removeUserConfig`, the shared core command removes the file.
    static void perform(LumoStore& store, const RemoveUserConfig& removeUserConfig = {});
    // After `delay`: `first` (a page closing itself, say), then, in a later turn of the main queue so that
    // what `first` closed has gone, the local sign-out. Runs even when the caller has gone meanwhile; does
    // nothing when the store has.
    static void later(LumoStore& store, std::chrono::milliseconds delay, std::function<void()> first = {});
};

} // namespace fw
