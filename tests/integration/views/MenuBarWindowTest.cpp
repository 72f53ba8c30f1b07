// The menu-bar window with the real state store against the stand-in backend and the stand-in core:
// node selections, proxy modes, the refresh that follows the core into running and the connect switch.

#include "backend/LumoStore.h"
#include "backend/SessionRefresh.h"
#include "backend/SessionToken.h"
#include "backend/SpeedTest.h"
#include "BackendTestBed.h"
#include "base/Clock.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "core/ApiRequest.h"
#include "core/ClashCommand.h"
#include "core/ClashProcess.h"
#include "CoreFakes.h"
#include "CoreTestBed.h"
#include "HelperDaemon.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/FakeMenuBarCore.h"
#include "support/FreePort.h"
#include "support/StdoutCapture.h"
#include "support/TestEnvironment.h"
#include "system/helper/PrivilegedHelperManager.h"
#include "system/update/UpdaterManager.h"
#include "views/main/ConnectToggle.h"
#include "views/main/CoreStartRefresh.h"
#include "views/main/MenuCheckList.h"
#include "views/main/MenuSection.h"
#include "views/main/MenuSectionHeader.h"
#include "views/main/ModeSelectMenu.h"
#include "views/main/RoundToggleButton.h"
#include "views/main/ServerSelect.h"
#include "views/main/SharedMenuBarCore.h"
#include "views/main/StartButton.h"
#include "views/main/TaskMenuBarView.h"
#include "views/style/ToggleSwitch.h"

#include <gtest/gtest.h>
#include <optional>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace fw;
using namespace fw::test;
using State = ClashProcess::CoreState;

namespace {

constexpr auto kEmail = "ann@example.com";
constexpr auto kToken = "tok-ann-0001";
constexpr auto kExpiredMessage = "This session has ended. Please sign in again.";
constexpr auto kBegun = "Benchmark has begun, please wait.";
constexpr auto kFinished = "Benchmark Finished!";
// Waits of seconds shrink fivefold; a backend request keeps its real time-out.
constexpr double kTimeScale = 0.2;

Binding<bool> alwaysPresented()
{
    return Binding<bool>([] { return true; }, [](const bool&) {});
}

class MenuBarWindowTest : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        Clock::setScaleForTesting(kTimeScale);
        Clock::setTimeoutScaleForTesting(1.0);
        notices.setAuthorizationStatus(NoticeAuthorization::authorized);
        NoticeBackend::setShared(&notices);
        QDir().mkpath(Paths::configFolderPath());
    }

    void TearDown() override
    {
        refresh.reset();
        view.reset();
        menuCore.reset();
        store.reset();
        NoticeBackend::setShared(nullptr);
        BackendTestBed::TearDown();
    }

    // A signed-in user whose token the stand-in backend knows (or `token`), and the store that loads it.
    void signIn(const QString& token = QLatin1String(kToken))
    {
        backend = &standin("A", {"--user", QStringLiteral("%1:pw:%2").arg(kEmail, kToken)});
        storeServers({backend->baseUrl()});
        SessionToken::store(token);
        store = std::make_unique<LumoStore>();
        store->setIsLogin(true);
    }

    // The popup over the application's core control, shown.
    TaskMenuBarView& openWindow()
    {
        if (!store)
            store = std::make_unique<LumoStore>();
        menuCore = std::make_unique<SharedMenuBarCore>();
        // The scene's follower of the core, as the application makes it beside the window.
        refresh = std::make_unique<CoreStartRefresh>(*store, *menuCore);
        view = std::make_unique<TaskMenuBarView>(*store, *menuCore, alwaysPresented(), QStringLiteral("Rule"),
                                                 false, false);
        view->show();
        return *view;
    }

    // The core's nodes of the default configuration, as a session would list them.
    void listCoreNodes(const QStringList& extra = {})
    {
        LumoStore::ChangeBatch batch(*store);
        const QStringList names = QStringList{"HK 01", "JP/02", "🇺🇸 US"} + extra;
        ServerRows rows;
        for (const QString& name : names)
            rows.insert(name, {name, "ss", 0});
        store->setServers(rows);
        store->setOutboundTags(names);
        store->setCurrentGroupTag(QStringLiteral("Proxy"));
        store->setCurrentServerTag(QStringLiteral("HK 01"));
        store->setIsFirstLoading(true);
    }

    void clickNode(const QString& name)
    {
        ServerSelect* select = view->serverSelect();
        if (!select->isServerMenuExpanded())
            QTest::mouseClick(select->section()->header(), Qt::LeftButton);
        QCoreApplication::processEvents();
        MenuCheckList* list = select->list();
        const int row = list->indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
    }

    QString coreSelection(const QString& group)
    {
        return core.core()
            .request("GET", QStringLiteral("/proxies/") + QString::fromUtf8(QUrl::toPercentEncoding(group)),
                     QLatin1String(CoreTestBed::kSecret))
            .json()
            .object()
            .value("now")
            .toString();
    }

    QStringList noticeBodies() const
    {
        QStringList bodies;
        for (const NoticeRequest& notice : notices.added())
            bodies << notice.body;
        return bodies;
    }

    // Moves the application's core control to `state`, as its life cycle does.
    static void moveCore(State state)
    {
        ClashProcess::shared().setCoreState(state);
        waitUntil([state] { return ClashProcess::shared().coreState() == state; });
    }

    static bool coreRequestsSettled() { return CoreTestBed::requestsSettled(ApiRequest::shared()); }

    QString userConfigPath() const
    {
        return Paths::configFolderPath() + clientId() + QStringLiteral(".yaml");
    }

    CoreTestBed core;
    RecordingNoticeBackend notices;
    ScriptedAlertPresenter alerts;
    BackendStandin* backend = nullptr;
    std::unique_ptr<LumoStore> store;
    std::unique_ptr<SharedMenuBarCore> menuCore;
    std::unique_ptr<CoreStartRefresh> refresh;
    std::unique_ptr<TaskMenuBarView> view;
};

} // namespace

