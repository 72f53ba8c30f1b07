/*
 * Builds the address of the update feed from the first stored server, or takes the deployment's
 * own address when none is stored. If no client ID can be had, an entry with a wildcard is passed
 * on unfilled.
 */
#include "system/update/UpdaterDelegate.h"

#include "base/Deployment.h"
#include "base/StandardOutput.h"
#include "base/Utils.h"
#include "models/ServerEntry.h"

namespace fw {

QString UpdaterDelegate::feedURLString()
{
    StandardOutput::printLine(QStringLiteral("[Sparkle] Requesting feed URL for updater"));
    const QStringList servers = ServerEntry::storedList();
    QString address;
    if (servers.isEmpty()) {
        address = Deployment::current().updateFeedURL();
    } else {
        QString server = servers.constFirst();
        // Only an entry with the wildcard needs the client ID (and the keychain's round trip).
        if (server.contains(QLatin1Char('*'))) {
            if (const auto clientId = Utils::clientID())
                server = ServerEntry::withClientId(server, *clientId);
        }
        // kFeedPath brings its own leading slash, so nothing is put in between.
        address = server + QLatin1String(kFeedPath);
    }
    StandardOutput::printLine(QStringLiteral("[Sparkle] Using feed URL: ") + address);
    return address;
}

} // namespace fw
