// The core commands against the stand-in core (and the helper daemon for TUN), through the recorder.

#include "core/ClashCommand.h"

#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "core/ApiRequest.h"
#include "core/ClashProcess.h"
#include "CoreFakes.h"
#include "CoreTestBed.h"
#include "HelperDaemon.h"
#include "models/ClashConfig.h"
#include "models/ClashProxyResp.h"
#include "models/SavedProxyModel.h"
#include "support/FreePort.h"
#include "support/TestEnvironment.h"
#include "system/control/MenuItemFactory.h"
#include "system/helper/PrivilegedHelperManager.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace fw;
using namespace fw::test;

namespace {

// Serves two roles below: the ID that the command's callback returns, and the base name of the
// user's own configuration file.
constexpr auto kClientID = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";

// Everything a command needs, with the helper at `socketPath` (none there by default).
struct CommandBed
{
    // Members are built in declaration order, so `helper` and `api` exist before `process`, and
    // all three before `command`. The client ID goes in as a callback that reads the field at the
    // time of the call, so a test can reset `clientID` later and the same command sees it. The
    // callback and the observer below both capture `this`, so a bed must stay where it was built.
    explicit CommandBed(const QString& socketPath = TestEnvironment::runtimeDir() + "/absent/helper.sock")
        : helper(helperAt(socketPath))
        , process(helper, CoreExecutable::shared(), api)
        , command(api, process, helper, [this] { return clientID; })
    {
        NotificationCenter::defaultCenter()
            .addObserver(kReloadDashboard, [this](const Notification&) { ++reloads; })
            .disposed(bag);
    }

    // Fills both places a selection lives, the current one in ConfigManager and the saved one,
    // because the tests later expect a forgotten record to be gone from both.
    void remember(const QList<SavedProxyModel>& selections)
    {
        ConfigManager::setSavedProxySelections(selections);
        SavedProxyModel::save(selections);
    }

    // Declared first, so the fakes are installed before the objects under test are built and
    // outlive them.
    InstalledCoreFakes fakes;
    PrivilegedHelperManager helper;
    ApiRequest api;
    ClashProcess process;
    std::optional<QString> clientID = QString(kClientID);
    ClashCommand command;
    int reloads = 0;
    // Declared last, hence destroyed first: the observer's registration is held here and its
    // callback touches `reloads`.
    DisposeBag bag;
};

class ClashCommandAgainstCore : public ::testing::Test
{
protected:
    // The bed is already built when this runs, since fixture members are constructed before SetUp.
    // Each test therefore begins with a running core, an existing "config" file and no command
    // issued yet.
    void SetUp() override
    {
        ASSERT_TRUE(core.start());
        core.useCore();
        CoreTestBed::writeUserConfig("config");
    }

    QList<QByteArray> lines() { return core.recorder().lines(); }

    CoreTestBed core;
    CommandBed bed;
};

} // namespace

