/*
 * Drives the settings window mostly through its store: a test writes the sign-in state, the page
 * or the locale there and reads the result from the window, its sidebar and its title. Sidebar
 * clicks run the other way and end as a write to the store. The fixture leaves the window hidden,
 * so that a test can set the sign-in state before open(), which is when the first page is chosen.
 * The last test does without the fixture and gives the window a page maker of its own, to look at
 * the title's pixels.
 */
#include "views/settings/ConfigureView.h"

#include "app/SettingsPages.h"
#include "backend/LumoStore.h"
#include "base/Clock.h"
#include "base/Localization.h"
#include "support/OfflineSettingsSources.h"
#include "support/TestEnvironment.h"
#include "system/update/UpdaterManager.h"
#include "views/account/AccountView.h"
#include "views/account/LandingView.h"
#include "views/settings/AboutView.h"
#include "views/settings/GeneralConfigView.h"
#include "views/settings/HelpView.h"
#include "views/settings/PageSidebar.h"
#include "views/settings/PageTable.h"
#include "views/style/InterfaceLanguage.h"
#include "views/style/WebViewContainer.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace fw;
using test::waitUntil;

namespace {

class ConfigureViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Waits that go through Clock take a hundredth of their time.
        Clock::setScaleForTesting(0.01);
        store = std::make_unique<LumoStore>();
        // The locale is fixed before the language follows the store and before the window is
        // built, because the tests compare English titles.
        store->setLocaleIdentifier(QStringLiteral("en"));
        language.follow(*store);
        view = std::make_unique<ConfigureView>(
            *store, SettingsPages::maker(*store, test::offlineSettingsSources(updater)));
        view->resize(ConfigureView::kMinimumWidth, ConfigureView::kMinimumHeight);
    }

    void TearDown() override
    {
        // The window and its page maker were built on the store, so the window has to go first.
        view.reset();
        store.reset();
    }

    // Shows the window and lets the pending events run, so that layout and activation are done
    // before a test clicks or measures.
    void open()
    {
        view->show();
        QApplication::setActiveWindow(view.get());
        QCoreApplication::processEvents();
    }
    void close()
    {
        view->hide();
        QCoreApplication::processEvents();
    }

    PageSidebar* sidebar() const { return view->sidebar(); }
    // isVisibleTo() asks whether the sidebar itself is hidden inside the window, whatever the
    // state of the window on the screen.
    bool sidebarShows() const { return sidebar()->isVisibleTo(view.get()); }

    // Clicks the middle of a row as a user would. The failed assertions here leave only this
    // helper: the calling test is marked as failed but runs on.
    void clickRow(QListWidgetItem* item)
    {
        ASSERT_TRUE(item);
        const QRect rect = sidebar()->visualItemRect(item);
        ASSERT_TRUE(rect.isValid());
        // visualItemRect() answers in viewport coordinates, so the click goes to the viewport and
        // not to the list.
        QTest::mouseClick(sidebar()->viewport(), Qt::LeftButton, {}, rect.center());
        QCoreApplication::processEvents();
    }

    // Finds a group header by its shown text, or returns null. Text alone would not do, since
    // "Account" names both a header and a page; a header is told apart by having no page.
    QListWidgetItem* header(const QString& text) const
    {
        for (int i = 0; i < sidebar()->count(); ++i) {
            QListWidgetItem* item = sidebar()->item(i);
            if (!PageSidebar::pageOf(item) && item->text() == text)
                return item;
        }
        return nullptr;
    }

    // Declared ahead of the window, so it is destroyed after it: the page sources are built on
    // this updater.
    UpdaterManager updater{QStringLiteral("1.0.0")};
    InterfaceLanguage language;
    std::unique_ptr<LumoStore> store;
    std::unique_ptr<ConfigureView> view;
};

} // namespace

TEST_F(ConfigureViewTest, TheSidebarAndTheFirstPageFollowTheSignInState)
{
    struct Case
    {
        bool signedIn;
        bool sidebar;
        PageType page;
        const char* title;
    };
    const Case cases[] = {
        {true, true, PageType::setting, "Setting"},
        {false, false, PageType::account, "Account"},
    };
    // Both cases run on the same window, so the second also shows that nothing of the signed-in
    // opening is left over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signedIn);
        store->setIsLogin(c.signedIn);
        open();
        EXPECT_EQ(sidebarShows(), c.sidebar);
        EXPECT_EQ(view->columnVisibility(), c.sidebar ? ConfigureView::ColumnVisibility::doubleColumn
                                                      : ConfigureView::ColumnVisibility::detailOnly);
        EXPECT_EQ(view->shownPage(), c.page);
        EXPECT_EQ(view->navigationTitle(), QString::fromUtf8(c.title));
        // Comparing two booleans checks both directions: the general page is there when expected
        // and absent otherwise.
        EXPECT_EQ(qobject_cast<GeneralConfigView*>(view->page()) != nullptr, c.page == PageType::setting);
        if (c.page == PageType::account) {
            // The account page's landing screen.
            auto* account = qobject_cast<AccountView*>(view->page());
            ASSERT_TRUE(account);
            EXPECT_EQ(account->currentFace(), &account->landing());
        }
        close();
        // A hidden window has no shown page, so the next opening starts with a fresh choice.
        EXPECT_FALSE(view->shownPage());
    }
}

