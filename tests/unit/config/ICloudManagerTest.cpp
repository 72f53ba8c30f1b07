/*
 * Runs the shared ICloudManager with a local folder used as the cloud container. A test sets the
 * user's switch and the provider's folder, calls setup(), lets the queued look-ups finish with
 * settle() or waitUntil(), and then reads the manager's state and the files on disk. The order
 * matters, because a look-up answers later on the main queue and can still change what was
 * reported before it. Further tests cover getUrl(), the pruning of stored proxy selections and the
 * name filter of ConfigFolderListing.
 */
#include "config/ICloudManager.h"

#include "base/MainQueue.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "config/ConfigFolderListing.h"
#include "config/ConfigManager.h"
#include "ConfigTestSupport.h"
#include "platform/LocalCloudFolderProvider.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

using namespace fw;
using namespace fw::test;

namespace {

// Each test gets its own provider, published as the shared one for as long as the fixture lives.
// The destructor takes the pointer back before the member is destroyed, otherwise the shared
// pointer would dangle. The container is made here but its Documents folder is not, so tests can
// see whether the manager makes it.
class ICloudManagerTest : public testing::Test
{
protected:
    ICloudManagerTest()
        : container(TestEnvironment::root() + "/container")
        , documents(container + "/Documents")
    {
        EXPECT_TRUE(QDir().mkpath(container));
        EXPECT_TRUE(QDir().mkpath(Paths::configFolderPath()));
        CloudFolderProvider::setShared(&provider);
    }
    ~ICloudManagerTest() override { CloudFolderProvider::setShared(nullptr); }

    static void switchOn()
    {
        SettingsStore::standard().set(QLatin1String(ICloudManager::kUserEnableiCloudKey), true);
    }

    // Waits for every look-up queued so far, and for the checks that follow them.
    static void settle()
    {
        bool answered = false;
        ICloudManager::shared().getUrl([&answered](const std::optional<QString>&) { answered = true; });
        ASSERT_TRUE(waitUntil([&answered] { return answered; }));
        ASSERT_TRUE(drainMainQueue());
    }

    static QStringList entries(const QString& folder)
    {
        // A folder that cannot be listed gives a marker entry, so that it does not pass for an
        // empty one. Sorting makes comparisons independent of the listing order.
        QStringList names = ConfigFolderListing::entries(folder).value_or(QStringList{"<unlistable>"});
        names.sort();
        return names;
    }

    // Declared before documents, whose initialiser reads it; members are initialised in
    // declaration order.
    const QString container;
    const QString documents;
    LocalCloudFolderProvider provider;
};

} // namespace

TEST_F(ICloudManagerTest, SwitchUnsetKeepsTheLocalFolder)
{
    provider.setFolder(container);
    ICloudManager::shared().setup();
    settle();
    EXPECT_FALSE(ICloudManager::shared().userEnableiCloud());
    EXPECT_TRUE(ICloudManager::shared().icloudAvailable());
    // Availability is not enough: with the switch unset the container is reachable and still not
    // used.
    EXPECT_FALSE(ICloudManager::shared().useiCloud().value());
    // Nothing was seeded.
    EXPECT_FALSE(QFileInfo::exists(documents + "/config.yaml"));
    EXPECT_FALSE(QFileInfo::exists(Paths::defaultConfigFilePath()));
}

TEST_F(ICloudManagerTest, SwitchOnSeedsAnEmptyContainer)
{
    switchOn();
    provider.setFolder(container);
    ICloudManager::shared().setup();
    EXPECT_TRUE(ICloudManager::shared().useiCloud().value());
    settle();

    const QByteArray sample = readFile(Paths::bundleFolderPath() + "/sampleConfig.yaml");
    EXPECT_EQ(readFile(documents + "/config.yaml"), sample);
    EXPECT_EQ(readFile(Paths::defaultConfigFilePath()), sample);
    EXPECT_TRUE(ICloudManager::shared().useiCloud().value());
}

TEST_F(ICloudManagerTest, SeedingLeavesAnExistingLocalConfiguration)
{
    switchOn();
    writeFile(Paths::defaultConfigFilePath(), "mine");
    provider.setFolder(container);
    ICloudManager::shared().setup();
    settle();
    EXPECT_EQ(readFile(Paths::defaultConfigFilePath()), "mine");
    EXPECT_TRUE(QFileInfo::exists(documents + "/config.yaml"));
}

TEST_F(ICloudManagerTest, AnyEntryEvenHiddenStopsTheSeeding)
{
    switchOn();
    ASSERT_TRUE(QDir().mkpath(documents));
    writeFile(documents + "/.hidden", "x");
    provider.setFolder(container);
    ICloudManager::shared().setup();
    settle();
    EXPECT_EQ(entries(documents), QStringList{".hidden"});
    EXPECT_FALSE(QFileInfo::exists(Paths::defaultConfigFilePath()));
}

TEST_F(ICloudManagerTest, AnUnreachableContainerTurnsItOff)
{
    switchOn();
    provider.setFolder(container + "/missing");
    ICloudManager::shared().setup();
    // Signed in, so it is on until the look-up fails.
    EXPECT_TRUE(ICloudManager::shared().useiCloud().value());
    settle();
    EXPECT_FALSE(ICloudManager::shared().useiCloud().value());
    EXPECT_FALSE(ICloudManager::shared().icloudAvailable());
}

