/*
 * Checks how the default config file is installed and backed up, and how the watcher announces
 * edits. The install and backup tests work directly on files in the config folder. Most watcher
 * tests call watchConfigFile(), change a file and then wait for the delivery or force it with
 * flush(); they count the kConfigFileChange notifications and the notices that reach the backend.
 * The manager is shared by the whole process, so the fixture stops the watcher and clears the
 * pause when a test ends.
 */
#include "config/ConfigFileManager.h"

#include "base/Clock.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "config/ICloudManager.h"
#include "ConfigTestSupport.h"
#include "platform/LocalCloudFolderProvider.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace fw;
using namespace fw::test;

namespace {

QString configFile(const QString& name)
{
    return Paths::configFolderPath() + name;
}

// Saves `path` the way many editors do: a temporary file beside it, renamed over it.
void saveByRename(const QString& path, const QByteArray& content)
{
    writeFile(path + ".swp", content);
    // rename() replaces an existing target in one step, which works because both names lie in the
    // same folder. QFile::rename() would refuse, as the target exists.
    ASSERT_EQ(::rename(QFile::encodeName(path + ".swp").constData(), QFile::encodeName(path).constData()), 0);
}

class WatcherTest : public testing::Test
{
protected:
    WatcherTest()
    {
        // Deliveries leave through flush() unless a test shortens the latency: one action can then never
        // be split over two deliveries by a slow machine.
        Clock::setScaleForTesting(100);
        NoticeBackend::setShared(&backend);
        EXPECT_TRUE(QDir().mkpath(Paths::configFolderPath()));
        NotificationCenter::defaultCenter()
            .addObserver(QLatin1String(kConfigFileChange), [this](const Notification&) { ++changes; })
            .disposed(bag);
    }
    ~WatcherTest() override
    {
        // Every change posts one notice; the backend must see them through before it goes away.
        EXPECT_TRUE(waitUntil([this] { return notices() == changes; }));
        // The watcher stops before the backend is taken away, so no late event can post a notice
        // after that. The pause is cleared too, or a flag left set would swallow the first change
        // of a later test.
        ConfigFileManager::shared().stopWatching();
        ConfigFileManager::shared().setPause(false);
        NoticeBackend::setShared(nullptr);
    }

    // Hands every event queued so far to the watcher now, and lets the notices it posts go out.
    void flush()
    {
        // Needs a running watcher: without a witness this fails and returns, and the calling test
        // carries on with its own checks.
        const auto& witness = ConfigFileManager::shared().witness();
        ASSERT_TRUE(witness.has_value());
        witness->stream().flushSync();
        ASSERT_TRUE(drainMainQueue());
        // The first pass may itself put work in the queue; the second one runs that work as well.
        ASSERT_TRUE(drainMainQueue());
    }

    int notices() const
    {
        int count = 0;
        // The comparison adds 0 or 1, so a notice counts only if both its title and its body
        // match.
        for (const NoticeRequest& notice : backend.added())
            count += notice.title == "Config file have been changed" && notice.body == "Tap to reload config";
        return count;
    }

    RecordingNoticeBackend backend;
    // Ties the subscription to the fixture, whose counter the observer raises.
    DisposeBag bag;
    int changes = 0;
};

} // namespace

TEST(ConfigFileManager, InstallSampleConfigIfMissing)
{
    ASSERT_TRUE(QDir().mkpath(Paths::configFolderPath()));
    ConfigFileManager::installSampleConfigIfMissing();
    const QByteArray sample = readFile(Paths::bundleFolderPath() + "/sampleConfig.yaml");
    // Guards the comparison that follows: two empty contents would be equal and prove nothing.
    ASSERT_FALSE(sample.isEmpty());
    EXPECT_EQ(readFile(Paths::defaultConfigFilePath()), sample);

    // An existing file stays, even an empty one.
    writeFile(Paths::defaultConfigFilePath(), QByteArray());
    ConfigFileManager::installSampleConfigIfMissing();
    EXPECT_EQ(readFile(Paths::defaultConfigFilePath()), QByteArray());
}

