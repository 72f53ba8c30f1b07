#pragma once

#include <optional>
#include <QString>

namespace fw {

class Keychain;

// The installation's client ID: a UUID text in upper case, created the first time it is needed and kept
// as a generic password in the Keychain (service "com.fernwick.network", account "ClientID"), apart from
// the settings file, so that it survives reinstalls and settings resets. It names the user's own
// configuration file and fills the "*" of backend server addresses.
class ClientIdentity final
{
public:
    ClientIdentity() = delete;

    static constexpr auto kService = "com.fernwick.network";
    static constexpr auto kAccount = "ClientID";

    // The stored ID, else a new one stored now; none when the Keychain cannot store it. Nothing is cached:
    // every call asks the Keychain. Safe on any thread; blocks for the Keychain's round trip.
    //
    // Only the upper-case UUID form is accepted from the Keychain: the ID becomes a file name and part of
    // host names, so any other value (a lower-case or braced UUID, other text, bytes that are not UTF-8)
    // counts as absent and is replaced. Calls that race for the first ID, in this process or another,
    // all end with the one ID that was stored.
    static std::optional<QString> clientID(Keychain& keychain);

    // Whether `text` has the form of a client ID: 8-4-4-4-12 upper-case hexadecimal digits.
    static bool isValidClientID(const QString& text);
};

} // namespace fw
