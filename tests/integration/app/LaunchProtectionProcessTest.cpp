#include "AppProcess.h"
#include "base/Clock.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "support/TestEnvironment.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace fw;
using namespace fw::test;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariant storedSetting(const QString& key)
{
    return SettingsStore(SettingsStore::standardFilePath()).object(key);
}

const QString kGeoDatabase = QStringLiteral("geoip.dat");

// The backend server list of the settings: a loopback address, so that the launch looks for no servers
// and nothing leaves the machine.
void seedServers()
{
    SettingsStore settings(SettingsStore::standardFilePath());
    settings.set(QStringLiteral("apiServer"), QStringList{QStringLiteral("http://127.0.0.1:1")});
}

// One launch of the application that dies (SIGKILL) as soon as its launch sequence has put the geo
// databases and the default configuration in place.
void shortLaunch(int number)
{
    QFile::remove(Paths::configFolderPath() + kGeoDatabase);
    AppProcess app(TestEnvironment::runtimeDir() + QStringLiteral("/no-helper.sock"));
    app.start();
    ASSERT_TRUE(waitUntil([] {
        return QFile::exists(Paths::configFolderPath() + kGeoDatabase) &&
               QFile::exists(Paths::defaultConfigFilePath());
    })) << "launch "
        << number << ": " << app.output().toStdString();
    EXPECT_EQ(app.stop(SIGKILL), -1);
}

} // namespace

TEST(LaunchProtectionProcess, FourthLaunchAfterThreeEarlyDeathsStartsOver)
{
    const QByteArray userConfig = "mixed-port: 7999\n# the user's own\n";
    QDir().mkpath(Paths::configFolderPath());
    QFile config(Paths::defaultConfigFilePath());
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(userConfig);
    config.close();
    seedServers();
    SettingsStore(SettingsStore::standardFilePath())
        .set(QStringLiteral("selectConfigName"), QStringLiteral("config"));

    for (int launch = 1; launch <= 3; ++launch) {
        shortLaunch(launch);
        EXPECT_EQ(storedSetting(QStringLiteral("launch_fail_times")), QVariant(qint64(launch)));
        EXPECT_EQ(readFile(Paths::defaultConfigFilePath()), userConfig);
    }
    shortLaunch(4);
    // The user's file moved aside; the sample configuration and fresh databases in their place.
    const QStringList backups =
        QDir(Paths::configFolderPath()).entryList({QStringLiteral("config_*.yaml")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(readFile(Paths::configFolderPath() + backups.first()), userConfig);
    EXPECT_EQ(readFile(Paths::defaultConfigFilePath()),
              readFile(Paths::bundleFolderPath() + QStringLiteral("/sampleConfig.yaml")));
    EXPECT_TRUE(QFile::exists(Paths::configFolderPath() + kGeoDatabase));
    // Every setting went: the one seeded, and the counter, which counts only what came after.
    EXPECT_FALSE(storedSetting(QStringLiteral("selectConfigName")).isValid());
    EXPECT_NE(storedSetting(QStringLiteral("launch_fail_times")), QVariant(qint64(4)));
    // Nothing was lost: the settings file was kept whole beside itself, and the log says where.
    const QFileInfo settingsFile(SettingsStore::standardFilePath());
    const QStringList kept = settingsFile.dir().entryList(
        {settingsFile.fileName() + QStringLiteral(".launch-protect-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QString keptPath = settingsFile.dir().filePath(kept.first());
    const SettingsStore keptSettings(keptPath);
    EXPECT_EQ(keptSettings.object(QStringLiteral("selectConfigName")), QVariant(QStringLiteral("config")));
    EXPECT_EQ(keptSettings.stringArray(QStringLiteral("apiServer")),
              QStringList{QStringLiteral("http://127.0.0.1:1")});
    EXPECT_TRUE(AppProcess::logText().contains(QStringLiteral("settings kept as ") + keptPath));
}

TEST(LaunchProtectionProcess, DamagedSettingsFileIsReportedInTheLog)
{
    QFile settings(SettingsStore::standardFilePath());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("{\"apiServer\": {\"array\": [{\"text\": \"http://127.0.0.1:1\"}]}, broken");
    settings.close();
    AppProcess app(TestEnvironment::runtimeDir() + QStringLiteral("/no-helper.sock"));
    app.start();
    ASSERT_TRUE(app.waitForLog(QStringLiteral("could not be read completely; it was kept as ")))
        << app.output().toStdString();
    const QString log = AppProcess::logText();
    EXPECT_TRUE(log.contains(QStringLiteral("[warning]"))) << log.toStdString();
    const QStringList kept = QFileInfo(settings).dir().entryList(
        {QFileInfo(settings).fileName() + QStringLiteral(".unreadable-*")}, QDir::Files);
    EXPECT_EQ(kept.size(), 1);
    app.stop(SIGKILL);
}

TEST(LaunchProtectionProcess, LaunchThatLivesFiveSecondsCountsAsClean)
{
    seedServers();
    SettingsStore(SettingsStore::standardFilePath()).set(QStringLiteral("launch_fail_times"), 2);
    AppProcess app(TestEnvironment::runtimeDir() + QStringLiteral("/no-helper.sock"));
    // The five seconds pass in one; the launch has no helper or backend to wait for.
    app.setEnvironment(QLatin1String(Clock::kScaleEnvironmentVariable), QStringLiteral("0.2"));
    app.start();
    // Counted as it began, and back to none once it has lived long enough.
    EXPECT_TRUE(waitUntil([] {
        return storedSetting(QStringLiteral("launch_fail_times")) == QVariant(qint64(3));
    })) << app.output().toStdString();
    EXPECT_TRUE(waitUntil(
        [] { return storedSetting(QStringLiteral("launch_fail_times")) == QVariant(qint64(0)); }, 15000));
    app.stop(SIGKILL);
}