TEST_F(ConfigureViewTest, SigningInAndOutWhileOpenSwitchesTheColumnsAndTheFirstPage)
{
    store->setIsLogin(false);
    open();
    ASSERT_FALSE(sidebarShows());
    ASSERT_EQ(view->shownPage(), PageType::account);

    store->setIsLogin(true);
    // No events are processed between the write and these checks, so the window has to follow
    // within setIsLogin() itself.
    EXPECT_TRUE(sidebarShows());
    EXPECT_EQ(view->shownPage(), PageType::setting);
    EXPECT_EQ(view->navigationTitle(), QStringLiteral("Setting"));
    // The sidebar's marked row is checked apart from the window's page, as the two could drift
    // apart.
    EXPECT_EQ(sidebar()->shownPage(), PageType::setting);

    store->setIsLogin(false);
    EXPECT_FALSE(sidebarShows());
    EXPECT_EQ(view->shownPage(), PageType::account);
}

TEST_F(ConfigureViewTest, EveryWriteOfThePageAfterOpeningShowsItTheSameOneIncluded)
{
    store->setIsLogin(true);
    // Left in the store by an earlier opening: the window still opens on the page of the sign-in state.
    store->setSelectPage(PageType::about);
    open();
    ASSERT_EQ(view->shownPage(), PageType::setting);

    // The menu-bar window writes the page the store holds already.
    store->setSelectPage(PageType::about);
    // The store held this page before the write, so a store that announced only changed values
    // would leave the window on the settings page.
    EXPECT_EQ(view->shownPage(), PageType::about);
    EXPECT_TRUE(qobject_cast<AboutView*>(view->page()));
    EXPECT_EQ(view->navigationTitle(), QStringLiteral("About Fernwick"));
    EXPECT_EQ(sidebar()->shownPage(), PageType::about);

    // A click in the sidebar writes the store, and the window follows.
    clickRow(sidebar()->itemOf(PageType::help));
    EXPECT_EQ(store->selectPage(), PageType::help);
    EXPECT_EQ(view->shownPage(), PageType::help);
    EXPECT_TRUE(qobject_cast<HelpView*>(view->page()));

    // A page shown again is built afresh.
    QPointer<QWidget> help = view->page();
    clickRow(sidebar()->itemOf(PageType::about));
    clickRow(sidebar()->itemOf(PageType::help));
    EXPECT_TRUE(qobject_cast<HelpView*>(view->page()));
    EXPECT_NE(view->page(), help.data());
    // processEvents() in clickRow() does not carry out deleteLater(), so the deferred deletions
    // are sent by hand, for all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help.isNull());

    // Closed and opened again: back to the page of the sign-in state, the store keeping the last page.
    close();
    open();
    // Opening reads the sign-in state and leaves the store's page alone, so the two differ here
    // until the next write.
    EXPECT_EQ(view->shownPage(), PageType::setting);
    EXPECT_EQ(store->selectPage(), PageType::help);
}

TEST_F(ConfigureViewTest, TheGroupHeadersAreNoPagesAndEveryPageHasItsRow)
{
    store->setIsLogin(true);
    open();
    // A header takes the click without becoming the selection: neither the store nor the window
    // may move off the settings page.
    for (const char* text : {"General", "Account", "Other"}) {
        SCOPED_TRACE(text);
        QListWidgetItem* item = header(QString::fromUtf8(text));
        ASSERT_TRUE(item);
        clickRow(item);
        EXPECT_EQ(store->selectPage(), PageType::setting);
        EXPECT_EQ(view->shownPage(), PageType::setting);
    }

    // Three headers and eight pages, each under its group, in the order of the table.
    ASSERT_EQ(sidebar()->count(), 11);
    QStringList rows;
    for (int i = 0; i < sidebar()->count(); ++i)
        rows << sidebar()->item(i)->text();
    EXPECT_EQ(rows,
              QStringList({"General", "Setting", "Account", "Account", "Subscription", "Other", "How to use",
                           "Submit Feedback", "Terms of Use", "Privacy Policy", "About Fernwick"}));
    // This walk takes its rows from the table itself, so a page added there is clicked too; the
    // count and the list of titles above must then grow with it.
    for (const PageTable::Row& row : PageTable::rows()) {
        SCOPED_TRACE(row.title);
        clickRow(sidebar()->itemOf(row.page));
        EXPECT_EQ(store->selectPage(), row.page);
        EXPECT_EQ(view->shownPage(), row.page);
        EXPECT_TRUE(view->page());
    }
}