TEST_F(MenuBarWindowTest, ANodeClickSelectsTheNodeInTheCore)
{
    ASSERT_TRUE(core.start());
    core.useCore();
    openWindow();
    listCoreNodes();
    ASSERT_EQ(coreSelection("Proxy"), QStringLiteral("HK 01"));

    clickNode(QStringLiteral("JP/02"));
    EXPECT_EQ(store->currentServerTag(), QStringLiteral("JP/02"));
    EXPECT_FALSE(view->serverSelect()->isServerMenuExpanded());
    // Once at the click and once after the list closed.
    ASSERT_TRUE(core.recorder().waitForRequests(2));
    EXPECT_EQ(core.recorder().lines(), QList<QByteArray>(2, "PUT /proxies/Proxy"));
    for (const auto& request : core.recorder().requests())
        EXPECT_EQ(QJsonDocument::fromJson(request.body).object().value("name").toString(), "JP/02");
    // The recorder has the requests before the core has answered them.
    EXPECT_TRUE(waitUntil([this] { return coreSelection("Proxy") == QLatin1String("JP/02"); }));
    EXPECT_EQ(store->currentServerTag(), QStringLiteral("JP/02"));
    EXPECT_TRUE(notices.added().isEmpty());
}

TEST_F(MenuBarWindowTest, ANodeTheCoreRefusesGivesWayToTheOneReallySelected)
{
    ASSERT_TRUE(core.start());
    core.useCore();
    openWindow();
    // The session lists a node that the core's group does not have.
    listCoreNodes({QStringLiteral("Ghost")});
    clickNode(QStringLiteral("JP/02"));
    ASSERT_TRUE(waitUntil([this] { return coreSelection("Proxy") == QLatin1String("JP/02"); }));
    ASSERT_TRUE(waitUntil([this] { return core.recorder().lines().size() == 2; }));
    core.recorder().clear();

    clickNode(QStringLiteral("Ghost"));
    // Both sends refused; the core is asked what it has selected, and that shows.
    ASSERT_TRUE(waitUntil([this] { return core.recorder().lines().count("GET /proxies") == 2; }));
    ASSERT_TRUE(waitUntil([this] { return store->currentServerTag() == QLatin1String("JP/02"); }));
    EXPECT_EQ(core.recorder().lines().count("PUT /proxies/Proxy"), 2);
    EXPECT_EQ(coreSelection("Proxy"), QStringLiteral("JP/02"));
    MenuCheckList* list = view->serverSelect()->list();
    EXPECT_TRUE(list->isRowSelected(list->indexOf("JP/02")));
    EXPECT_FALSE(list->isRowSelected(list->indexOf("Ghost")));
    // The selection the store keeps for the next start is the real one.
    EXPECT_EQ(SettingsStore::standard().stringValue(LumoStore::kCurrentServerTagKey),
              QStringLiteral("JP/02"));
    // Both refusals have been handled: one notice tells of them.
    ASSERT_TRUE(coreRequestsSettled());
    EXPECT_EQ(noticeBodies(), QStringList{"Ghost could not be selected."});
}