TEST(ConfigFileManager, NoSampleResourceInstallsNothing)
{
    OwnBundle bundle;
    ASSERT_TRUE(QFile::remove(bundle.resource("sampleConfig.yaml")));
    ASSERT_TRUE(QDir().mkpath(Paths::configFolderPath()));
    ConfigFileManager::installSampleConfigIfMissing();
    EXPECT_FALSE(QFileInfo::exists(Paths::defaultConfigFilePath()));
}

// A backup moves the file: the default name is free afterwards, and the content is found under a
// name that carries the time in seconds with a fraction. The file is written anew for each round
// because the previous backup took it away.
TEST(ConfigFileManager, BackupNaming)
{
    ASSERT_TRUE(QDir().mkpath(Paths::configFolderPath()));
    // Without "config.yaml" nothing is made.
    ConfigFileManager::backupExistingConfigFile();
    EXPECT_EQ(QDir(Paths::configFolderPath()).entryList(QDir::Files), QStringList{});

    const QRegularExpression name(QStringLiteral("^config_(\\d+\\.\\d+)\\.yaml$"));
    QStringList backups;
    for (const QByteArray& content : {QByteArray("first"), QByteArray("second")}) {
        writeFile(Paths::defaultConfigFilePath(), content);
        // Read before the call so that the time in the name can be compared with it; the five
        // seconds allow for a slow machine.
        const double before = Clock::nowSeconds();
        ConfigFileManager::backupExistingConfigFile();
        EXPECT_FALSE(QFileInfo::exists(Paths::defaultConfigFilePath()));
        // In the second round the folder holds two backups. Taking out the known one leaves just
        // the new name to examine.
        QStringList entries = QDir(Paths::configFolderPath()).entryList(QDir::Files);
        for (const QString& known : backups)
            entries.removeOne(known);
        ASSERT_EQ(entries.size(), 1);
        const auto match = name.match(entries.first());
        ASSERT_TRUE(match.hasMatch()) << entries.first().toStdString();
        EXPECT_NEAR(match.captured(1).toDouble(), before, 5.0);
        EXPECT_EQ(readFile(configFile(entries.first())), content);
        backups.append(entries.first());
        // The next backup comes within the same second, a moment later.
        const double taken = match.captured(1).toDouble();
        // Waits until the clock has passed the time in the name, as two backups with equal times
        // would claim the same file name.
        ASSERT_TRUE(waitUntil([taken] { return Clock::nowSeconds() > taken; }));
    }
    EXPECT_NE(backups[0], backups[1]);
    // After a backup the sample takes the default file's place again.
    ConfigFileManager::installSampleConfigIfMissing();
    EXPECT_TRUE(QFileInfo::exists(Paths::defaultConfigFilePath()));
}

TEST_F(WatcherTest, RenamingOverTheFileGivesOneChange)
{
    // Lowers the fixture's scale of 100 so that the delivery arrives by its own timer, without
    // flush().
    Clock::setScaleForTesting(0.2);
    // The file is there before watching starts, so the rename is the only change meant to be
    // announced.
    writeFile(configFile("config.yaml"), "mode: rule\n");
    ConfigFileManager::shared().watchConfigFile();

    saveByRename(configFile("config.yaml"), "mode: global\n");

    ASSERT_TRUE(waitUntil([&] { return changes == 1 && notices() == 1; }));
    // Forces out whatever is still queued. A second announcement would show up now and raise the
    // count to 2, where otherwise it might come after the check.
    flush();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(notices(), 1);
}

