#pragma once

#include "backend/JsonAnswer.h"
#include "backend/SessionResult.h"

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QString>

namespace fw {

class LumoStore;

// What the Apple login request sends: the user identifier, the name and e-mail as the store keeps them,
// and the credential's two proofs for the backend to verify with Apple.
struct AppleLoginForm
{
    QString appleId;
    std::optional<QString> username;
    std::optional<QString> email;
    QString identityToken;
    QString authorizationCode;
};

// The backend calls of the account screens, each settling the resolver it is given, and the session fetch
// that follows a sign-in. The application's go to ApiService::shared() and the store;
// tests and the pictures hand in their own.
struct AccountRequests
{
    std::function<void(JsonResolver, const QString& email, const QString& password)> login;
    std::function<void(JsonResolver, const QString& email, const QString& password)> signup;
    std::function<void(JsonResolver, const QString& email)> forgotPassword;
    std::function<void(JsonResolver, const AppleLoginForm& form)> appleLogin;
    std::function<QCoro::Task<SessionResult>()> fetchSession;
    // Signed in: they carry the session's token.
    std::function<void(JsonResolver, const QString& password, const QString& newPassword)> changePassword;
    std::function<void(JsonResolver, const QString& email, const QString& password)> bindMail;
    std::function<void(JsonResolver, const QString& password)> deleteAccount;
    std::function<void(JsonResolver, const QString& code)> confirmDelete;
    std::function<void(JsonResolver, const QString& appleId)> deleteAppleAccount;
    std::function<void(JsonResolver)> signout;

    static AccountRequests application(LumoStore& store);
};

} // namespace fw
