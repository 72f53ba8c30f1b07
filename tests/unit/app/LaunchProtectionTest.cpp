/*
 * Tests the guard against launches that end too early. Every run adds one to a stored counter, and
 * a launch that lives long enough sets it back to zero. When a run finds the counter at the limit
 * or above, it moves the configuration aside, removes the geo databases, clears the settings and
 * posts a notice. The fixture lays down the files and one setting beforehand, so the tests can
 * tell a reset from a normal launch by what is left.
 */
#include "app/LaunchProtection.h"

#include "base/Clock.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace fw;

namespace {

const QStringList kGeoDatabases{QStringLiteral("country.mmdb"), QStringLiteral("geosite.dat"),
                                QStringLiteral("geoip.dat")};

void writeFile(const QString& path, const QByteArray& content)
{
    // The folder may not exist yet, and opening a file for writing does not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

qint64 counter()
{
    // A missing counter reads as 0, which is how the tests see it after a reset.
    return SettingsStore::standard().integerValue(QLatin1String(LaunchProtection::kLaunchFailTimesKey));
}

class LaunchProtectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        NoticeBackend::setShared(&notices);
        writeFile(Paths::defaultConfigFilePath(), "mixed-port: 7890\n");
        for (const QString& name : kGeoDatabases)
            writeFile(Paths::configFolderPath() + name, "geo");
        // Stands for the user's settings: still there after a normal launch, gone after a reset.
        SettingsStore::standard().set(QStringLiteral("selectConfigName"), QStringLiteral("work"));
    }
    void TearDown() override { NoticeBackend::setShared(nullptr); }

    RecordingNoticeBackend notices;
};

} // namespace

TEST_F(LaunchProtectionTest, ThreeShortLaunchesLeaveEverythingAlone)
{
    // The counter goes 1, 2, 3. The event loop does not turn between the runs, so no launch gets
    // to live long enough to set it back.
    for (int launch = 1; launch <= LaunchProtection::kMaxShortLaunches; ++launch) {
        EXPECT_FALSE(LaunchProtection::run());
        EXPECT_EQ(counter(), launch);
    }
    EXPECT_TRUE(QFile::exists(Paths::defaultConfigFilePath()));
    for (const QString& name : kGeoDatabases)
        EXPECT_TRUE(QFile::exists(Paths::configFolderPath() + name)) << name.toStdString();
    EXPECT_EQ(SettingsStore::standard().stringValue(QStringLiteral("selectConfigName")),
              QStringLiteral("work"));
    // Notices come through the event loop, so the list says something only after it has turned.
    QCoreApplication::processEvents();
    EXPECT_TRUE(notices.added().isEmpty());
}

TEST_F(LaunchProtectionTest, FourthLaunchAfterThreeShortOnesResets)
{
    // As if three short launches had been counted already; the run below is the fourth.
    SettingsStore::standard().set(QLatin1String(LaunchProtection::kLaunchFailTimesKey), 3);

    EXPECT_TRUE(LaunchProtection::run());

    // The user's configuration moved aside, not deleted.
    EXPECT_FALSE(QFile::exists(Paths::defaultConfigFilePath()));
    const QStringList backups =
        QDir(Paths::configFolderPath()).entryList({QStringLiteral("config_*.yaml")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    QFile backup(Paths::configFolderPath() + backups.first());
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    // The same bytes as the fixture wrote, so the file was renamed or copied whole.
    EXPECT_EQ(backup.readAll(), QByteArray("mixed-port: 7890\n"));
    for (const QString& name : kGeoDatabases)
        EXPECT_FALSE(QFile::exists(Paths::configFolderPath() + name)) << name.toStdString();
    // Every setting went, the counter with them.
    EXPECT_TRUE(SettingsStore::standard().storedKeys().isEmpty());
    EXPECT_EQ(counter(), 0);

    ASSERT_TRUE(test::waitUntil([&] { return !notices.added().isEmpty(); }));
    EXPECT_EQ(notices.added().first().title, QStringLiteral("Fail on launch protect"));
    const QString body = notices.added().first().body;
    EXPECT_TRUE(body.startsWith(QStringLiteral("You origin Config has been renamed\nSettings kept as: ")))
        << body.toStdString();
    // Takes the path out of the text: what follows the label, up to the end of that line. From
    // "Settings kept as: /a/b" and a further line, "/a/b" remains.
    const QString kept =
        body.section(QStringLiteral("Settings kept as: "), 1).section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(QFile::exists(kept)) << body.toStdString();
}

TEST_F(LaunchProtectionTest, ResetWithoutConfigurationOrDatabasesStillClearsSettings)
{
    QFile::remove(Paths::defaultConfigFilePath());
    for (const QString& name : kGeoDatabases)
        QFile::remove(Paths::configFolderPath() + name);
    // Well above the limit, so the reset must not depend on meeting the limit exactly.
    SettingsStore::standard().set(QLatin1String(LaunchProtection::kLaunchFailTimesKey), 7);

    EXPECT_TRUE(LaunchProtection::run());
    EXPECT_TRUE(
        QDir(Paths::configFolderPath()).entryList({QStringLiteral("config_*.yaml")}, QDir::Files).isEmpty());
    EXPECT_FALSE(SettingsStore::standard().hasStoredValue(QStringLiteral("selectConfigName")));
}

TEST_F(LaunchProtectionTest, CounterThatIsNoIntegerCountsAsZero)
{
    // A string, not a number. Were it converted, 9 would be past the limit and this run would
    // reset; read as 0, it gives 1 after the run.
    SettingsStore::standard().set(QLatin1String(LaunchProtection::kLaunchFailTimesKey), QStringLiteral("9"));
    EXPECT_FALSE(LaunchProtection::run());
    EXPECT_EQ(counter(), 1);
}

TEST_F(LaunchProtectionTest, LaunchThatLivesFiveSecondsResetsTheCounter)
{
    // Set before the run, which starts the wait: five seconds become 5 ms.
    Clock::setScaleForTesting(0.001);
    SettingsStore::standard().set(QLatin1String(LaunchProtection::kLaunchFailTimesKey), 2);
    EXPECT_FALSE(LaunchProtection::run());
    // Counted up at once, 2 + 1 = 3. The return to 0 comes later, when the launch has lived its
    // time.
    EXPECT_EQ(counter(), 3);
    EXPECT_TRUE(test::waitUntil([] { return counter() == 0; }));
}

TEST_F(LaunchProtectionTest, CrashOnExceptionsIsRegisteredOff)
{
    LaunchProtection::run();
    const QVariant value =
        SettingsStore::standard().object(QLatin1String(LaunchProtection::kCrashOnExceptionsKey));
    // The value is readable although nothing is stored: it is a registered default, so it does not
    // count among the user's settings.
    EXPECT_EQ(value, QVariant(false));
    EXPECT_FALSE(
        SettingsStore::standard().hasStoredValue(QLatin1String(LaunchProtection::kCrashOnExceptionsKey)));
}