TEST_F(WatcherTest, AFileCreatedLaterGivesOneChange)
{
    Clock::setScaleForTesting(0.2);
    ConfigManager::setSelectConfigName(QStringLiteral("later"));
    ConfigFileManager::shared().watchConfigFile();
    // later.yaml does not exist yet, and still the stream must be running; without it the creation
    // below would go unseen.
    ASSERT_TRUE(ConfigFileManager::shared().witness()->stream().hasStream());

    writeFile(configFile("later.yaml"), "mode: rule\n");

    ASSERT_TRUE(waitUntil([&] { return changes == 1; }));
    flush();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(notices(), 1);
}

TEST_F(WatcherTest, TwoQuickSavesGiveOneChange)
{
    // Leaves more time than the scale of 0.2 used above, so that both writes fall into one
    // delivery.
    Clock::setScaleForTesting(1);
    writeFile(configFile("config.yaml"), "a");
    ConfigFileManager::shared().watchConfigFile();
    writeFile(configFile("config.yaml"), "b");
    writeFile(configFile("config.yaml"), "c");
    ASSERT_TRUE(waitUntil([&] { return changes == 1; }));
    flush();
    EXPECT_EQ(changes, 1);
}

TEST_F(WatcherTest, ChangesThatAreNoEditGiveNothing)
{
    // The rows follow one another on the same file, so their order matters: it becomes read-only,
    // is deleted, and is then created empty. Deleting works in spite of the permissions because on
    // Linux that depends on the folder, and the new file is writable again.
    const struct
    {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"permissions", [] { QFile::setPermissions(configFile("config.yaml"), QFileDevice::ReadOwner); }},
        {"removed", [] { QFile::remove(configFile("config.yaml")); }},
        {"created empty", [] { writeFile(configFile("config.yaml"), QByteArray()); }},
        {"another file", [] { writeFile(configFile("other.yaml"), "x"); }},
        {"a temporary file beside it", [] { writeFile(configFile("config.yaml.swp"), "x"); }},
    };
    writeFile(configFile("config.yaml"), "a");
    ConfigFileManager::shared().watchConfigFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // Flushing after each action keeps the rows apart; otherwise the events of one could be
        // charged to the next.
        flush();
        EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(notices(), 0);
}

TEST_F(WatcherTest, PauseSwallowsOneDelivery)
{
    writeFile(configFile("config.yaml"), "a");
    ConfigFileManager::shared().watchConfigFile();

    // The application's own write.
    EXPECT_TRUE(ConfigFileManager::shared().writePaused([] {
        saveByRename(configFile("config.yaml"), "b");
        return true;
    }));
    // The pause outlasts writePaused(), as the event of that write has not been delivered yet. The
    // delivery uses it up, which is why the flag is down after flush().
    EXPECT_TRUE(ConfigFileManager::shared().pause());
    flush();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(ConfigFileManager::shared().pause());

    // The user's next save is announced.
    writeFile(configFile("config.yaml"), "c");
    flush();
    EXPECT_EQ(changes, 1);
}

TEST_F(WatcherTest, AFailedOwnWriteDoesNotSwallowTheUsersSave)
{
    writeFile(configFile("config.yaml"), "a");
    ConfigFileManager::shared().watchConfigFile();

    // A failed write leaves no event that could use up the pause, so the flag has to be lifted
    // right away. If it stayed, the save below would be swallowed.
    EXPECT_FALSE(ConfigFileManager::shared().writePaused([] { return false; }));
    EXPECT_FALSE(ConfigFileManager::shared().pause());

    writeFile(configFile("config.yaml"), "edited by the user");
    flush();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(notices(), 1);
}

TEST_F(WatcherTest, WatchingAgainFollowsTheSelection)
{
    writeFile(configFile("first.yaml"), "a");
    writeFile(configFile("second.yaml"), "a");
    ConfigManager::setSelectConfigName(QStringLiteral("first"));
    ConfigFileManager::shared().watchConfigFile();
    ConfigManager::setSelectConfigName(QStringLiteral("second"));
    ConfigFileManager::shared().watchConfigFile();
    // The second call replaces the first watcher and does not add to it, so a single path is left.
    EXPECT_EQ(ConfigFileManager::shared().witness()->stream().paths(),
              QStringList{configFile("second.yaml")});

    // An edit of the file no longer selected; a stream still running for it would raise the count
    // to 1 here.
    writeFile(configFile("first.yaml"), "b");
    flush();
    EXPECT_EQ(changes, 0);
    writeFile(configFile("second.yaml"), "b");
    flush();
    EXPECT_EQ(changes, 1);

    ConfigFileManager::shared().stopWatching();
    EXPECT_FALSE(ConfigFileManager::shared().witness());
}

