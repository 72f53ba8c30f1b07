/*
 * Drives the menu of the tray popup through a store and a fake core, and checks which rows show,
 * what they say and what a click or a key sets off. The base fixture backs the view's presentation
 * binding with a plain flag, which is enough for rows and clicks. The derived fixture puts the
 * view into a menu bar extra, so that keys reach an exposed window and closing goes through the
 * extra. Tests change the store or use a row, then read the flag, the recorded core calls, the
 * selected page and the emitted signals.
 */
#include "views/main/TaskMenuBarView.h"

#include "backend/LumoStore.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "platform/gui/ApplicationShortcutBackend.h"
#include "platform/gui/MenuBarExtra.h"
#include "support/FakeMenuBarCore.h"
#include "system/desktop/GlobalShortcuts.h"
#include "system/desktop/KeyboardShortcuts.h"
#include "views/main/MenuCommandRow.h"
#include "views/main/MenuStyle.h"
#include "views/main/StartButton.h"

#include <gtest/gtest.h>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

using namespace fw;
using fw::test::FakeMenuBarCore;

namespace {

// Holds what a view is built on. A view from makeView() belongs to the test body, so it is
// destroyed before these members, which its binding reaches through the captured `this`.
class TaskMenuBarViewTest : public testing::Test
{
protected:
    // The binding reads and writes `presented`, so a test can see the view close itself without a
    // popup around it.
    std::unique_ptr<TaskMenuBarView> makeView()
    {
        auto view = std::make_unique<TaskMenuBarView>(store, core,
                                                      Binding<bool>([this] { return presented; },
                                                                    [this](const bool& value) {
                                                                        presented = value;
                                                                        if (!value)
                                                                            closes++;
                                                                    }),
                                                      QStringLiteral("Rule"), false, false);
        view->show();
        // Raised after show(), so the test starts from the open state whatever showing the view
        // wrote through the binding.
        presented = true;
        return view;
    }

    // The rows a user sees, top to bottom, by object name.
    static QStringList shownRows(const TaskMenuBarView& view)
    {
        QStringList rows;
        for (int i = 0; i < view.layout()->count(); ++i) {
            // widget() is null for spacers and nested layouts, and those are passed over.
            QWidget* row = view.layout()->itemAt(i)->widget();
            // Asks whether the row would show if the view did, so the answer depends on the row's
            // own state and not on whether the window is on screen.
            if (row && row->isVisibleTo(&view))
                rows << row->objectName();
        }
        return rows;
    }

    // Gives null if no row has that name. The callers use the result at once, so a renamed row
    // crashes the test instead of failing an expectation.
    MenuCommandRow* row(const TaskMenuBarView& view, const char* name)
    {
        return view.findChild<MenuCommandRow*>(QLatin1String(name));
    }

    LumoStore store;
    FakeMenuBarCore core;
    bool presented = false;
    int closes = 0;
};

} // namespace

TEST_F(TaskMenuBarViewTest, RowsFollowTheSessionTheSignInAndTheUpdate)
{
    // The block that comes in front of the commands while a session is shown. The dividers share
    // one object name, so the name turns up four times.
    const QStringList session{"header",       "divider", "modeTitle",  "modeSelect", "divider",
                              "serverSelect", "divider", "membership", "divider"};
    // The session block follows isFirstLoading alone: the third case is signed in without it and
    // shows only setting and quit. isLogin takes signIn away, and isUpdateAvailable puts update
    // just before quit.
    const struct
    {
        bool isFirstLoading;
        bool isLogin;
        bool isUpdateAvailable;
        QStringList rows;
    } cases[] = {
        {false, false, false, {"signIn", "setting", "quit"}},
        {false, false, true, {"signIn", "setting", "update", "quit"}},
        {false, true, false, {"setting", "quit"}},
        {true, true, false, session + QStringList{"setting", "quit"}},
        {true, false, true, session + QStringList{"signIn", "setting", "update", "quit"}},
    };
    // One view goes through all the cases, so rows also have to leave and come back: update is
    // there in the second case, gone in the third and fourth, and there again in the fifth.
    auto view = makeView();
    for (const auto& c : cases) {
        store.setIsFirstLoading(c.isFirstLoading);
        store.setIsLogin(c.isLogin);
        store.setIsUpdateAvailable(c.isUpdateAvailable);
        EXPECT_EQ(shownRows(*view), c.rows) << c.isFirstLoading << c.isLogin << c.isUpdateAvailable << " -> "
                                            << shownRows(*view).join(",").toStdString();
    }
}