TEST_F(MenuBarWindowTest, TheListNamesTheNodeTheCoreUsesInEachMode)
{
    ASSERT_TRUE(core.start());
    core.useCore();
    // Running before the window exists: the window starts with that state and refreshes nothing.
    moveCore(State::running);
    openWindow();
    listCoreNodes();
    const auto shown = [this] { return view->serverSelect()->section()->header()->value(); };
    const auto toggle = [this](const char* mode) {
        QTest::mouseClick(view->modeSelect()->toggle(QLatin1String(mode)), Qt::LeftButton);
    };

    clickNode(QStringLiteral("JP/02"));
    ASSERT_TRUE(waitUntil([this] { return coreSelection("Proxy") == QLatin1String("JP/02"); }));

    // Global mode routes through the core's GLOBAL group, which has chosen nothing of the list yet.
    toggle("Global");
    ASSERT_TRUE(waitUntil([this] { return store->currentServerTag() == QLatin1String("DIRECT"); }));
    EXPECT_EQ(shown(), QStringLiteral("DIRECT"));
    clickNode(QStringLiteral("🇺🇸 US"));
    ASSERT_TRUE(waitUntil([this] { return coreSelection("GLOBAL") == QStringLiteral("🇺🇸 US"); }));
    EXPECT_EQ(coreSelection("Proxy"), QStringLiteral("JP/02"));

    // Back in Rule mode the rule group's node shows again, not the one picked for GLOBAL.
    toggle("Rule");
    ASSERT_TRUE(waitUntil([this] { return store->currentServerTag() == QLatin1String("JP/02"); }))
        << store->currentServerTag().toStdString();
    EXPECT_EQ(shown(), QStringLiteral("JP/02"));
    MenuCheckList* list = view->serverSelect()->list();
    EXPECT_TRUE(list->isRowSelected(list->indexOf("JP/02")));
    EXPECT_FALSE(list->isRowSelected(list->indexOf(QStringLiteral("🇺🇸 US"))));

    // And Global mode shows GLOBAL's pick once more.
    toggle("Global");
    ASSERT_TRUE(waitUntil([this] { return store->currentServerTag() == QStringLiteral("🇺🇸 US"); }));
    EXPECT_TRUE(notices.added().isEmpty());
}

TEST_F(MenuBarWindowTest, OnlyAChangedModeReachesTheCore)
{
    ASSERT_TRUE(core.start());
    core.useCore();
    store = std::make_unique<LumoStore>();
    store->setIsFirstLoading(true);
    openWindow();
    ModeSelectMenu* modes = view->modeSelect();
    const auto patches = [this] { return core.recorder().lines().count("PATCH /configs"); };
    const auto coreMode = [this] {
        return core.core()
            .request("GET", QStringLiteral("/configs"), QLatin1String(CoreTestBed::kSecret))
            .json()
            .object()
            .value("mode")
            .toString();
    };

    // Shown with the stored "Rule": nothing to send.
    ASSERT_TRUE(coreRequestsSettled());
    EXPECT_EQ(patches(), 0);

    QTest::mouseClick(modes->toggle(QStringLiteral("Global")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return patches() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return coreMode() == QLatin1String("global"); }));
    QTest::mouseClick(modes->toggle(QStringLiteral("Global")), Qt::LeftButton);
    QTest::mouseClick(modes->toggle(QStringLiteral("Direct")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return coreMode() == QLatin1String("direct"); }));
    ASSERT_TRUE(coreRequestsSettled());
    EXPECT_EQ(patches(), 2);
    EXPECT_EQ(store->proxyMode(), QStringLiteral("Direct"));

    // Reopened with the mode it has: nothing more.
    view->hide();
    view->show();
    ASSERT_TRUE(coreRequestsSettled());
    EXPECT_EQ(patches(), 2);
}