TEST_F(ClashCommandAgainstCore, AReloadRunsItsStepsInOrder)
{
    bed.remember({{"Group A", "JP/02", "config"}});
    // Two levels of optional tell "not called yet" (outer empty) from "called without an error"
    // (outer set, inner empty). Assigning an empty `error` still sets the outer one, which is what
    // the wait below relies on.
    std::optional<std::optional<QString>> outcome;
    bed.command.updateConfig(std::nullopt,
                             [&outcome](const std::optional<QString>& error) { outcome = error; });
    // Nine requests in all; the last ones go out once the mode is answered.
    ASSERT_TRUE(waitUntil([&] { return lines().size() == 9; })) << lines().join(" | ").constData();
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, std::nullopt);
    const QList<QByteArray> sent = lines();
    // The configuration has to be loaded before anything else is asked, so this request must lead.
    EXPECT_EQ(sent.first(), "PUT /configs");
    // The counts add up to the nine awaited above: one PUT /configs, two GET /configs, one DELETE
    // and the five listed in the loop, so no unexpected request can hide among them.
    EXPECT_EQ(sent.count("GET /configs"), 2);
    EXPECT_EQ(sent.count("DELETE /connections"), 1);
    for (const char* line :
         {"GET /logs", "PUT /proxies/Group%20A", "PATCH /configs", "GET /providers/proxies", "GET /proxies"})
        EXPECT_EQ(sent.count(line), 1) << line;
    // Guards the next lines: indexOf gives -1 for a missing entry, which would satisfy the "less
    // than" check and then index the requests out of range. The same index serves both `lines()`
    // and `requests()`.
    ASSERT_TRUE(sent.contains("PATCH /configs"));
    EXPECT_LT(sent.indexOf("PATCH /configs"), sent.indexOf("DELETE /connections"));
    const auto patch = core.recorder().requests()[sent.indexOf("PATCH /configs")];
    EXPECT_EQ(QJsonDocument::fromJson(patch.body).object(), (QJsonObject{{"mode", "rule"}}));

    EXPECT_EQ(bed.reloads, 1);
    // These results arrive through answers and notifications that may come after the callback, so
    // each is waited for. The null check also has to pass before the list is dereferenced.
    ASSERT_TRUE(waitUntil([] { return MenuItemFactory::latestProxyList() != nullptr; }));
    EXPECT_TRUE(MenuItemFactory::latestProxyList()->proxiesMap().contains("pool-a"));
    EXPECT_TRUE(waitUntil([] { return ConfigManager::shared().currentConfigVariable().value() != nullptr; }));
    // The field is an optional, so comparing with false fails while nothing has been written; a
    // match proves that the store was told.
    EXPECT_TRUE(waitUntil([this] { return bed.fakes.store.isTunModeEnable == false; }));
    EXPECT_TRUE(waitUntil([this] { return bed.fakes.store.currentServerTag == "JP/02"; }));
    EXPECT_EQ(bed.fakes.store.currentGroupTag, "Group A");
    // Without a name the selection and the watcher stay as they are.
    EXPECT_FALSE(SettingsStore::standard().hasStoredValue(ConfigManager::kSelectConfigNameKey));
    EXPECT_EQ(bed.fakes.configFiles.watchCount, 0);
}

TEST_F(ClashCommandAgainstCore, ANamedReloadSelectsTheFileOnlyOnceTheCoreTookIt)
{
    CoreTestBed::writeUserConfig("other");
    // The bracket is never closed, so the core cannot parse the file and refuses it.
    CoreTestBed::writeUserConfig("broken", "proxies: [\n");
    std::optional<std::optional<QString>> outcome;
    bed.command.updateConfig(QString("broken"),
                             [&outcome](const std::optional<QString>& error) { outcome = error; });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->has_value());
    EXPECT_EQ(ConfigManager::selectConfigName(), "config");
    EXPECT_EQ(bed.fakes.configFiles.watchCount, 0);
    // The refusal ends the chain at its first step: none of the eight requests that follow in a
    // successful reload is sent.
    EXPECT_EQ(lines(), QList<QByteArray>{"PUT /configs"});

    // Without this the next wait would pass at once on the first reload's outcome.
    outcome.reset();
    bed.command.updateConfig(QString("other"),
                             [&outcome](const std::optional<QString>& error) { outcome = error; });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, std::nullopt);
    EXPECT_EQ(ConfigManager::selectConfigName(), "other");
    EXPECT_EQ(bed.fakes.configFiles.watchCount, 1);
}

