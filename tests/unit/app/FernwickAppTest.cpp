/*
 * Tests the application object as a whole: its settings window, its menu-bar window, the URLs it
 * is handed and the ways it ends. The tests build the app on recording services, drive it as a
 * user, a signal or a helper would, and then look at the windows and at the list of recorded
 * calls. Callbacks that the app registers with the services are called by the tests themselves.
 * What the app does later, through the event loop, is awaited before it is checked.
 */
#include "app/FernwickApp.h"

#include "app/AppDelegate.h"
#include "app/SettingsWindow.h"
#include "base/Clock.h"
#include "config/ApplicationTerminator.h"
#include "models/ClashConfig.h"
#include "platform/gui/MenuBarExtra.h"
#include "RecordingAppServices.h"
#include "support/TestEnvironment.h"
#include "views/main/CoreStartRefresh.h"
#include "views/main/MenuCommandRow.h"
#include "views/main/StartButton.h"
#include "views/main/TaskMenuBarView.h"
#include "views/settings/ConfigureView.h"
#include "views/style/InterfaceLanguage.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

using namespace fw;
using fw::test::RecordingAppServices;

namespace {

// Hidden windows are top-level widgets too, so a second window that was built but not shown is
// also found. That makes the size of the result a real check that there is one window.
QList<QWidget*> windowsNamed(const QString& name)
{
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            found.append(widget);
    }
    return found;
}

class FernwickAppTest : public testing::Test
{
protected:
    void SetUp() override { Clock::setScaleForTesting(0.01); }
    // A language a case chose stays with the application: the next case starts in the system's again.
    void TearDown() override { InterfaceLanguage::shared().apply(QString()); }

    // A member of the fixture, so it outlives the app, which is a local of the test body and works
    // on it by reference.
    RecordingAppServices services;
};

} // namespace

TEST_F(FernwickAppTest, OneSettingsWindowOfItsSizeInTheMiddle)
{
    FernwickApp app(services);
    EXPECT_TRUE(windowsNamed(QStringLiteral("configure")).isEmpty());

    SettingsWindow* window = app.openSettingWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Settings"));
    // 640 by 480, or what the largest page needs if that is more: the size it keeps on every page.
    EXPECT_EQ(window->size(), QSize(640, 480).expandedTo(window->content()->minimumSizeHint()));
    // The check above lets a large page widen the window. This one holds the width at 640, so it
    // fails as soon as a page needs more.
    EXPECT_EQ(window->width(), 640);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The sum of the offsets in x and y; 4 leaves room for rounding. A window 640 wide at x = 80
    // on a screen 800 wide has its centre at 399, just as the screen has.
    EXPECT_LE((window->geometry().center() - screen.center()).manhattanLength(), 4);
    EXPECT_TRUE(qobject_cast<ConfigureView*>(window->content()));
    // Created with every column, then shown with the columns of the sign-in state: signed out, the page
    // alone.
    ASSERT_FALSE(services.menuStore().isLogin());
    EXPECT_EQ(qobject_cast<ConfigureView*>(window->content())->columnVisibility(),
              ConfigureView::ColumnVisibility::detailOnly);

    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

    // Opened again, from the menu-bar window's "Setting" too: the same single window, on its page.
    window->close();
    app.openWindow(QStringLiteral("configure"));
    // Put on another page first, so that the checks below show the command moving it to the
    // setting page and not finding it there already.
    services.menuStore().setSelectPage(PageType::about);
    app.setMenuPresent(true);
    ASSERT_TRUE(app.menuBarView());
    app.menuBarView()->findChild<MenuCommandRow*>(QStringLiteral("setting"))->click();
    EXPECT_EQ(app.settingsWindow(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(windowsNamed(QStringLiteral("configure")).size(), 1);
    EXPECT_EQ(services.menuStore().selectPage(), PageType::setting);
    EXPECT_EQ(qobject_cast<ConfigureView*>(window->content())->shownPage(), PageType::setting);
}

TEST_F(FernwickAppTest, SettingsWindowRefusesMinimisedMaximisedAndFullScreen)
{
    FernwickApp app(services);
    SettingsWindow* window = app.openSettingWindow();
    for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen}) {
        window->setWindowState(state);
        // A window that takes back a state while handling the change event gets its turn here,
        // before the state is read.
        QCoreApplication::processEvents();
        // Masked with the one state under test, so other bits of the window's state do not matter.
        EXPECT_EQ(window->windowState() & state, Qt::WindowNoState) << int(state);
    }
}

