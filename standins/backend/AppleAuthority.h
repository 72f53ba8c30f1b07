#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace fw::standin {

// What Apple's identity service is to the real backend: it issues each Sign in with Apple a pair of proofs
// for the user's identifier (an identity token and a one-time authorisation code), and the backend signs
// in only with a pair it issued for that identifier, each code once. Tests ask for a pair through the
// control routes and hand it to the application's scripted authorizer.
class AppleAuthority final
{
public:
    // A new pair for `appleId`: {"user", "identity_token", "authorization_code"}.
    QJsonObject issue(const QString& appleId);
    // Whether `identityToken` and `authorizationCode` were issued together for `appleId` and the code is
    // unused; the code is used up by the check.
    bool redeem(const QString& appleId, const QString& identityToken, const QString& authorizationCode);

private:
    struct Issued
    {
        QString appleId;
        QString identityToken;
    };

    // By authorisation code; a code leaves when it is redeemed.
    QHash<QString, Issued> m_open;
};

} // namespace fw::standin
