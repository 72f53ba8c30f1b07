/*
 * Covers the config folder and the geo databases that are inflated into it from compressed
 * resources of the bundle. Most tests let checkConfigDir() make the folder, call checkRule() for
 * one or all kinds and then look at the files and the log. Whether an existing database is
 * replaced depends on the previous version held by AppVersionUtil, which is fixed at its first
 * use, so a test stores that version beforehand. Trouble with the folder ends in an alert and
 * termination, a damaged resource only in a log line.
 */
#include "config/ClashResourceManager.h"

#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "config/ApplicationTerminator.h"
#include "config/AppVersionUtil.h"
#include "config/ConfigFolderListing.h"
#include "ConfigTestSupport.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

using namespace fw;
using namespace fw::test;

namespace {

// Joins without a separator, which relies on configFolderPath() ending in a slash.
QString configFile(const QString& name)
{
    return Paths::configFolderPath() + name;
}

// Reaches the version gate only if called before AppVersionUtil::shared() is first used, because
// the instance keeps what it read then.
void storeLastVersion(const QString& version)
{
    SettingsStore::standard().set(QLatin1String(AppVersionUtil::kLastVersionNumberKey), version);
}

void placeAll()
{
    ClashResourceManager::checkRule(GeoDatabaseKind::country);
    ClashResourceManager::checkRule(GeoDatabaseKind::geoip);
    ClashResourceManager::checkRule(GeoDatabaseKind::geosite);
}

// Counts requests to terminate in place of carrying them out. The handler captures `this`, so the
// destructor has to remove it before the counter is gone.
class TerminationRecorder
{
public:
    TerminationRecorder()
    {
        ApplicationTerminator::setHandler([this] { ++terminations; });
    }
    ~TerminationRecorder() { ApplicationTerminator::setHandler({}); }

    int terminations = 0;
};

} // namespace

TEST(ClashResourceManager, GeoDatabaseFileNames)
{
    EXPECT_EQ(fileName(GeoDatabaseKind::country), "country.mmdb");
    EXPECT_EQ(fileName(GeoDatabaseKind::geosite), "geosite.dat");
    EXPECT_EQ(fileName(GeoDatabaseKind::geoip), "geoip.dat");
    // The numbers are pinned along with the names, so reordering the enumerators fails here.
    EXPECT_EQ(int(GeoDatabaseKind::country), 0);
    EXPECT_EQ(int(GeoDatabaseKind::geosite), 1);
    EXPECT_EQ(int(GeoDatabaseKind::geoip), 2);
}

TEST(ClashResourceManager, CheckConfigDirCreatesTheFolderWithItsParents)
{
    ScriptedAlertPresenter alerts;
    ASSERT_FALSE(QFileInfo::exists(QDir::homePath() + "/.config/fernwick"));
    EXPECT_TRUE(ClashResourceManager::checkConfigDir());
    EXPECT_TRUE(QFileInfo(Paths::configFolderPath()).isDir());
    // An existing folder is left as it is.
    writeFile(configFile("config.yaml"), "kept");
    EXPECT_TRUE(ClashResourceManager::checkConfigDir());
    EXPECT_EQ(readFile(configFile("config.yaml")), "kept");
    // An alert could still be waiting in the main queue; only after draining does an empty list
    // mean that none was asked for.
    ASSERT_TRUE(drainMainQueue());
    EXPECT_TRUE(alerts.presented().isEmpty());
}

TEST(ClashResourceManager, AFileInPlaceOfTheFolderIsFatal)
{
    ScriptedAlertPresenter alerts;
    TerminationRecorder recorder;
    // Makes the parent only, so that a plain file can take the name of the last folder.
    ASSERT_TRUE(QDir().mkpath(QDir::homePath() + "/.config"));
    writeFile(QDir::homePath() + "/.config/fernwick", "not a folder");

    EXPECT_FALSE(ClashResourceManager::checkConfigDir());

    // The caller gets false directly, but the application ends only after the alert has been
    // answered, so that part is waited for.
    ASSERT_TRUE(waitUntil([&] { return recorder.terminations == 1; }));
    ASSERT_EQ(alerts.presented().size(), 1);
    const AlertRequest& alert = alerts.presented().first();
    EXPECT_EQ(alert.messageText,
              "fail to create ~/.config/fernwick folder. Please check privileges or manually "
              "create folder and restart Fernwick.Not a directory");
    EXPECT_EQ(alert.buttons, QStringList{"Quit"});
    EXPECT_EQ(alert.style, AlertStyle::warning);
    EXPECT_TRUE(loggedText().contains("[info] ClashResourceManager.cpp checkConfigDir() Not a directory " +
                                      Paths::configFolderPath()));
    // The file is left alone.
    EXPECT_EQ(readFile(QDir::homePath() + "/.config/fernwick"), "not a folder");
}