TEST_F(WatcherTest, HandlerTable)
{
    // The handler goes by the flags alone: "p" and "q" are not the config file and still count.
    // One renamed or modified event in the list is enough, wherever it stands, while creation or
    // changed attributes by themselves announce nothing.
    const struct
    {
        const char* name;
        QList<FileEvent> events;
        int changes;
    } cases[] = {
        {"renamed", {{"p", FileEventFlags::itemRenamed}}, 1},
        {"modified after others",
         {{"p", FileEventFlags::itemCreated},
          {"q", FileEventFlags{FileEventFlags::itemModified, FileEventFlags::itemIsFile}}},
         1},
        {"attributes only",
         {{"p", FileEventFlags{FileEventFlags::itemInodeMetaMod, FileEventFlags::itemXattrMod}}},
         0},
        {"created only", {{"p", FileEventFlags::itemCreated}}, 0},
        {"empty", {}, 0},
    };
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called directly, with no stream in between, so the counter can be read at once without
        // flush().
        ConfigFileManager::shared().onConfigFileEvents(c.events);
        expected += c.changes;
        EXPECT_EQ(changes, expected);
    }
}

TEST_F(WatcherTest, TheCloudFolderIsWatchedWhileInUse)
{
    const QString container = TestEnvironment::root() + "/cloud";
    ASSERT_TRUE(QDir().mkpath(container + "/Documents"));
    writeFile(container + "/Documents/config.yaml", "a");
    LocalCloudFolderProvider provider(container);
    CloudFolderProvider::setShared(&provider);
    // Stored before setup(), so that the state asserted below can follow from it.
    SettingsStore::standard().set(QLatin1String(ICloudManager::kUserEnableiCloudKey), true);
    ICloudManager::shared().setup();
    ASSERT_TRUE(ICloudManager::shared().useiCloud().value());

    ConfigFileManager::shared().watchConfigFile();
    // The cloud folder is looked up asynchronously, so the watcher may not exist yet when
    // watchConfigFile() returns; flush() would fail without it.
    ASSERT_TRUE(waitUntil([] { return ConfigFileManager::shared().witness().has_value(); }));
    EXPECT_EQ(ConfigFileManager::shared().witness()->stream().paths(),
              QStringList{container + "/Documents/config.yaml"});
    writeFile(container + "/Documents/config.yaml", "b");
    flush();
    EXPECT_EQ(changes, 1);

    // A folder that cannot be reached keeps the watcher that runs.
    provider.setFolder(TestEnvironment::root() + "/gone");
    ConfigManager::setSelectConfigName(QStringLiteral("other"));
    ConfigFileManager::shared().watchConfigFile();
    // Look-ups answer in order: once a later one has answered, the watcher's has too.
    bool answered = false;
    ICloudManager::shared().getUrl([&answered](const std::optional<QString>& folder) {
        // Confirms that the folder really was out of reach, so the path checked below is not the
        // result of a look-up that succeeded.
        EXPECT_FALSE(folder);
        answered = true;
    });
    ASSERT_TRUE(waitUntil([&answered] { return answered; }));
    // A watcher made anew would name other.yaml, the current selection; the old path shows that
    // the running one was kept.
    EXPECT_EQ(ConfigFileManager::shared().witness()->stream().paths(),
              QStringList{container + "/Documents/config.yaml"});
    // The provider is a local of this test, so the shared pointer to it is cleared before it goes
    // out of scope.
    CloudFolderProvider::setShared(nullptr);
}