TEST_F(MenuBarWindowTest, EachEntryIntoRunningRefreshesOnceAndTestsTheNodesFiveSecondsLater)
{
    // The five seconds before each node test take a quarter of a second.
    Clock::setScaleForTesting(0.05);
    ASSERT_TRUE(core.start());
    core.useCore();
    signIn();
    // The state the window starts with is no change: no refresh begins (a fetch says so at its start).
    moveCore(State::running);
    std::optional<StdoutCapture> output(std::in_place);
    openWindow();
    bool drained = drainMainQueue();
    EXPECT_FALSE(output->finish().contains(QStringLiteral("fetch session")));
    ASSERT_TRUE(drained);
    QSignalSpy refreshed(refresh.get(), &CoreStartRefresh::refreshed);
    // The node test starts five seconds after a successful refresh, not with it.
    QElapsedTimer sinceRefresh;
    bool testingAtRefresh = false;
    QObject::connect(refresh.get(), &CoreStartRefresh::refreshed, view.get(), [&] {
        testingAtRefresh = testingAtRefresh || store->speedTest().isRunning();
        sinceRefresh.start();
    });

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        moveCore(State::stopped);
        moveCore(State::running);
        ASSERT_TRUE(waitUntil([&] { return refreshed.size() == round; }, 20000));
        EXPECT_TRUE(refreshed.last().first().toBool());
        ASSERT_TRUE(waitUntil([&] { return noticeBodies().count(kBegun) == round; }, 20000))
            << noticeBodies().join(" | ").toStdString();
        EXPECT_GE(sinceRefresh.elapsed(), Clock::scaledMs(CoreStartRefresh::kSpeedTestDelay) * 95 / 100);
        ASSERT_TRUE(waitUntil([&] { return noticeBodies().count(kFinished) == round; }, 20000))
            << noticeBodies().join(" | ").toStdString();
    }
    EXPECT_FALSE(testingAtRefresh);
    // The core control announcing running again is not a new entry.
    output.emplace();
    ClashProcess::shared().setCoreState(State::running);
    drained = drainMainQueue();
    const QString printed = output->finish();
    ASSERT_TRUE(drained);
    EXPECT_FALSE(printed.contains(QStringLiteral("fetch session"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("clashProcess.coreState change"))) << printed.toStdString();
    EXPECT_EQ(backend->requests("/client/v1/session").size(), 2);
    EXPECT_EQ(noticeBodies().count(kBegun), 2);
    EXPECT_EQ(refreshed.size(), 2);
    EXPECT_TRUE(store->isLogin());
    EXPECT_TRUE(store->isFirstLoading());
}

TEST_F(MenuBarWindowTest, OnlyAnExpiredSessionSignsOutAfterTheCoreStarted)
{
    // A failed refresh goes through the backend's failover, whose pauses between tries take 0.1 s here.
    Clock::setScaleForTesting(0.05);
    ASSERT_TRUE(core.start());
    core.useCore();
    struct Row
    {
        const char* name;
        std::function<void()> arrange;
        bool signsOut;
    };
    const Row rows[] = {
        {"expired session", [] { SessionToken::store("tok-unknown"); }, true},
        {"no answer", [this] { backend->setFault("/client/v1/session", "drop"); }, false},
        {"server failure", [this] { backend->setFault("/client/v1/session", "status", -1, 0, 500); }, false},
    };
    signIn();
    openWindow();
    QSignalSpy refreshed(refresh.get(), &CoreStartRefresh::refreshed);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        moveCore(State::stopped);
        backend->control("DELETE", "/control/faults");
        SessionToken::store(kToken);
        store->setUserToken(QLatin1String(kToken));
        store->setIsLogin(true);
        store->setRoute(Route::home);
        CoreTestBed::writeUserConfig(clientId());
        refreshed.clear();
        row.arrange();

        moveCore(State::running);
        ASSERT_TRUE(waitUntil([&] { return refreshed.size() == 1; }, 20000));
        EXPECT_FALSE(refreshed.first().first().toBool());
        EXPECT_EQ(store->isLogin(), !row.signsOut);
        EXPECT_EQ(store->userToken().isEmpty(), row.signsOut);
        EXPECT_EQ(store->route(), row.signsOut ? Route::landing : Route::home);
        EXPECT_EQ(QFile::exists(userConfigPath()), !row.signsOut);
    }
    EXPECT_TRUE(loggedText().contains("session refresh after the core started failed (-1000 Network Error)"));
}

