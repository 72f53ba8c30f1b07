#pragma once

namespace fw {

class LumoStore;
class MenuBarCore;

// Signing the user out after the backend refused the session as expired: the account's configuration
// file goes (the core falls back to the default configuration), the store forgets the session and the
// account screens return to the landing page.
class SignOut final
{
public:
    SignOut() = delete;

    // The backend's error code of a session it refused as expired.
    static constexpr int kSessionExpiredCode = 403;

    static void perform(LumoStore& store, MenuBarCore& core);
};

} // namespace fw
