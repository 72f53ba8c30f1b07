/*
 * Installs and backs up the default configuration file, and watches the selected one for changes
 * made outside the application. watchConfigFile builds the path, from the cloud folder or the
 * local one, and startWatching replaces the single watcher with one that reports to
 * onConfigFileEvents. The pause latch ties this to writePaused: it is set before the application's
 * own write and used up by the next delivery. The path is fixed when watching starts, so a new
 * selection needs another watchConfigFile call.
 */
#include "config/ConfigFileManager.h"

#include "base/Clock.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/Paths.h"
#include "base/UserNotificationCenter.h"
#include "config/ConfigManager.h"
#include "config/ICloudManager.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace fw {

namespace {

// Seconds since 1970 in their shortest exact decimal form, always with a fraction ("1734201234.5",
// "1734201234.0").
QString secondsText(double seconds)
{
    QString text = QString::number(seconds, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

ConfigFileManager& ConfigFileManager::shared()
{
    static ConfigFileManager instance;
    return instance;
}

std::optional<QString> ConfigFileManager::sampleConfigResourcePath()
{
    return Paths::bundleResourcePath(QStringLiteral("sampleConfig"), QStringLiteral("yaml"));
}

void ConfigFileManager::installSampleConfigIfMissing()
{
    const QString destination = Paths::defaultConfigFilePath();
    if (QFileInfo::exists(destination))
        return;
    // QFile::copy does not overwrite, so a file that appears after the check above is kept.
    if (const auto sample = sampleConfigResourcePath())
        QFile::copy(*sample, destination);
}

void ConfigFileManager::backupExistingConfigFile()
{
    const QString current = Paths::defaultConfigFilePath();
    if (!QFileInfo::exists(current))
        return;
    const QString backup = Paths::configFolderPath() + QStringLiteral("config_") +
                           secondsText(Clock::nowSeconds()) + QStringLiteral(".yaml");
    // QFile::rename refuses an existing destination, so two backups in the same instant cannot clobber
    // each other; the second one then leaves "config.yaml" where it is.
    QFile::rename(current, backup);
}

void ConfigFileManager::watchConfigFile()
{
    if (ICloudManager::shared().useiCloud().value()) {
        // The selected name is read when this callback runs, not when the folder is requested.
        ICloudManager::shared().getUrl([this](const std::optional<QString>& folder) {
            if (folder)
                startWatching(*folder + QLatin1Char('/') + ConfigManager::selectConfigName() +
                              QStringLiteral(".yaml"));
        });
        return;
    }
    startWatching(Paths::configFolderPath() + ConfigManager::selectConfigName() + QStringLiteral(".yaml"));
}

void ConfigFileManager::startWatching(const QString& path)
{
    // The old stream ends before the new one starts, so at most one is ever alive.
    m_witness.reset();
    // The latency is handed over in seconds: 300 ms becomes 0.3.
    m_witness.emplace(QStringList{path}, EventStreamCreateFlags::fileEvents,
                      double(kWatchLatency.count()) / 1000.0,
                      [this](const QList<FileEvent>& events) { onConfigFileEvents(events); });
}

void ConfigFileManager::stopWatching()
{
    m_witness.reset();
}

void ConfigFileManager::onConfigFileEvents(const QList<FileEvent>& events)
{
    // Reading and clearing are one atomic step, so one set latch swallows one delivery, whatever
    // flags its events carry.
    if (m_pause.exchange(false))
        return;
    // Many editors save by renaming a temporary file over the old one, so a rename counts as a
    // change just like a modification.
    const FileEventFlags changes = FileEventFlags::itemRenamed | FileEventFlags::itemModified;
    const bool changed = std::any_of(events.cbegin(), events.cend(), [&changes](const FileEvent& event) {
        return !event.flags.intersection(changes).isEmpty();
    });
    if (!changed)
        return;
    UserNotificationCenter::shared().postConfigFileChangeDetectionNotice();
    NotificationCenter::defaultCenter().post(QLatin1String(kConfigFileChange));
}

bool ConfigFileManager::writePaused(const std::function<bool()>& write)
{
    // The latch is set before the write, so an event the write causes cannot be handled ahead of
    // it.
    setPause(true);
    const bool written = write();
    if (!written)
        setPause(false);
    return written;
}

} // namespace fw