TEST_F(MenuBarWindowTest, ARefreshReplacedByANewerOneKeepsTheUserSignedIn)
{
    ASSERT_TRUE(core.start());
    core.useCore();
    signIn();
    CoreTestBed::writeUserConfig(clientId());
    backend->setFault("/client/v1/session", "slow", 1, 2000);
    openWindow();
    QSignalSpy refreshed(refresh.get(), &CoreStartRefresh::refreshed);
    moveCore(State::running);
    ASSERT_TRUE(waitUntil([this] { return backend->requests("/client/v1/session").size() == 1; }));

    // Another refresh (the background timer's) takes the slow one's place.
    bool newerDone = false;
    [](LumoStore& store, bool& done) -> QCoro::Task<> {
        co_await store.sessionRefresh().fetch();
        done = true;
    }(*store, newerDone);
    ASSERT_TRUE(waitUntil([&] { return refreshed.size() == 1 && newerDone; }, 20000));
    EXPECT_TRUE(refreshed.first().first().toBool());
    EXPECT_TRUE(store->isLogin());
    EXPECT_FALSE(store->userToken().isEmpty());
    EXPECT_TRUE(QFile::exists(userConfigPath()));
}

// The connect switch with the real store and backend; the core's life cycle is played.
class ConnectSwitchTest : public MenuBarWindowTest
{
protected:
    void SetUp() override
    {
        MenuBarWindowTest::SetUp();
        // The switch's own pauses are no part of what these cases look at.
        Clock::setScaleForTesting(0.05);
        playedCore.onStart = [this] { playedCore.setState(State::running); };
        playedCore.onStop = [this] { playedCore.setState(State::stopped); };
    }

    StartButton& button()
    {
        if (!startButton)
            startButton = std::make_unique<StartButton>(*store, playedCore, true);
        return *startButton;
    }

    bool click()
    {
        StartButton& b = button();
        QTest::mouseClick(b.toggleSwitch(), Qt::LeftButton);
        return waitUntil([&b] { return !b.action().isProcessing(); }, 20000);
    }

    void TearDown() override
    {
        startButton.reset();
        MenuBarWindowTest::TearDown();
    }

    FakeMenuBarCore playedCore;
    std::unique_ptr<StartButton> startButton;
};

TEST_F(ConnectSwitchTest, AStartRefreshesTheSessionOnlyMoreThan36SecondsAfterTheLastAction)
{
    signIn();
    button();
    ASSERT_TRUE(click());
    EXPECT_EQ(playedCore.calls, QStringList{"start"});
    EXPECT_TRUE(backend->requests("/client/v1/session").isEmpty());
    ASSERT_TRUE(click());

    Clock::advanceForTesting(std::chrono::seconds(35));
    ASSERT_TRUE(click());
    EXPECT_TRUE(backend->requests("/client/v1/session").isEmpty());
    ASSERT_TRUE(click());

    // Long after the last action: the start refreshes first, and says so while it does.
    backend->setFault("/client/v1/session", "slow", 1, 500);
    Clock::advanceForTesting(std::chrono::seconds(37));
    QStringList shown;
    QObject::connect(&button().action(), &ConnectToggle::progressChanged, startButton.get(),
                     [this, &shown] { shown << startButton->statusText(); });
    ASSERT_TRUE(click());
    EXPECT_EQ(backend->requests("/client/v1/session").size(), 1);
    EXPECT_TRUE(shown.contains(QStringLiteral("Profile loading")));
    EXPECT_EQ(playedCore.calls.last(), QStringLiteral("start"));
    EXPECT_EQ(startButton->statusText(), QStringLiteral("Connected"));
    EXPECT_TRUE(alerts.presented().isEmpty());
}

TEST_F(ConnectSwitchTest, TheSecondsCountFromWhenTheSwitchFirstAppearsNotFromTheLaunch)
{
    signIn();
    store->setIsFirstLoading(true);
    // The application builds the window at launch; the user opens it long after.
    TaskMenuBarView popup(*store, playedCore, alwaysPresented(), QStringLiteral("Rule"), false, false);
    StartButton* shown = popup.startButton();
    QStringList statuses;
    QObject::connect(&shown->action(), &ConnectToggle::progressChanged, shown,
                     [shown, &statuses] { statuses << shown->statusText(); });
    const auto click = [shown] {
        QTest::mouseClick(shown->toggleSwitch(), Qt::LeftButton);
        return waitUntil([shown] { return !shown->action().isProcessing(); }, 20000);
    };
    Clock::advanceForTesting(std::chrono::seconds(100));
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    Clock::advanceForTesting(std::chrono::seconds(30));

    ASSERT_TRUE(click());
    EXPECT_EQ(playedCore.calls, QStringList{"start"});
    EXPECT_FALSE(statuses.contains(QStringLiteral("Profile loading")))
        << "130 seconds after the launch, but only 30 after the switch appeared";

    // Opening the window again is no new first appearance: the last action counts.
    ASSERT_TRUE(click());
    popup.hide();
    Clock::advanceForTesting(std::chrono::seconds(37));
    popup.show();
    statuses.clear();
    ASSERT_TRUE(click());
    EXPECT_TRUE(statuses.contains(QStringLiteral("Profile loading")));
}