TEST(ClashResourceManager, FirstLaunchPlacesEveryDatabase)
{
    ASSERT_TRUE(ClashResourceManager::checkConfigDir());
    // A database left from an unknown earlier version is replaced too.
    writeFile(configFile("country.mmdb"), "old country");
    placeAll();

    // Readable text at the start also shows that the resource was inflated and not merely copied.
    EXPECT_TRUE(readFile(configFile("country.mmdb")).startsWith("Fernwick placeholder country database"));
    EXPECT_TRUE(readFile(configFile("geoip.dat")).startsWith("Fernwick placeholder geoip database"));
    EXPECT_TRUE(readFile(configFile("geosite.dat")).startsWith("Fernwick placeholder geosite database"));
}

namespace {

// The version gate: an existing database stays only when the previous run had the running version.
// The previous version is read once per process, so each case is a test of its own.
void checkGate(const std::optional<QString>& lastVersion, bool kept)
{
    // With nullopt the key stays unset, which is what the first launch finds.
    if (lastVersion)
        storeLastVersion(*lastVersion);
    ASSERT_TRUE(ClashResourceManager::checkConfigDir());
    // This text matches no bundled database, so the content alone tells afterwards whether the
    // file was kept or replaced.
    writeFile(configFile("geosite.dat"), "the user's own geosite");

    ClashResourceManager::checkRule(GeoDatabaseKind::geosite);

    const QByteArray content = readFile(configFile("geosite.dat"));
    if (kept)
        EXPECT_EQ(content, "the user's own geosite");
    else
        EXPECT_TRUE(content.startsWith("Fernwick placeholder geosite database"));
}

} // namespace

TEST(ClashResourceManager, VersionGateReplacesOnFirstLaunch)
{
    checkGate(std::nullopt, false);
}

TEST(ClashResourceManager, VersionGateReplacesAfterAnUpdate)
{
    checkGate(QStringLiteral("0.9.0"), false);
}

TEST(ClashResourceManager, VersionGateKeepsWithinOneVersion)
{
    checkGate(QStringLiteral(FERNWICK_VERSION), true);
}

TEST(ClashResourceManager, GateReadsTheVersionOfThePreviousRun)
{
    storeLastVersion(QStringLiteral("0.9.0"));
    ASSERT_TRUE(ClashResourceManager::checkConfigDir());
    writeFile(configFile("geoip.dat"), "old");
    // The launch banner made the instance already, which stored the running version in the key; the
    // gate still compares with the version of the previous run.
    EXPECT_EQ(AppVersionUtil::shared().lastVersionNumber(), "0.9.0");
    ClashResourceManager::checkRule(GeoDatabaseKind::geoip);
    EXPECT_NE(readFile(configFile("geoip.dat")), "old");
}

TEST(ClashResourceManager, DamagedResourcesLeaveNoFileAndTheOthersArePlaced)
{
    const QByteArray good = readFile(Paths::bundleFolderPath() + "/geoip.dat.gz");
    // The loop below spares 12 bytes in front and 8 at the end, so a resource of 20 bytes or less
    // would stay undamaged.
    ASSERT_GT(good.size(), 30);
    QByteArray flipped = good;
    // A gzip file has a fixed header of 10 bytes and a trailer of 8. Sparing both keeps it
    // recognisable as gzip while the compressed data is wrong: of 100 bytes, those from 12 to 91
    // are inverted.
    for (qsizetype i = 12; i < flipped.size() - 8; ++i)
        flipped[i] = char(~flipped[i]);
    const struct
    {
        const char* name;
        QByteArray resource;
    } cases[] = {
        {"bit flips", flipped},
        {"truncated", good.left(good.size() / 2)},
        {"not gzip", "plain text, not compressed at all"},
        {"empty", QByteArray()},
    };
    OwnBundle bundle;
    // Every database is outdated, so each round replaces what the previous one placed.
    storeLastVersion(QStringLiteral("0.1"));
    ASSERT_TRUE(ClashResourceManager::checkConfigDir());
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        // Only this resource is damaged; the other two kinds must be placed in the same round
        // regardless.
        writeFile(bundle.resource("geoip.dat.gz"), c.resource);
        // An old database is gone, not kept beside a failed replacement.
        writeFile(configFile("geoip.dat"), "outdated");

        placeAll();

        EXPECT_FALSE(QFileInfo::exists(configFile("geoip.dat")));
        EXPECT_TRUE(QFileInfo::exists(configFile("country.mmdb")));
        EXPECT_TRUE(QFileInfo::exists(configFile("geosite.dat")));
        // No temporary file is left behind.
        auto entries = ConfigFolderListing::entries(Paths::configFolderPath()).value_or(QStringList{});
        // Sorted so that the comparison does not depend on the order in which the folder is
        // listed.
        entries.sort();
        EXPECT_EQ(entries, (QStringList{"country.mmdb", "geosite.dat"}));
        const QString log = loggedText();
        // The log is never cleared between rounds, so the count has to equal the round number:
        // three lines after the third case.
        EXPECT_EQ(log.count("[error] ClashResourceManager.cpp checkRule(_:) add geoip.dat fail:"), round)
            << log.toStdString();
        // This count takes in failures of any database. As it equals the one above, geoip.dat is
        // the only one that failed.
        EXPECT_EQ(log.count("fail:"), round);
    }
}