TEST_F(TaskMenuBarViewTest, MembershipShowsTheExpiryOfAPaidAccountAsItIs)
{
    // Membership is one of the session rows, which show only with this flag set.
    store.setIsFirstLoading(true);
    auto view = makeView();
    MenuCommandRow* membership = row(*view, "membership");
    EXPECT_EQ(membership->text(), QStringLiteral("Membership"));
    EXPECT_EQ(membership->trailingText(), QStringLiteral("Free"));

    Account account;
    account.is_vip = true;
    // Markup in the expiry has to come out letter for letter and not be taken as formatting.
    account.vip_expiry = QStringLiteral("<i>2026-03-31</i>");
    store.setAccount(account);
    EXPECT_EQ(membership->trailingText(), QStringLiteral("<i>2026-03-31</i>"));
    // A paid account without a date shows nothing at all, not the word for an unpaid one.
    account.vip_expiry.clear();
    store.setAccount(account);
    EXPECT_EQ(membership->trailingText(), QString());
    // is_vip decides, not the date: an expiry left on an unpaid account is not shown.
    account.is_vip = false;
    account.vip_expiry = QStringLiteral("2026-03-31");
    store.setAccount(account);
    EXPECT_EQ(membership->trailingText(), QStringLiteral("Free"));
}

TEST_F(TaskMenuBarViewTest, CommandsCloseTheWindowAndOpenTheirPage)
{
    // Together with isLogin left unset, these two flags bring up every row that is clicked below.
    store.setIsFirstLoading(true);
    store.setIsUpdateAvailable(true);
    store.setLatestVersion(QStringLiteral("9.1.0"));
    auto view = makeView();
    QStringList opened;
    QObject::connect(view.get(), &TaskMenuBarView::openWindowRequested, [&](const QString& identifier) {
        // The window is asked for before its page is chosen, and after the popup closed.
        opened << identifier + QStringLiteral(" closed=") + QString::number(!presented) +
                      QStringLiteral(" page=") + QString::number(int(store.selectPage()));
    });
    QSignalSpy quit(view.get(), &TaskMenuBarView::quitRequested);

    const struct
    {
        const char* row;
        PageType page;
    } pages[] = {{"membership", PageType::subscription},
                 {"signIn", PageType::account},
                 {"setting", PageType::setting}};
    // Starts from a page that none of the rows opens, so the first click already has to change it.
    store.setSelectPage(PageType::about);
    for (const auto& page : pages) {
        // Each click lowers the flag, so it is raised again for every round.
        presented = true;
        opened.clear();
        QTest::mouseClick(row(*view, page.row), Qt::LeftButton);
        EXPECT_FALSE(presented) << page.row;
        // Ends the test on an empty list, since first() below needs an entry.
        ASSERT_EQ(opened.size(), 1) << page.row;
        // The text was put together while the signal was being handled, so "closed=1" proves that
        // the flag was down before the window was asked for and not just afterwards.
        EXPECT_TRUE(opened.first().startsWith(QStringLiteral("configure closed=1"))) << page.row;
        EXPECT_EQ(store.selectPage(), page.page) << page.row;
    }
    // The same page again still opens the window and writes the page.
    opened.clear();
    QTest::mouseClick(row(*view, "setting"), Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1);

    EXPECT_EQ(row(*view, "update")->trailingText(), QStringLiteral("New version available: 9.1.0"));
    presented = true;
    QTest::mouseClick(row(*view, "update"), Qt::LeftButton);
    // Comparing the whole list also shows that the clicks before this one left no recorded call on
    // the core.
    EXPECT_EQ(core.calls, QStringList{"installUpdate"});
    EXPECT_FALSE(presented);
    presented = true;
    QTest::mouseClick(row(*view, "quit"), Qt::LeftButton);
    EXPECT_EQ(quit.size(), 1);
    EXPECT_FALSE(presented);
}

TEST_F(TaskMenuBarViewTest, TheHeaderKeepsItsMeasuresWhateverTheSwitchSays)
{
    store.setIsFirstLoading(true);
    auto view = makeView();
    QWidget* header = view->findChild<QWidget*>(QStringLiteral("header"));
    // (Not running: that would refresh the session, which needs a backend.)
    for (MenuBarCore::State state :
         {MenuBarCore::State::stopped, MenuBarCore::State::helperReady, MenuBarCore::State::startFailed}) {
        core.setState(state);
        // Fits the window to its content again, so the header is measured with the layout this
        // state leads to.
        view->adjustSize();
        EXPECT_EQ(header->height(), MenuStyle::headerHeight);
        EXPECT_GE(header->width(), MenuStyle::minimumWidth);
    }
    // Signed out, the window keeps the header's width.
    store.setIsFirstLoading(false);
    // The session rows have just gone, so the size is worked out anew before the width is read.
    view->adjustSize();
    EXPECT_GE(view->width(), MenuStyle::minimumWidth);
}