TEST_F(ConfigureViewTest, TheDocumentPagesAreWebViewsTitledLoadingUntilTheyLoad)
{
    store->setIsLogin(true);
    open();
    for (PageType page : {PageType::terms, PageType::privacy}) {
        store->setSelectPage(page);
        auto* web = qobject_cast<WebViewContainer*>(view->page());
        ASSERT_TRUE(web);
        // Read straight after the write, before events can run and a document can finish loading,
        // so this is the title the page starts with.
        EXPECT_EQ(view->navigationTitle(), QStringLiteral("Loading..."));
    }
}

TEST_F(ConfigureViewTest, ALanguageChosenWhileOpenRetranslatesTheSidebarAndTheTitle)
{
    store->setIsLogin(true);
    open();
    const QString french = Localization::localized(QStringLiteral("Setting"), QStringLiteral("fr"));
    // Guards the wait below: if the translation equalled the English key, the title would match
    // without any retranslation.
    ASSERT_NE(french, QStringLiteral("Setting"));

    store->setLocaleIdentifier(QStringLiteral("fr"));
    // Unlike the sign-in state, a new language may take a turn of the event loop to reach the
    // window, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return view->navigationTitle() == french; }))
        << view->navigationTitle().toStdString();
    EXPECT_EQ(sidebar()->itemOf(PageType::setting)->text(), french);
    // The headers must be translated as well as the pages, so the header is looked up by its
    // French text.
    EXPECT_EQ(header(Localization::localized(QStringLiteral("Other"), QStringLiteral("fr"))) != nullptr,
              true);

    // Going on from French to Arabic covers a second change in the same opening, and one that also
    // turns the layout round.
    store->setLocaleIdentifier(QStringLiteral("ar"));
    const QString arabic = Localization::localized(QStringLiteral("About Fernwick"), QStringLiteral("ar"));
    EXPECT_TRUE(waitUntil([&] { return sidebar()->itemOf(PageType::about)->text() == arabic; }));
    EXPECT_EQ(view->layoutDirection(), Qt::RightToLeft);
}

TEST_F(ConfigureViewTest, TheContentIsNeverSmallerThan640By480)
{
    // Signed out, the sidebar is hidden; the minimum must not shrink with it.
    for (bool signedIn : {true, false}) {
        store->setIsLogin(signedIn);
        open();
        const QSize minimum = view->minimumSizeHint();
        EXPECT_GE(minimum.width(), 640);
        EXPECT_GE(minimum.height(), 480);
        close();
    }
}

// Compares pixels, since the label's text and the window's direction can both be right while the
// words still stand at the wrong side.
TEST(ConfigureViewTitle, AnEnglishPageTitleStandsAtTheLeadingEdgeOfARightToLeftWindow)
{
    LumoStore store;
    store.setIsLogin(true);
    // The stub ignores the requested page and the callback; each page it makes carries an English
    // window title, which the window takes over as its navigation title.
    ConfigureView view(store, [](PageType, std::function<void()>) {
        auto* page = new QWidget;
        // A web page's own title, in its own language.
        page->setWindowTitle(QStringLiteral("Terms of Use"));
        return page;
    });
    view.setLayoutDirection(Qt::RightToLeft);
    view.resize(ConfigureView::kMinimumWidth, ConfigureView::kMinimumHeight);
    view.show();
    // The label has its final size only once the window is laid out, so the grab waits for the
    // exposure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto* title = view.findChild<QLabel*>(QStringLiteral("navigationTitle"));
    ASSERT_TRUE(title);
    ASSERT_EQ(title->text(), QStringLiteral("Terms of Use"));
    const QImage image = title->grab().toImage();
    // The corner pixel serves as the background colour; every pixel that differs from it counts as
    // ink.
    const QColor background = image.pixelColor(0, 0);
    int leftmostInk = image.width();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background)
                leftmostInk = std::min(leftmostInk, x);
        }
    }
    // In a right-to-left window the leading edge is the right one. In a label 400 px wide, the
    // leftmost ink must lie beyond column 200.
    EXPECT_GT(leftmostInk, image.width() / 2);
}