// A resource that is absent is skipped rather than reported: no failure is logged, and the
// remaining databases are placed as usual.
TEST(ClashResourceManager, MissingResourceIsSilent)
{
    OwnBundle bundle;
    ASSERT_TRUE(QFile::remove(bundle.resource("country.mmdb.gz")));
    ASSERT_TRUE(ClashResourceManager::checkConfigDir());
    placeAll();
    EXPECT_FALSE(QFileInfo::exists(configFile("country.mmdb")));
    EXPECT_TRUE(QFileInfo::exists(configFile("geoip.dat")));
    EXPECT_FALSE(loggedText().contains("fail:"));
}

// No previous version is stored, so whatever sits in the database's place counts as outdated and
// its removal is attempted.
TEST(ClashResourceManager, AnOutdatedDatabaseThatCannotBeRemovedStays)
{
    ASSERT_TRUE(ClashResourceManager::checkConfigDir());
    // A folder in the database's place cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(configFile("country.mmdb")));
    // A folder with something in it cannot be removed as an empty one either, and the content
    // shows later that nothing was touched.
    writeFile(configFile("country.mmdb/inside"), "x");
    ClashResourceManager::checkRule(GeoDatabaseKind::country);
    EXPECT_TRUE(QFileInfo(configFile("country.mmdb")).isDir());
    EXPECT_EQ(readFile(configFile("country.mmdb/inside")), "x");
}

TEST(ClashResourceManager, InflateIntoTable)
{
    QByteArray large;
    for (int i = 0; large.size() < 3 * 1024 * 1024; ++i)
        large += QByteArray::number(i * 7919) + ',';
    const QByteArray small = "geo data";
    // The zlib row has a different header from the gzip rows, so the format has to be recognised
    // from the data. Gzip also allows members back to back, whose contents are joined: "first,"
    // and "second" come out as one text.
    const struct
    {
        const char* name;
        QByteArray compressed;
        QByteArray expected;
    } cases[] = {
        {"gzip", gzip(small), small},
        {"zlib", zlibCompress(small), small},
        // Larger than the read and write chunks, so output stays inside zlib between calls.
        {"large", gzip(large), large},
        {"two gzip members", gzip("first,") + gzip("second"), "first,second"},
        {"empty content", gzip(QByteArray()), QByteArray()},
    };
    const QString folder = TestEnvironment::root();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(folder + "/in.gz", c.compressed);
        // The output already has content, which success must replace entirely. In the row with
        // empty content the file has to end up empty, not still holding "previous".
        writeFile(folder + "/out", "previous");
        // nullopt is success; a value means failure, as the checks further down show.
        EXPECT_EQ(ClashResourceManager::inflateInto(folder + "/in.gz", folder + "/out"), std::nullopt);
        EXPECT_EQ(readFile(folder + "/out"), c.expected);
    }

    // Failures keep the previous file.
    writeFile(folder + "/out", "previous");
    // The first member is intact and could be inflated in full before the garbage is met. The old
    // file survives only if the result takes its place after the whole input has been accepted.
    writeFile(folder + "/in.gz", gzip(small) + "trailing garbage");
    EXPECT_TRUE(ClashResourceManager::inflateInto(folder + "/in.gz", folder + "/out").has_value());
    EXPECT_EQ(readFile(folder + "/out"), "previous");
    EXPECT_TRUE(ClashResourceManager::inflateInto(folder + "/missing.gz", folder + "/out").has_value());
    EXPECT_TRUE(
        ClashResourceManager::inflateInto(folder + "/in.gz", folder + "/no/such/folder/out").has_value());
}