TEST_F(ICloudManagerTest, AccountChangesAreFollowed)
{
    switchOn();
    ICloudManager::shared().setup();
    EXPECT_FALSE(ICloudManager::shared().useiCloud().value());

    provider.setFolder(container);
    ASSERT_TRUE(waitUntil([] { return ICloudManager::shared().useiCloud().value(); }));
    settle();
    EXPECT_TRUE(QFileInfo::exists(documents + "/config.yaml"));

    provider.setFolder(std::nullopt);
    ASSERT_TRUE(waitUntil([] { return !ICloudManager::shared().useiCloud().value(); }));

    // A second setup registers nothing twice: one account change, one check.
    ICloudManager::shared().setup();
    // With the file gone the container is empty again, so the next account change has to seed it
    // once more; the final listing then shows exactly one entry.
    QFile::remove(documents + "/config.yaml");
    provider.setFolder(container);
    ASSERT_TRUE(waitUntil([] { return ICloudManager::shared().useiCloud().value(); }));
    settle();
    EXPECT_EQ(entries(documents), QStringList{"config.yaml"});
}

TEST_F(ICloudManagerTest, GetUrlAnswersOnTheMainThread)
{
    provider.setFolder(container);
    std::optional<QString> answer;
    bool onMain = false;
    // The callbacks write to these locals by reference, so the test must wait for the answers
    // before they go out of scope. The running count tells the second answer from the first.
    int calls = 0;
    ICloudManager::shared().getUrl([&](const std::optional<QString>& folder) {
        answer = folder;
        onMain = MainQueue::isMainThread();
        ++calls;
    });
    ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
    EXPECT_EQ(answer, documents);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(QFileInfo(documents).isDir());

    // Its parent is not made: a container that is gone gives no folder.
    provider.setFolder(container + "/gone");
    ICloudManager::shared().getUrl([&](const std::optional<QString>& folder) {
        answer = folder;
        ++calls;
    });
    ASSERT_TRUE(waitUntil([&] { return calls == 2; }));
    EXPECT_FALSE(answer);
    EXPECT_FALSE(QFileInfo::exists(container + "/gone"));
}

TEST_F(ICloudManagerTest, PruningAgainstTheCloudFolder)
{
    ASSERT_TRUE(QDir().mkpath(documents));
    for (const char* name : {"a.b.yaml", "notes.txt", "backup.yaml.bak", "work.yaml"})
        writeFile(documents + "/" + name, "x");
    provider.setFolder(container);
    // The third field names a configuration. Just the last extension is cut from a file name, so
    // a.b.yaml keeps a.b but not a, and backup.yaml.bak does not count as a configuration named
    // backup. Entries 0 and 2 remain.
    const QList<SavedProxyModel> stored = {
        {"Proxy", "HK", "a.b"}, {"Proxy", "JP", "a"}, {"Auto", "US", "work"}, {"Proxy", "SG", "backup"}};
    SavedProxyModel::save(stored);

    bool done = false;
    ICloudManager::shared().pruneSavedProxySelections([&done] { done = true; });
    ASSERT_TRUE(waitUntil([&done] { return done; }));
    const QList<SavedProxyModel> kept = {stored[0], stored[2]};
    EXPECT_EQ(ConfigManager::savedProxySelections(), kept);
    EXPECT_EQ(SavedProxyModel::load(), kept);
}

TEST_F(ICloudManagerTest, PruningIsSkippedWithoutAListOfConfigurations)
{
    const QList<SavedProxyModel> stored = {{"Proxy", "HK", "config"}, {"Auto", "US", "work"}};
    SavedProxyModel::save(stored);
    // The rows run in order on one provider: the third sets no folder and works in the container
    // the second one set. In each of them the callback still has to come, although nothing is
    // pruned.
    const struct
    {
        const char* name;
        std::function<void()> prepare;
    } cases[] = {
        {"container unreachable", [&] { provider.setFolder(container + "/missing"); }},
        // A folder that is still syncing lists nothing yet.
        {"empty folder", [&] { provider.setFolder(container); }},
        {"no configuration in it", [&] { writeFile(documents + "/readme.txt", "x"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        bool done = false;
        ICloudManager::shared().pruneSavedProxySelections([&done] { done = true; });
        ASSERT_TRUE(waitUntil([&done] { return done; }));
        EXPECT_EQ(ConfigManager::savedProxySelections(), stored);
        EXPECT_EQ(SavedProxyModel::load(), stored);
    }
}

TEST(ConfigFolderListing, ConfigNames)
{
    // The match is on the last extension, in lower case: b.yml, c.YAML and backup.yaml.bak are
    // left out. Names with nothing before the extension stay in the result as empty texts, and the
    // input order is kept.
    EXPECT_EQ(ConfigFolderListing::configNames({"my.work.yaml", "notes.txt", "backup.yaml.bak", "a.yaml",
                                                "..yaml", "b.yml", "c.YAML", "yaml", ".yaml"}),
              (QStringList{"my.work", "a", "", "", ""}));
    EXPECT_FALSE(ConfigFolderListing::entries(TestEnvironment::root() + "/missing"));
}
