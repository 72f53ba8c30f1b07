/*
 * Checks how the shared settings object takes its values from the settings store, the
 * configuration folder and its own setters. A test writes keys or files first and then calls
 * ConfigManager, because some values are read once and kept while others are read again on each
 * use. The expectations need a fresh manager and an empty store at the start of a test: one test
 * leaves isRunning true, and another expects it to be false.
 */
#include "config/ConfigManager.h"

#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

using namespace fw;

namespace {

SettingsStore& store()
{
    return SettingsStore::standard();
}

// Makes an empty file, or empties one that exists, since WriteOnly alone truncates. The parent
// folder has to exist. A failed ASSERT_TRUE leaves just this helper, so the calling test runs on.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(ConfigManager, SettingIsRunningPublishesAndPostsOnEverySet)
{
    auto& manager = ConfigManager::shared();
    QList<bool> seen;
    DisposeBag bag;
    manager.isRunningVariable()
        .asObservable()
        .subscribe([&](bool value) { seen.append(value); })
        .disposed(bag);
    int posts = 0;
    bool valueWhenPosted = false;
    NotificationCenter::defaultCenter()
        .addObserver(QLatin1String(kClashRunningStateChanged),
                     [&](const Notification& notification) {
                         ++posts;
                         // Sampled inside the callback: read after setIsRunning returns, it would
                         // be true whatever the order of publishing and posting.
                         valueWhenPosted = manager.isRunning();
                         EXPECT_TRUE(notification.userInfo.isEmpty());
                     })
        .disposed(bag);

    manager.setIsRunning(true);
    manager.setIsRunning(true);

    // The leading false is the current value, replayed on subscription. The two equal sets add
    // true twice, so repeats are not filtered out.
    EXPECT_EQ(seen, (QList<bool>{false, true, true}));
    EXPECT_EQ(posts, 2);
    // Subscribers have the new value before the notification goes out.
    EXPECT_TRUE(valueWhenPosted);
    EXPECT_TRUE(manager.isRunning());
}

TEST(ConfigManager, InitialState)
{
    const auto& manager = ConfigManager::shared();
    EXPECT_EQ(manager.apiPort(), "8080");
    EXPECT_EQ(manager.apiSecret(), "");
    EXPECT_FALSE(manager.allowExternalControl());
    EXPECT_FALSE(manager.overrideApiURL());
    EXPECT_FALSE(manager.overrideSecret());
    EXPECT_EQ(ConfigManager::shared().currentConfigVariable().value(), nullptr);
    EXPECT_FALSE(manager.isRunning());
    EXPECT_TRUE(ConfigManager::shared().isProxySetByOtherVariable().value());
    EXPECT_FALSE(ConfigManager::shared().proxyShouldPaused().value());
    EXPECT_TRUE(ConfigManager::shared().isTunModeVariable().value());
    EXPECT_EQ(manager.benchMarkUrl(), ConfigManager::kDefaultBenchMarkUrl);
    EXPECT_TRUE(manager.benchMarkUrl().endsWith("/generate_204"));
    EXPECT_FALSE(manager.disableShowCurrentProxyInMenu());
}

TEST(ConfigManager, ConstructorReadsBenchMarkUrlAndMenuSwitch)
{
    store().set("benchMarkUrl", QStringLiteral("http://127.0.0.1:1/check"));
    store().set("kSDisableShowCurrentProxyInMenu", true);
    const auto& manager = ConfigManager::shared();
    EXPECT_EQ(manager.benchMarkUrl(), "http://127.0.0.1:1/check");
    EXPECT_TRUE(manager.disableShowCurrentProxyInMenu());

    // Read once: later changes wait for the next launch.
    store().set("kSDisableShowCurrentProxyInMenu", false);
    EXPECT_TRUE(manager.disableShowCurrentProxyInMenu());
}

TEST(ConfigManager, MenuSwitchOfAnotherKindReadsFalse)
{
    // QVariant would convert this text to true. The result is false because the stored kind has to
    // be a boolean.
    store().set("kSDisableShowCurrentProxyInMenu", QStringLiteral("true"));
    EXPECT_FALSE(ConfigManager::shared().disableShowCurrentProxyInMenu());
}

TEST(ConfigManager, ApiUrlAndSecretWithAndWithoutOverride)
{
    auto& manager = ConfigManager::shared();
    EXPECT_EQ(ConfigManager::apiUrl(), "http://127.0.0.1:8080");

    manager.setApiPort(QStringLiteral("7890"));
    manager.setApiSecret(QStringLiteral("core-secret"));
    EXPECT_EQ(ConfigManager::apiUrl(), "http://127.0.0.1:7890");
    EXPECT_EQ(manager.requestSecret(), "core-secret");

    // An external controller replaces both; the core's port plays no part.
    manager.setOverrideApiURL(QUrl(QStringLiteral("http://192.168.1.20:9090/")));
    manager.setOverrideSecret(QStringLiteral("remote"));
    EXPECT_EQ(ConfigManager::apiUrl(), "http://192.168.1.20:9090/");
    EXPECT_EQ(manager.requestSecret(), "remote");

    // An empty override secret still wins: that controller wants no header.
    manager.setOverrideSecret(QString());
    EXPECT_EQ(manager.requestSecret(), "");

    // Passing nullopt lifts an override, where the empty secret above did not. The port and core
    // secret set earlier return, as the overrides never replaced them.
    manager.setOverrideApiURL(std::nullopt);
    manager.setOverrideSecret(std::nullopt);
    EXPECT_EQ(ConfigManager::apiUrl(), "http://127.0.0.1:7890");
    EXPECT_EQ(manager.requestSecret(), "core-secret");
}

TEST(ConfigManager, SelectOutBoundModeTable)
{
    // Matching is exact: a capital letter or a trailing space is enough to miss. A miss, an absent
    // value or a boolean gives rule.
    const struct
    {
        QVariant stored;
        ClashProxyMode expected;
    } cases[] = {
        {QVariant(), ClashProxyMode::rule},
        {QStringLiteral("rule"), ClashProxyMode::rule},
        {QStringLiteral("global"), ClashProxyMode::global},
        {QStringLiteral("direct"), ClashProxyMode::direct},
        {QStringLiteral("Global"), ClashProxyMode::rule},
        {QStringLiteral("direct "), ClashProxyMode::rule},
        {true, ClashProxyMode::rule},
    };
    for (const auto& c : cases) {
        // The key changes between calls in one process, so a mode cached from the first row would
        // fail at the global row.
        store().set("selectOutBoundMode", c.stored);
        EXPECT_EQ(ConfigManager::selectOutBoundMode(), c.expected) << c.stored.toString().toStdString();
    }

    ConfigManager::setSelectOutBoundMode(ClashProxyMode::global);
    EXPECT_EQ(store().object("selectOutBoundMode"), QVariant(QStringLiteral("global")));
    ConfigManager::setSelectOutBoundMode(ClashProxyMode::direct);
    EXPECT_EQ(ConfigManager::selectOutBoundMode(), ClashProxyMode::direct);
}

TEST(ConfigManager, SelectLoggingApiLevelTable)
{
    // Text that matches no level falls back to info, so Debug gives info while debug gives debug.
    // The last row is a match, not a fallback: the stored text unknown belongs to the enumerator
    // unknow.
    const struct
    {
        QVariant stored;
        ClashLogLevel expected;
    } cases[] = {
        {QVariant(), ClashLogLevel::info},
        {QStringLiteral("verbose"), ClashLogLevel::info},
        {QStringLiteral("Debug"), ClashLogLevel::info},
        {QStringLiteral("warning"), ClashLogLevel::warning},
        {QStringLiteral("error"), ClashLogLevel::error},
        {QStringLiteral("debug"), ClashLogLevel::debug},
        {QStringLiteral("silent"), ClashLogLevel::silent},
        {QStringLiteral("unknown"), ClashLogLevel::unknow},
    };
    for (const auto& c : cases) {
        store().set("selectLoggingApiLevel", c.stored);
        EXPECT_EQ(ConfigManager::selectLoggingApiLevel(), c.expected) << c.stored.toString().toStdString();
    }
}

TEST(ConfigManager, SelectConfigNameIsReadOnEveryUse)
{
    EXPECT_EQ(ConfigManager::selectConfigName(), "config");
    ConfigManager::setSelectConfigName(QStringLiteral("work"));
    EXPECT_EQ(store().object("selectConfigName"), QVariant(QStringLiteral("work")));
    EXPECT_EQ(ConfigManager::selectConfigName(), "work");
    store().remove("selectConfigName");
    EXPECT_EQ(ConfigManager::selectConfigName(), "config");
}

TEST(ConfigManager, ProxyPortAutoSetReadsAbsentAsTrue)
{
    QList<bool> seen;
    DisposeBag bag;
    ConfigManager::shared()
        .proxyPortAutoSetObservable()
        .subscribe([&](bool value) { seen.append(value); })
        .disposed(bag);
    EXPECT_EQ(seen, QList<bool>{true});

    store().set("proxyPortAutoSet", false);
    store().set("proxyPortAutoSet", QStringLiteral("no"));
    store().set("proxyPortAutoSet", true);
    store().remove("proxyPortAutoSet");
    // In order: true on subscribing without a key, false, true for the text (not a boolean, so
    // read as absent), true, and true for the removal. Equal neighbours are kept.
    EXPECT_EQ(seen, (QList<bool>{true, false, true, true, true}));

    // Other keys do not reach it; a disposed subscription hears nothing more.
    store().set("showNetSpeedIndicator", false);
    bag.clear();
    store().set("proxyPortAutoSet", false);
    EXPECT_EQ(seen.size(), 5);
}

TEST(ConfigManager, ShowNetSpeedIndicatorGivesNoValueWhenAbsent)
{
    QList<std::optional<bool>> seen;
    DisposeBag bag;
    ConfigManager::shared()
        .showNetSpeedIndicatorObservable()
        .subscribe([&](const std::optional<bool>& value) { seen.append(value); })
        .disposed(bag);
    store().set("showNetSpeedIndicator", true);
    // An integer is not taken as a boolean. There is no default here, so the third entry is
    // nullopt, not true as with proxyPortAutoSet.
    store().set("showNetSpeedIndicator", qint64(1));
    EXPECT_EQ(seen, (QList<std::optional<bool>>{std::nullopt, true, std::nullopt}));
}

TEST(ConfigManager, ReadOnceValuesIgnoreLaterChanges)
{
    store().set("useAlphaCore", true);
    store().set("useYacdDashboard", QStringLiteral("true"));
    store().set("FernwickTunDNS", QStringLiteral("9.9.9.9"));
    EXPECT_TRUE(ConfigManager::useAlphaCore());
    EXPECT_FALSE(ConfigManager::useYacdDashboard());
    EXPECT_EQ(ConfigManager::tunDNS(), "9.9.9.9");

    // Each new value would change the matching result if it were read again: true to false, false
    // to true, and another address.
    store().set("useAlphaCore", false);
    store().set("useYacdDashboard", true);
    store().set("FernwickTunDNS", QStringLiteral("1.1.1.1"));
    EXPECT_TRUE(ConfigManager::useAlphaCore());
    EXPECT_FALSE(ConfigManager::useYacdDashboard());
    EXPECT_EQ(ConfigManager::tunDNS(), "9.9.9.9");
}

TEST(ConfigManager, ReadOnceDefaults)
{
    // The keys are right but the kinds are wrong: 8 is not turned into text, nor 1 into true, so
    // the defaults apply. Values cached by an earlier test would break these expectations.
    store().set("FernwickTunDNS", qint64(8));
    store().set("useAlphaCore", qint64(1));
    EXPECT_EQ(ConfigManager::tunDNS(), ConfigManager::kDefaultTunDNS);
    EXPECT_FALSE(ConfigManager::useAlphaCore());
    EXPECT_FALSE(ConfigManager::useYacdDashboard());
}

TEST(ConfigManager, GetConfigFilesListTable)
{
    ASSERT_TRUE(QDir().mkpath(Paths::configFolderPath()));
    // The names are appended directly, so configFolderPath() has to end in a slash.
    for (const char* name : {"a.yaml", "b.c.yaml", "d.yml", "e.YAML", "f.yaml.bak", "..yaml", "country.mmdb"})
        touch(Paths::configFolderPath() + QLatin1String(name));
    // A folder is not told apart from a file.
    ASSERT_TRUE(QDir().mkpath(Paths::configFolderPath() + QStringLiteral("sub.yaml")));

    QStringList names = ConfigManager::getConfigFilesList();
    names.sort();
    // The ending is matched in lower case and cut off: b.c.yaml gives b.c, while e.YAML and
    // f.yaml.bak are left out. The entry ..yaml gives the empty name.
    EXPECT_EQ(names, (QStringList{"", "a", "b.c", "sub"}));
}

// A folder that cannot be listed gives the single name config, the same name selectConfigName()
// falls back to.
TEST(ConfigManager, GetConfigFilesListOfAnUnreadableFolder)
{
    // Missing folder.
    EXPECT_EQ(ConfigManager::getConfigFilesList(), QStringList{"config"});

    // A plain file where the folder should be.
    ASSERT_TRUE(QDir().mkpath(QDir::homePath() + QStringLiteral("/.config")));
    touch(QDir::homePath() + QStringLiteral("/.config/fernwick"));
    EXPECT_EQ(ConfigManager::getConfigFilesList(), QStringList{"config"});
}

TEST(ConfigManager, GetConfigFilesListOfAnEmptyFolder)
{
    ASSERT_TRUE(QDir().mkpath(Paths::configFolderPath()));
    // This folder can be listed and simply has no entries, so the config fallback does not apply.
    EXPECT_EQ(ConfigManager::getConfigFilesList(), QStringList{});
}

TEST(ConfigManager, SavedProxySelectionsLoadOnceAndPrune)
{
    // Rows 0 and 2 share the group Proxy and the configuration config, so row 2 is the duplicate.
    // Row 3 has the same group under work and stays.
    const QList<SavedProxyModel> stored = {
        {"Proxy", "HK", "config"},
        {"Auto", "JP", "gone"},
        {"Proxy", "US", "config"},
        {"Proxy", "SG", "work"},
    };
    SavedProxyModel::save(stored);

    // Duplicates of the same group and configuration are dropped at load, the first one kept.
    const QList<SavedProxyModel> loaded = {stored[0], stored[1], stored[3]};
    EXPECT_EQ(ConfigManager::savedProxySelections(), loaded);

    // The list lives in memory: a later store write is not read back, and a change is not saved.
    SavedProxyModel::save({});
    EXPECT_EQ(ConfigManager::savedProxySelections(), loaded);
    // The reversed order lets the later checks tell this list from the loaded one. The store still
    // holds the empty list.
    ConfigManager::setSavedProxySelections({stored[3], stored[1], stored[0]});
    EXPECT_TRUE(SavedProxyModel::load().isEmpty());

    // Drops the selection whose configuration, gone, is not named, keeps the order of the rest and
    // writes the result to the store.
    ConfigManager::pruneSavedProxySelections({"config", "work"});
    const QList<SavedProxyModel> pruned = {stored[3], stored[0]};
    EXPECT_EQ(ConfigManager::savedProxySelections(), pruned);
    EXPECT_EQ(SavedProxyModel::load(), pruned);

    // Saved also when nothing is removed.
    SavedProxyModel::save({});
    // The store was emptied just before, so the list found in it can only come from the save made
    // by this call.
    ConfigManager::pruneSavedProxySelections({"config", "work"});
    EXPECT_EQ(SavedProxyModel::load(), pruned);
}

TEST(ConfigManager, SharedIsOneInstanceAcrossThreads)
{
    ConfigManager* fromThread = nullptr;
    std::thread thread([&] { fromThread = &ConfigManager::shared(); });
    ConfigManager* here = &ConfigManager::shared();
    // The join has to come before fromThread is read: it orders the other thread's write before
    // the comparison.
    thread.join();
    EXPECT_EQ(fromThread, here);
}