TEST_F(TaskMenuBarViewTest, ClosingThePopupTellsTheApplication)
{
    auto view = makeView();
    // Hidden from outside and not by a command, the view still has to write false through its
    // binding.
    view->hide();
    EXPECT_FALSE(presented);
}

namespace {

// The window as the application shows it: the popup of the tray icon, open and with the keyboard.
class MenuBarPopupTest : public TaskMenuBarViewTest
{
protected:
    // The binding goes through `extra`, so that has to exist before the view can read or write its
    // state. The handlers are connected before the first open(), and so miss nothing the popup
    // emits.
    void SetUp() override
    {
        extra = std::make_unique<MenuBarExtra>(QIcon(), QString());
        auto* popup =
            new TaskMenuBarView(store, core,
                                Binding<bool>([this] { return extra->isPresented(); },
                                              [this](const bool& shown) { extra->setPresented(shown); }),
                                QStringLiteral("Rule"), false, false);
        view = popup;
        extra->setContent(popup);
        QObject::connect(popup, &TaskMenuBarView::openWindowRequested,
                         [this](const QString& identifier) { opened << identifier; });
        QObject::connect(popup, &TaskMenuBarView::quitRequested, [this] { ++quits; });
        open();
    }

    // The extra goes first, while the store and the core still exist. The shared shortcuts outlive
    // each test, so they must not keep a backend that lived in a test body.
    void TearDown() override
    {
        extra.reset();
        KeyboardShortcuts::shared().setBackend(nullptr);
    }

    // Needs `view` to be set. The wait matters because keys are sent to the native window. A
    // failed ASSERT leaves only this function, so the caller goes on with the failure recorded.
    void open()
    {
        extra->setPresented(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }

    // Sends the key to the window and not to a widget, so it passes through shortcut handling as a
    // real one does. The window handle exists only once the view has been shown, so open() comes
    // first.
    void type(Qt::Key key) { QTest::keyClick(view->windowHandle(), key, Qt::ControlModifier); }

    std::unique_ptr<MenuBarExtra> extra;
    TaskMenuBarView* view = nullptr;
    QStringList opened;
    int quits = 0;
};

} // namespace

TEST_F(MenuBarPopupTest, TheKeysShownBesideSettingAndQuitWork)
{
    EXPECT_TRUE(row(*view, "setting")->trailingText().contains(QStringLiteral("Ctrl+,")));
    EXPECT_TRUE(row(*view, "quit")->trailingText().contains(QStringLiteral("Ctrl+Q")));
    store.setSelectPage(PageType::about);

    type(Qt::Key_Comma);
    // Comparing the whole list proves that one key press asks for the window exactly once.
    EXPECT_EQ(opened, QStringList{"configure"});
    EXPECT_EQ(store.selectPage(), PageType::setting);
    EXPECT_FALSE(extra->isPresented());

    // The first key closed the popup, so it is opened again for the second.
    open();
    type(Qt::Key_Q);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(extra->isPresented());
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(MenuBarPopupTest, TheSettingsKeyWorksAlsoWhileTheApplicationHoldsItForItsShortcut)
{
    // The application takes Ctrl+, for its "openSettingWindow" shortcut before any widget sees it.
    ApplicationShortcutBackend keys;
    // Set before the shortcut is registered, so that the registration goes to these keys.
    KeyboardShortcuts::shared().setBackend(&keys);
    GlobalShortcuts::registerOpenSettingWindow();
    store.setSelectPage(PageType::about);

    type(Qt::Key_Comma);
    // One entry and not two: both the application's shortcut and the popup know this key, yet the
    // window may be asked for only once.
    EXPECT_EQ(opened, QStringList{"configure"});
    EXPECT_EQ(store.selectPage(), PageType::setting);
    EXPECT_FALSE(extra->isPresented());

    // With the window closed the shortcut's notice is not the window's to answer.
    store.setSelectPage(PageType::about);
    // Posted by hand, since the popup is closed now. Neither the count of 1 nor the page may
    // change.
    NotificationCenter::defaultCenter().post(QLatin1String(kOpenSettingView));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(store.selectPage(), PageType::about);
}