TEST_F(ClashCommandAgainstCore, AReloadWhileTheCoreIsStoppedDoesNothing)
{
    core.useCore(false);
    bool called = false;
    bed.command.updateConfig(QString("config"), [&called](const std::optional<QString>&) { called = true; });
    // There is no event to wait for when nothing should happen, so the test lets the requests
    // settle first; only then do an uncalled callback and an empty recorder mean something.
    ASSERT_TRUE(CoreTestBed::requestsSettled(bed.api));
    EXPECT_FALSE(called);
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(ClashCommandAgainstCore, ARememberedSelectionIsForgottenOnlyWhenTheCoreRejectsIt)
{
    // `remembered` is the list before the run and `kept` the list expected after it. `sent` counts
    // the requests that reach the recorder, not the attempts, so it is 0 when the port leads
    // nowhere.
    struct Case
    {
        const char* name;
        QList<SavedProxyModel> remembered;
        std::function<void()> arrange;
        QList<SavedProxyModel> kept;
        int sent;
    };
    const SavedProxyModel valid{"Group A", "JP/02", "config"};
    // Belongs to a file that is not the selected one, so it is neither sent nor dropped, whatever
    // node it names.
    const SavedProxyModel otherFile{"Group A", "nope", "other"};
    const SavedProxyModel notMember{"Group A", "🇺🇸 US", "config"};
    const SavedProxyModel noGroup{"Nope", "HK 01", "config"};
    // In "not a member, twice" two of the three records belong to "config", so two requests go
    // out, both are refused and only the other file's record stays. In "no such group" the refused
    // record has a different group from the valid one, so the valid one survives. The last two
    // cases show that silence from the core does not count as a refusal.
    const QList<Case> cases{
        {"accepted", {valid, otherFile}, [] {}, {valid, otherFile}, 1},
        {"not a member, twice", {notMember, otherFile, notMember}, [] {}, {otherFile}, 2},
        // The same group and file: the refused record takes its twin with it.
        {"a twin of a refused record", {notMember, valid}, [] {}, {}, 2},
        {"no such group", {noGroup, valid}, [] {}, {valid}, 2},
        {"core stopped", {notMember, noGroup}, [this] { core.useCore(false); }, {notMember, noGroup}, 0},
        {"no answer",
         {notMember, noGroup},
         [] { ConfigManager::shared().setApiPort(QString::number(freePort())); },
         {notMember, noGroup},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case arranged, such as a stopped core, and so has to come
        // before this case's own `arrange`.
        core.useCore();
        c.arrange();
        core.recorder().clear();
        bed.fakes.store.writes.clear();
        bed.remember(c.remembered);
        // Only records of the selected file are handled, and each leads to two store writes
        // whether or not the core could be asked. "core stopped" thus waits for 2 * 2 = 4 writes
        // with no request sent, which makes the writes a usable end signal in every case.
        const qsizetype considered =
            std::count_if(c.remembered.begin(), c.remembered.end(),
                          [](const SavedProxyModel& m) { return m.config == "config"; });
        bed.command.selectProxyGroupWithMemory();
        ASSERT_TRUE(waitUntil([&] { return bed.fakes.store.writes.size() == 2 * considered; }));
        EXPECT_EQ(ConfigManager::savedProxySelections(), c.kept);
        EXPECT_EQ(SavedProxyModel::load(), c.kept);
        EXPECT_EQ(lines().size(), c.sent);
    }
}

TEST_F(ClashCommandAgainstCore, TheModeIsPublishedOnlyWhenTheCoreTookIt)
{
    bed.remember({{"Group A", "JP/02", "config"}});
    bool stored = false;
    // Loads a configuration first, because the lambda below dereferences the published value
    // without a null check.
    bed.command.refreshCurrentConfig([&stored] { stored = true; });
    ASSERT_TRUE(waitUntil([&stored] { return stored; }));

    bed.command.setProxyMode(ClashProxyMode::global);
    ASSERT_TRUE(waitUntil([] {
        return ConfigManager::shared().currentConfigVariable().value()->mode == ClashProxyMode::global;
    }));
    // One remembered record gives two writes, so the mode change has also applied the remembered
    // selection again.
    ASSERT_TRUE(waitUntil([this] { return bed.fakes.store.writes.size() == 2; }));
    EXPECT_EQ(ConfigManager::selectOutBoundMode(), ClashProxyMode::global);
    ASSERT_TRUE(lines().contains("PATCH /configs"));
    const auto patch = core.recorder().requests()[lines().indexOf("PATCH /configs")];
    EXPECT_EQ(QJsonDocument::fromJson(patch.body).object(), (QJsonObject{{"mode", "global"}}));

    // While the core is stopped the choice is kept for the next start, but nothing shows it as running,
    // and the remembered nodes survive.
    core.useCore(false);
    // Both records are emptied so that the checks below see only what happens while the core is
    // stopped.
    core.recorder().clear();
    bed.fakes.store.writes.clear();
    bed.command.setProxyMode(ClashProxyMode::direct);
    ASSERT_TRUE(waitUntil([] { return ConfigManager::selectOutBoundMode() == ClashProxyMode::direct; }));
    ASSERT_TRUE(waitUntil([this] { return bed.fakes.store.writes.size() == 2; }));
    // The stored mode and the published one now differ on purpose: "direct" is the choice,
    // "global" is what the core last confirmed.
    EXPECT_EQ(ConfigManager::shared().currentConfigVariable().value()->mode, ClashProxyMode::global);
    EXPECT_EQ(ConfigManager::savedProxySelections().size(), 1);
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(ClashCommandAgainstCore, AModeChangeWithoutAConfigurationStillStoresTheMode)
{
    // No configuration was read beforehand, so the published value is null and the command has to
    // cope with having nothing to update.
    bed.command.setProxyMode(ClashProxyMode::direct);
    ASSERT_TRUE(waitUntil([] { return ConfigManager::selectOutBoundMode() == ClashProxyMode::direct; }));
    EXPECT_EQ(ConfigManager::shared().currentConfigVariable().value(), nullptr);
}

TEST_F(ClashCommandAgainstCore, TheLogLevelIsSentAndTheDashboardReloadedAtOnce)
{
    // The command takes no argument; the level it sends comes from this setting.
    SettingsStore::standard().set(ConfigManager::kSelectLoggingApiLevelKey, QString("warning"));
    bed.command.updateCoreLogLevel();
    // Checked without waiting: the notification has to be posted before the call returns, not when
    // the core answers.
    EXPECT_EQ(bed.reloads, 1);
    ASSERT_TRUE(core.recorder().waitForRequests(1));
    EXPECT_EQ(lines(), QList<QByteArray>{"PATCH /configs"});
    EXPECT_EQ(QJsonDocument::fromJson(core.recorder().requests().first().body).object(),
              (QJsonObject{{"log-level", "warning"}}));
}

TEST_F(ClashCommandAgainstCore, RemovingTheUserConfigurationLoadsAndSelectsTheDefault)
{
    // The reload has run all its steps when the connections are closed and the configuration read again.
    const auto reloadDone = [this] {
        // The wait's result is kept in a variable so that `requestsSettled` runs even if the wait
        // failed, and no late request spills into the next step's recording.
        const bool done = waitUntil(
            [this] { return lines().contains("DELETE /connections") && lines().count("GET /configs") == 2; });
        return CoreTestBed::requestsSettled(bed.api) && done;
    };
    const QString userFile = CoreTestBed::writeUserConfig(kClientID);
    ConfigManager::setSelectConfigName(kClientID);
    bed.command.removeUserConfig();
    // Deleting the file, changing the selection and renewing the watch are all done by the time
    // the call returns; only the reload needs waiting for.
    EXPECT_FALSE(QFile::exists(userFile));
    EXPECT_EQ(ConfigManager::selectConfigName(), "config");
    EXPECT_EQ(bed.fakes.configFiles.watchCount, 1);
    ASSERT_TRUE(reloadDone());
    EXPECT_EQ(lines().first(), "PUT /configs");
    EXPECT_EQ(
        QJsonDocument::fromJson(core.recorder().requests().first().body).object().value("Path").toString(),
        Paths::configFolderPath() + "config.yaml");

    // Without the file it still loads "config"; without a client ID it does nothing.
    core.recorder().clear();
    // The user's file is already gone from the first call.
    bed.command.removeUserConfig();
    ASSERT_TRUE(reloadDone());
    EXPECT_EQ(lines().first(), "PUT /configs");
    core.recorder().clear();
    bed.clientID.reset();
    bed.command.removeUserConfig();
    ASSERT_TRUE(CoreTestBed::requestsSettled(bed.api));
    EXPECT_TRUE(lines().isEmpty());
}

// No core is started here: the sync works on the configuration handed to `storeCurrentConfig`, and
// its effect is read from the daemon's DNS file.
TEST(ClashCommandWithHelper, TunSyncReachesTheHelper)
{
    HelperDaemon daemon;
    QDir().mkpath(daemon.stateFolder());
    const QString dnsFile = daemon.stateFolder() + "/dns_services.json";
    QFile file(dnsFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        R"({"services": [{"id": "wlan0", "name": "wlan0", "hardware": "Wi-Fi", "servers": ["192.0.2.1"]}]})");
    file.close();
    ASSERT_TRUE(daemon.start());
    // Reads the file afresh on each call. A missing or half-written file gives an empty list,
    // which matches neither expected value, so the waits simply try again.
    const auto servers = [&dnsFile] {
        QFile f(dnsFile);
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll())["services"][0]["servers"].toVariant().toStringList();
    };
    CommandBed bed(daemon.socketPath());
    auto config = std::make_shared<ClashConfig>();

    // After a start with TUN off, only the store hears of it.
    bed.command.storeCurrentConfig(config);
    bool done = false;
    // The first argument says that this follows a start. With TUN off there is nothing to undo
    // then, so the completion runs before the call returns.
    bed.command.syncConfigWithTun(true, [&done] { done = true; });
    EXPECT_TRUE(done);
    ASSERT_TRUE(waitUntil([&bed] { return bed.fakes.store.isTunModeEnable.has_value(); }));
    EXPECT_EQ(bed.fakes.store.isTunModeEnable, false);
    // No connection exists, which proves that the helper was not contacted at all.
    EXPECT_EQ(bed.helper.connection(), std::nullopt);

    config = std::make_shared<ClashConfig>();
    config->tun.enable = true;
    bed.command.storeCurrentConfig(config);
    bed.command.syncConfigWithTun(false);
    // The service's own server has been replaced by the TUN address, so the request went all the
    // way through the daemon.
    ASSERT_TRUE(waitUntil([&] { return servers() == QStringList{ConfigManager::tunDNS()}; }));
    EXPECT_TRUE(waitUntil([&bed] { return bed.fakes.store.isTunModeEnable == true; }));

    // A reload with TUN off tells the helper to turn it off.
    bed.command.storeCurrentConfig(std::make_shared<ClashConfig>());
    bed.command.syncConfigWithTun(false);
    // This depends on the step before: the daemon puts back the address it had replaced.
    ASSERT_TRUE(waitUntil([&] { return servers() == QStringList{"192.0.2.1"}; }));
    EXPECT_TRUE(waitUntil([&bed] { return bed.fakes.store.isTunModeEnable == false; }));

    const QStringList lines = loggedLines();
    EXPECT_TRUE(lines.contains("[info] ClashCommand.cpp syncConfigWithTun(_:_:) tun didn't set"));
    EXPECT_TRUE(
        lines.contains("[info] ClashCommand.cpp syncConfigWithTun(_:_:) tun state updated, new: true"));
    EXPECT_TRUE(
        lines.contains("[info] ClashCommand.cpp syncConfigWithTun(_:_:) tun state updated, new: false"));
}

namespace {

// The password is a string made of digits only. It has to stay quoted when the profile is turned
// into YAML, or a YAML reader would take it for a number.
constexpr auto kProfile = R"({"mixed-port": 7890,
  "proxies": [{"name": "A", "type": "ss", "server": "a.example.invalid", "port": 443, "cipher": "aes-128-gcm", "password": "123456"}],
  "proxy-groups": [{"name": "Proxy", "type": "select", "proxies": ["A"]}],
  "rules": ["MATCH,Proxy"]})";

// Gives empty bytes when the file cannot be opened, so a missing file fails the comparisons below
// instead of passing as unchanged.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST_F(ClashCommandAgainstCore, TheAccountProfileIsTestedThenInstalledAndLoaded)
{
    const QString userFile = CoreTestBed::writeUserConfig(kClientID, "old: true\n");
    // Others may read the old file, so the later permission check shows that installing the
    // profile narrows the access rather than keeping what was there.
    QFile::setPermissions(userFile,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);

    EXPECT_EQ(bed.command.applyUserConfig(kProfile), std::nullopt);
    EXPECT_TRUE(readFile(userFile).contains("password: \"123456\"")) << readFile(userFile).constData();
    // The user, group and other bits: read and write for the user alone.
    EXPECT_EQ(QFile::permissions(userFile) & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(ConfigManager::selectConfigName(), kClientID);
    EXPECT_EQ(bed.fakes.configFiles.watchCount, 1);
    // The test copy was there for the test only.
    ASSERT_EQ(bed.fakes.configFiles.cacheFiles.size(), 1);
    EXPECT_FALSE(QFile::exists(bed.fakes.configFiles.cacheFiles.first()));
    // The profile is installed when the call returns, but the reload it starts is still under way,
    // so its request has to be awaited.
    ASSERT_TRUE(core.recorder().waitForRequests(1));
    EXPECT_EQ(
        QJsonDocument::fromJson(core.recorder().requests().first().body).object().value("Path").toString(),
        userFile);
}

TEST_F(ClashCommandAgainstCore, AProfileThatFailsLeavesTheAccountFileAlone)
{
    const QString userFile = CoreTestBed::writeUserConfig(kClientID, "old: true\n");
    struct Case
    {
        const char* name;
        QString profile;
        std::function<void()> arrange;
        // Empty does not mean success: it stands for a message of the core's own, which must be
        // non-empty and differ from the two fixed ones.
        std::optional<QString> error;
    };
    QString missingProxy = kProfile;
    // The rule now points to a group that the profile does not define. It is still valid JSON and
    // converts, so only the core's test can turn it down.
    missingProxy.replace("MATCH,Proxy", "MATCH,Missing");
    // The case without a client ID must stay last, because its reset is not undone and would make
    // every later case fail for that reason.
    const QList<Case> cases{
        {"not an object", "[1, 2]", [] {}, QString(ClashCommand::kConvertFailed)},
        {"not JSON", "{", [] {}, QString(ClashCommand::kConvertFailed)},
        // The core's own verdict, whatever its words.
        {"refused by the core", missingProxy, [] {}, std::nullopt},
        {"no client ID", kProfile, [this] { bed.clientID.reset(); }, QString(ClashCommand::kClientIdMissing)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const std::optional<QString> error = bed.command.applyUserConfig(c.profile);
        ASSERT_TRUE(error.has_value());
        if (c.error) {
            EXPECT_EQ(error, c.error);
        } else {
            EXPECT_FALSE(error->isEmpty() || *error == ClashCommand::kConvertFailed ||
                         *error == ClashCommand::kClientIdMissing)
                << error->toStdString();
        }
        // Compared after each case, so a failure names the case that touched the file.
        EXPECT_EQ(readFile(userFile), "old: true\n");
    }
    for (const QString& copy : bed.fakes.configFiles.cacheFiles)
        EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(ConfigManager::selectConfigName(), "config");
    // The core's verdict on the profile does not come through the API, so even the refused profile
    // leaves no request, and no reload follows a failure.
    EXPECT_TRUE(lines().isEmpty());
}
