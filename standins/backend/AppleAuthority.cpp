/*
 * Issues pairs of random proofs and keeps each one open under its authorization code until
 * redeem() is given the same three values, which closes it. Several pairs may be open for one
 * identifier.
 */
#include "AppleAuthority.h"

#include <QRandomGenerator>

namespace fw::standin {

namespace {

QString randomText(const char* prefix)
{
    QByteArray raw(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), int(raw.size() / 4));
    return QLatin1String(prefix) + QString::fromLatin1(raw.toHex());
}

} // namespace

QJsonObject AppleAuthority::issue(const QString& appleId)
{
    const QString identityToken = randomText("identity.");
    const QString authorizationCode = randomText("code.");
    m_open.insert(authorizationCode, {appleId, identityToken});
    return {{QStringLiteral("user"), appleId},
            {QStringLiteral("identity_token"), identityToken},
            {QStringLiteral("authorization_code"), authorizationCode}};
}

bool AppleAuthority::redeem(const QString& appleId, const QString& identityToken,
                            const QString& authorizationCode)
{
    const auto found = m_open.constFind(authorizationCode);
    // A mismatch returns before the erase, so the pair stays open and a later call with the right
    // values still succeeds.
    if (found == m_open.constEnd() || found->appleId != appleId || found->identityToken != identityToken)
        return false;
    m_open.erase(found);
    return true;
}

} // namespace fw::standin
