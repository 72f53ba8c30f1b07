#pragma once

#include <functional>
#include <optional>
#include <QList>
#include <QString>

namespace fw {

// What an Apple ID request asks the user to share besides the user identifier.
enum class AppleIdScope
{
    fullName,
    email,
};

// The parts of the user's name that the Apple ID credential carries; each may be missing.
struct AppleIdName
{
    std::optional<QString> givenName;
    std::optional<QString> familyName;
};

// An Apple ID credential: the stable user identifier, what the user chose to share, and the two proofs
// the backend verifies with Apple (the identity token, a signed JWT, and the one-time authorisation code).
struct AppleIdCredential
{
    QString user;
    std::optional<AppleIdName> fullName;
    std::optional<QString> email;
    QString identityToken;
    QString authorizationCode;
};

// How one authorisation ended.
struct AppleAuthorization
{
    enum class Outcome
    {
        // The user closed the system's sheet, or the system failed: `error` says which.
        failure,
        // The system handed over a credential of another kind (a saved password, say).
        otherCredential,
        appleIdCredential,
    };

    Outcome outcome = Outcome::failure;
    QString error;
    AppleIdCredential credential;

    static AppleAuthorization failed(const QString& error) { return {Outcome::failure, error, {}}; }
    static AppleAuthorization other() { return {Outcome::otherCredential, QString(), {}}; }
    static AppleAuthorization apple(AppleIdCredential credential)
    {
        return {Outcome::appleIdCredential, QString(), std::move(credential)};
    }
};

// Sign in with Apple: asks the platform's identity provider for an Apple ID credential. Linux has no such
// provider, so the application's authorizer reports that it is unavailable and the screens leave the Apple
// road out; tests install a ScriptedAppleIdAuthorizer to drive it.
class AppleIdAuthorizer
{
public:
    using Completion = std::function<void(const AppleAuthorization&)>;

    virtual ~AppleIdAuthorizer();

    // Whether the platform can sign in with Apple at all.
    virtual bool isAvailable() const = 0;
    // Asks for a credential with `scopes`. `completion` runs once, on the main thread, never before
    // authorize() has returned.
    virtual void authorize(const QList<AppleIdScope>& scopes, Completion completion) = 0;

    // The application's authorizer, created on first use.
    static AppleIdAuthorizer& shared();
    // Puts `authorizer` in place of the application's (tests; nullptr restores it). The caller keeps
    // ownership.
    static void setSharedForTesting(AppleIdAuthorizer* authorizer);
};

} // namespace fw