TEST_F(ConnectSwitchTest, AnExpiredSessionAtStartAsksTheUserToSignInAgain)
{
    signIn(QStringLiteral("tok-unknown"));
    store->setRoute(Route::home);
    button();
    Clock::advanceForTesting(std::chrono::seconds(37));
    ASSERT_TRUE(click());
    // The start goes on.
    EXPECT_TRUE(playedCore.calls.contains(QStringLiteral("start")));
    ASSERT_TRUE(waitUntil([this] { return !alerts.presented().isEmpty(); }));
    const AlertRequest alert = alerts.presented().first();
    EXPECT_EQ(alert.messageText, QStringLiteral("Error"));
    EXPECT_EQ(alert.informativeText, QLatin1String(kExpiredMessage));
    EXPECT_EQ(alert.buttons, QStringList{"OK"});
    // "OK" signs out.
    ASSERT_TRUE(waitUntil([this] { return !store->isLogin(); }));
    EXPECT_TRUE(playedCore.calls.contains(QStringLiteral("removeUserConfig")));
    EXPECT_EQ(store->route(), Route::landing);
    EXPECT_TRUE(store->userToken().isEmpty());
}

// The switch of the menu-bar window starting and stopping the core through the helper.
TEST(ConnectSwitchWithHelper, TheSwitchStartsAndStopsTheCoreThroughTheHelper)
{
    Clock::setScaleForTesting(0.05);
    HelperDaemon daemon;
    ASSERT_TRUE(daemon.start());
    QByteArray yaml = CoreTestBed::defaultConfig();
    yaml.replace("external-controller: 127.0.0.1:0",
                 "external-controller: 127.0.0.1:" + QByteArray::number(freePort()));
    yaml.replace("mixed-port: 0", "mixed-port: " + QByteArray::number(freePort()));
    CoreTestBed::writeUserConfig("config", yaml);

    InstalledCoreFakes fakes;
    PrivilegedHelperManager helper(helperAt(daemon.socketPath()));
    ApiRequest api;
    ClashProcess process(helper, CoreExecutable::shared(), api);
    RecordingDelegate delegate;
    process.setDelegate(&delegate);
    ClashCommand command(api, process, helper);
    UpdaterManager updater(QStringLiteral("1.0.0"));
    SharedMenuBarCore menuCore(process, command, api, updater);
    LumoStore store;
    StartButton button(store, menuCore, true);
    button.show();

    // What the switch shows at each state the start goes through.
    QStringList shown;
    QObject::connect(&menuCore, &MenuBarCore::coreStateChanged, &button, [&] {
        shown << button.statusText() + (button.toggleSwitch()->isOn() ? QStringLiteral(" on") : QString());
    });
    QTest::mouseClick(button.toggleSwitch(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return delegate.events.contains("clashConfigUpdated"); }, 20000))
        << delegate.events.join(" | ").toStdString();
    ASSERT_TRUE(waitUntil([&] { return !button.action().isProcessing(); }, 20000));
    EXPECT_EQ(shown,
              QStringList({"Checking Helper on", "Helper is Ready on", "Connecting on", "Connected on"}));
    EXPECT_EQ(daemon.children().size(), 1);

    fakes.systemProxy.pointingToApp = true;
    QTest::mouseClick(button.toggleSwitch(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return process.coreState() == State::stopped; }, 20000));
    EXPECT_EQ(button.statusText(), QStringLiteral("Disconnected"));
    EXPECT_FALSE(button.toggleSwitch()->isOn());
    EXPECT_TRUE(waitUntil([&] { return daemon.children().isEmpty(); }));
    // The system proxy that pointed at the core is turned off with it.
    EXPECT_EQ(fakes.systemProxy.disableCount, 1);
}
