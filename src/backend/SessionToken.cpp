/*
 * Reads and writes the session token as UTF-8 under one fixed service and account, logging
 * Keychain failures here so that callers only see a missing value or false.
 */
#include "backend/SessionToken.h"

#include "base/Keychain.h"
#include "base/Logger.h"

namespace fw {

std::optional<QString> SessionToken::stored(bool* unreadable)
{
    const KeychainResult result = Keychain::shared().read(QLatin1String(kService), QLatin1String(kAccount));
    // A missing item is the ordinary signed-out state, so it neither sets the flag nor logs a
    // warning.
    if (unreadable)
        *unreadable = !result.ok() && result.status != KeychainStatus::itemNotFound;
    if (result.ok())
        return QString::fromUtf8(result.data);
    if (result.status != KeychainStatus::itemNotFound)
        FW_LOG_WARNING(QStringLiteral("cannot read the session token: ") + result.errorText);
    return std::nullopt;
}

bool SessionToken::store(const QString& token)
{
    const KeychainResult result =
        Keychain::shared().write(QLatin1String(kService), QLatin1String(kAccount), token.toUtf8());
    if (!result.ok())
        FW_LOG_ERROR(QStringLiteral("cannot store the session token: ") + result.errorText);
    return result.ok();
}

} // namespace fw
