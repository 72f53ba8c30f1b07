/*
 * Counts launches in the settings store and, after too many short ones in a row, clears the
 * configuration, the geo databases and the settings. run() first reports a damaged settings file,
 * then raises the counter, resets if needed and finally schedules resetCounter(). Messages to the
 * user go through the main queue, so they are posted outside run() itself.
 */
#include "app/LaunchProtection.h"

#include "base/Localization.h"
#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "base/UserNotificationCenter.h"
#include "config/ConfigFileManager.h"
#include "config/GeoDatabaseKind.h"

#include <QFile>
#include <QVariant>

namespace fw {

namespace {

QString localized(const char* key)
{
    return Localization::localizedForSystem(QLatin1String(key));
}

void postLater(QString title, QString text)
{
    MainQueue::async([title = std::move(title), text = std::move(text)] {
        UserNotificationCenter::shared().post(title, text, std::nullopt, false);
    });
}

// The settings store cannot log while it loads (the logger reads its level from it): it is told here.
void reportUnreadableSettings(const SettingsStore& store)
{
    // Empty when no file was moved aside; then there is nothing to tell.
    const std::optional<QString> aside = store.movedAsidePath();
    if (!aside)
        return;
    FW_LOG_WARNING(QStringLiteral("Settings file ") + store.filePath() +
                   QStringLiteral(" could not be read completely; it was kept as ") + *aside);
    postLater(localized("Settings could not be read"),
              localized("Your settings file was damaged and has been kept as:") + QLatin1Char('\n') + *aside);
}

} // namespace

bool LaunchProtection::run()
{
    SettingsStore& store = SettingsStore::standard();
    reportUnreadableSettings(store);
    store.registerDefaults({{QLatin1String(kCrashOnExceptionsKey), false}});

    const QVariant stored = store.object(QLatin1String(kLaunchFailTimesKey));
    // A missing value or one of another type counts as 0, so the first launch stores 1.
    const qint64 count = (stored.metaType().id() == QMetaType::LongLong ? stored.toLongLong() : 0) + 1;
    // Stored before the reset work below, so that a launch which dies there has already been
    // counted.
    store.set(QLatin1String(kLaunchFailTimesKey), count);

    // With a limit of 3, a stored 2 becomes 3 and passes, while a stored 3 becomes 4 and resets.
    const bool reset = count > kMaxShortLaunches;
    if (reset) {
        ConfigFileManager::backupExistingConfigFile();
        for (GeoDatabaseKind kind :
             {GeoDatabaseKind::country, GeoDatabaseKind::geosite, GeoDatabaseKind::geoip})
            QFile::remove(Paths::configFolderPath() + fileName(kind));
        // The application starts over with no settings, the launch counter with them; the old file is
        // kept whole.
        const std::optional<QString> settingsAside = store.moveAside(QLatin1String(kSettingsAsideTag));
        QString text = localized("You origin Config has been renamed");
        // Without a path for the old settings this line is left out, and the log says "(none)".
        if (settingsAside)
            text += QLatin1Char('\n') + localized("Settings kept as:") + QLatin1Char(' ') + *settingsAside;
        text += QLatin1Char('\n') + localized("Configuration backups in:") + QLatin1Char(' ') +
                Paths::configFolderPath();
        FW_LOG_WARNING(QStringLiteral("Launch protection: ") + QString::number(count) +
                       QStringLiteral(" short launches in a row; settings kept as ") +
                       settingsAside.value_or(QStringLiteral("(none)")));
        postLater(localized("Fail on launch protect"), text);
    }
    // Scheduled after a reset as well. If the process dies within the 5 s, the call never runs and
    // the raised count stays for the next launch.
    MainQueue::after(kResetDelay, &LaunchProtection::resetCounter);
    return reset;
}

void LaunchProtection::resetCounter()
{
    SettingsStore::standard().set(QLatin1String(kLaunchFailTimesKey), 0);
}

} // namespace fw
