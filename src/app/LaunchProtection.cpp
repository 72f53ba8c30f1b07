#include "app/LaunchProtection.h"

#include "base/Localization.h"
#include "base/MainQueue.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "base/UserNotificationCenter.h"
#include "config/ConfigFileManager.h"
#include "config/GeoDatabaseKind.h"

#include <QFile>
#include <QVariant>

namespace fw {

bool LaunchProtection::run()
{
    SettingsStore& store = SettingsStore::standard();
    store.registerDefaults({{QLatin1String(kCrashOnExceptionsKey), false}});

    const QVariant stored = store.object(QLatin1String(kLaunchFailTimesKey));
    const qint64 count = (stored.metaType().id() == QMetaType::LongLong ? stored.toLongLong() : 0) + 1;
    store.set(QLatin1String(kLaunchFailTimesKey), count);

    const bool reset = count > kMaxShortLaunches;
    if (reset) {
        ConfigFileManager::backupExistingConfigFile();
        for (GeoDatabaseKind kind :
             {GeoDatabaseKind::country, GeoDatabaseKind::geosite, GeoDatabaseKind::geoip})
            QFile::remove(Paths::configFolderPath() + fileName(kind));
        // Every setting of the application goes, the launch counter with them.
        store.removePersistentDomain();
        MainQueue::async([] {
            UserNotificationCenter::shared().post(
                Localization::localizedForSystem(QStringLiteral("Fail on launch protect")),
                Localization::localizedForSystem(QStringLiteral("You origin Config has been renamed")),
                std::nullopt, false);
        });
    }
    MainQueue::after(kResetDelay, &LaunchProtection::resetCounter);
    return reset;
}

void LaunchProtection::resetCounter()
{
    SettingsStore::standard().set(QLatin1String(kLaunchFailTimesKey), 0);
}

} // namespace fw
