#pragma once

#include <optional>
#include <QString>

namespace fw {

// The session token's place: a generic password in the Keychain layer (service "com.fernwick.desktop",
// account "userToken"), never the settings file. Read afresh for every request, so a token stored a
// moment earlier applies to the next one. Safe on any thread.
class SessionToken final
{
public:
    static constexpr auto kService = "com.fernwick.desktop";
    static constexpr auto kAccount = "userToken";

    SessionToken() = delete;

    // The stored token (an empty one included); none when no token is stored or the Keychain cannot
    // be read, which sets `unreadable` when given.
    static std::optional<QString> stored(bool* unreadable = nullptr);
    // Stores `token`; false when the Keychain refused it.
    static bool store(const QString& token);
};

} // namespace fw