TEST_F(FernwickAppTest, SettingsWindowFollowsTheApplicationsLanguage)
{
    // Set before the app exists: the recorded services pass the current language on at the moment
    // somebody subscribes.
    services.language = QStringLiteral("de");
    FernwickApp app(services);
    SettingsWindow* window = app.openSettingWindow();
    EXPECT_EQ(window->language(), QStringLiteral("de"));
    EXPECT_EQ(window->locale().language(), QLocale::German);

    // The user picks another language while the window is open.
    ASSERT_TRUE(services.languageChanged);
    // This is the callback kept from observeLanguage. Calling it plays the part of the language
    // setting changing.
    services.languageChanged(QStringLiteral("fr"));
    EXPECT_EQ(window->language(), QStringLiteral("fr"));
    EXPECT_EQ(window->locale().language(), QLocale::French);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FernwickAppTest, MenuBarWindowShowsWithoutATrayHostAndIsBuiltWhenFirstOpened)
{
    FernwickApp app(services);
    // The rest of the case depends on this: without a tray, the window has to open by itself.
    ASSERT_FALSE(app.menuBarExtra().isTrayAvailable());
    EXPECT_FALSE(app.menuBarView());
    EXPECT_TRUE(windowsNamed(QStringLiteral("TaskMenuBarView")).isEmpty());
    // Closing a window that was never opened builds nothing.
    app.setMenuPresent(false);
    EXPECT_FALSE(app.menuBarView());

    // Launched again without a URL: the window is built and opens.
    app.handleInstanceMessage({});
    TaskMenuBarView* view = app.menuBarView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(app.isMenuPresent());
    EXPECT_EQ(view->startButton()->statusText(), QStringLiteral("Disconnected"));
    EXPECT_EQ(view->proxyMode(), QStringLiteral("Rule"));
    EXPECT_FALSE(view->isProxyModeExpanded());
    view->hide();
    // The view was hidden directly and not through setMenuPresent, so this shows that the app
    // follows the window's real state.
    EXPECT_FALSE(app.isMenuPresent());

    // Opened again: the same window.
    app.menuBarExtra().toggle();
    EXPECT_EQ(app.menuBarView(), view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(windowsNamed(QStringLiteral("TaskMenuBarView")).size(), 1);
}

TEST_F(FernwickAppTest, InstanceUrlsGoToTheDelegate)
{
    FernwickApp app(services);
    app.handleInstanceMessage({QStringLiteral("clash://update-config")});
    // Compared with the whole record: the URL led to exactly one call, and building the app had
    // recorded nothing.
    EXPECT_EQ(services.calls, QStringList{QStringLiteral("updateConfig")});
}

TEST_F(FernwickAppTest, UrlArgumentsOfTheCommandLine)
{
    // The program's name, the option and the option's value all drop out; the URL alone is left.
    EXPECT_EQ(
        FernwickApp::urlArguments({QStringLiteral("fernwick"), QStringLiteral("-platform"),
                                   QStringLiteral("offscreen"), QStringLiteral("clash://update-config")}),
        QStringList{QStringLiteral("clash://update-config")});
    EXPECT_EQ(FernwickApp::urlArguments({QStringLiteral("fernwick")}), QStringList());
}

TEST_F(FernwickAppTest, QuitRunsTheTerminationOnce)
{
    // Makes the looser question, whether the system proxy points to the app, answer yes. Under
    // that answer one disableProxy is expected below.
    services.pointingLooser = true;
    FernwickApp app(services);
    QSignalSpy terminated(&app, &FernwickApp::terminated);
    app.setMenuPresent(true);
    ASSERT_TRUE(app.menuBarView());
    // The first of three requests to quit: the menu command, the terminator and the app's own
    // method. They have to end in one termination.
    app.menuBarView()->findChild<MenuCommandRow*>(QStringLiteral("quit"))->click();
    ApplicationTerminator::terminate();
    app.terminate();
    EXPECT_TRUE(app.isTerminating());
    ASSERT_TRUE(test::waitUntil([&] { return terminated.size() == 1; }));
    EXPECT_EQ(services.callsStartingWith(QStringLiteral("disableProxy")).size(), 1);
    // A second termination would be reported through the queue, so the queue is emptied before
    // counting again.
    ASSERT_TRUE(test::drainMainQueue());
    EXPECT_EQ(terminated.size(), 1);
}

TEST_F(FernwickAppTest, SignalsEndTheApplicationThroughTheTermination)
{
    // Each signal gets its own services and app, since an app terminates once. By default any of
    // these signals ends the process, so the loop also depends on the app handling them.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        RecordingAppServices fresh;
        FernwickApp app(fresh);
        QSignalSpy terminated(&app, &FernwickApp::terminated);
        ::raise(signal);
        ASSERT_TRUE(test::waitUntil([&] { return terminated.size() == 1; })) << signal;
        // The first entry of the record, so nothing was recorded while the app was built, and the
        // termination starts by asking for the proxy's state.
        EXPECT_EQ(fresh.calls.first(), QStringLiteral("refreshSystemProxyState")) << signal;
    }
}

TEST_F(FernwickAppTest, HelperQuitEndsWithoutTheTermination)
{
    FernwickApp app(services);
    QSignalSpy terminated(&app, &FernwickApp::terminated);
    ASSERT_TRUE(services.helperExitHandler);
    // The app handed this handler over when it was built. Calling it stands for the helper asking
    // the app to quit with code 0.
    services.helperExitHandler(0);
    EXPECT_TRUE(app.isTerminating());
    // The app already counts as terminating, so this request must start nothing: no signal and no
    // recorded call, not even for the proxy.
    app.terminate();
    ASSERT_TRUE(test::drainMainQueue());
    EXPECT_EQ(terminated.size(), 0);
    EXPECT_TRUE(services.calls.isEmpty());
}

TEST_F(FernwickAppTest, TheScenesRefreshAfterACoreStartWaitsForTheStartsRoad)
{
    // The recorded services answer requestConfig only when there is a configuration here; with
    // null the request stays open.
    services.configToRead = std::make_shared<ClashConfig>();
    FernwickApp app(services);
    // The window was never opened: the scene follows the core all the same.
    ASSERT_FALSE(app.menuBarView());
    app.delegate().startProxyCoreSucceeded(QStringLiteral("127.0.0.1:9090"), QString());
    // The running core makes the scene's refresh due, but the delegate is still on the road of the
    // start, so the refresh is counted as held back.
    services.menuCore.setState(MenuBarCore::State::running);
    EXPECT_EQ(app.coreStartRefresh().heldBackRefreshes(), 1);

    app.delegate().clashConfigUpdated();
    ASSERT_TRUE(test::waitUntil([&] { return !app.delegate().isOnCoreStartRoad(); }));
    // Leaving the road lets the held refresh go, which brings the count from 1 back to 0.
    EXPECT_EQ(app.coreStartRefresh().heldBackRefreshes(), 0);
}
