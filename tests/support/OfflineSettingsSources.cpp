/*
 * Supplies settings sources whose two loaders drop their resolver uncalled and whose document
 * links point at loopback.
 */
#include "support/OfflineSettingsSources.h"

#include <QUrl>

namespace fw::test {

SettingsPages::Sources offlineSettingsSources(UpdaterManager& updater)
{
    return {[](JsonResolver) {}, [](JsonResolver, const QString&) {}, &updater,
            [](const QString& path) { return QUrl(QStringLiteral("http://127.0.0.1:9") + path); }};
}

} // namespace fw::test
