// The settings window as it opens on a desktop, read from its real geometry once it is shown: one size
// on every page, every sidebar title whole in every language, and the parts of the account and feedback
// pages that must be seen at the default size in view.

#include "app/SettingsWindow.h"

#include "app/SettingsPages.h"
#include "backend/LumoStore.h"
#include "backend/PreferredLanguage.h"
#include "base/Clock.h"
#include "support/OfflineSettingsSources.h"
#include "support/TestEnvironment.h"
#include "system/update/UpdaterManager.h"
#include "views/account/AccountView.h"
#include "views/account/LandingView.h"
#include "views/account/NavigationStack.h"
#include "views/settings/ConfigureView.h"
#include "views/settings/PageSidebar.h"
#include "views/settings/PageTable.h"
#include "views/style/InterfaceLanguage.h"

#include <gtest/gtest.h>
#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QTest>

using namespace fw;
using test::waitUntil;

namespace {

class SettingsWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setScaleForTesting(0.01);
        store = std::make_unique<LumoStore>();
        store->setLocaleIdentifier(QStringLiteral("en"));
        language.follow(*store);
        content =
            new ConfigureView(*store, SettingsPages::maker(*store, test::offlineSettingsSources(updater)));
        window = std::make_unique<SettingsWindow>(content);
    }

    void TearDown() override
    {
        window.reset();
        store.reset();
        InterfaceLanguage::resetForTesting();
    }

    bool open()
    {
        window->present();
        return QTest::qWaitForWindowExposed(window.get());
    }
    bool shows(PageType page) const
    {
        return waitUntil(
            [this, page] { return content->shownPage() == page && content->page()->isVisible(); });
    }
    // Whether `widget` shows whole: inside the window, and inside the visible part of the scroll area
    // around it if it lies in one.
    bool inView(QWidget* widget) const
    {
        if (!widget->isVisible() || widget->height() <= 0)
            return false;
        const QRect inWindow(widget->mapTo(window.get(), QPoint()), widget->size());
        if (!window->rect().contains(inWindow))
            return false;
        for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(parent))
                return scroll->viewport()->rect().contains(
                    QRect(widget->mapTo(scroll->viewport(), QPoint()), widget->size()));
        }
        return true;
    }

    UpdaterManager updater{QStringLiteral("1.0.0")};
    InterfaceLanguage language;
    std::unique_ptr<LumoStore> store;
    ConfigureView* content = nullptr;
    std::unique_ptr<SettingsWindow> window;
};

} // namespace

TEST_F(SettingsWindowTest, EveryPageShowsInTheWindowWithoutChangingItsSize)
{
    store->setIsLogin(true);
    ASSERT_TRUE(open());
    ASSERT_TRUE(shows(PageType::setting));
    const QSize opened = window->size();
    for (const PageTable::Row& row : PageTable::rows()) {
        SCOPED_TRACE(row.title);
        store->setSelectPage(row.page);
        ASSERT_TRUE(shows(row.page));
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), opened);
        // The page has at least the room it asks for.
        EXPECT_GE(content->page()->width(), content->page()->minimumSizeHint().width());
        EXPECT_GE(content->page()->height(), content->page()->minimumSizeHint().height());
    }
}

TEST_F(SettingsWindowTest, EverySidebarTitleIsWholeInEveryLanguage)
{
    // Desktops give item views a font of their own, which reaches the sidebar only once it is polished.
    QFont itemFont = QApplication::font();
    itemFont.setPixelSize(itemFont.pixelSize() > 0 ? itemFont.pixelSize() + 3 : 16);
    QApplication::setFont(itemFont, "QAbstractItemView");
    store->setIsLogin(true);
    ASSERT_TRUE(open());
    PageSidebar* sidebar = content->sidebar();
    for (const auto& [code, name] : PreferredLanguage::supportedLanguages()) {
        SCOPED_TRACE(code.toStdString());
        store->setLocaleIdentifier(code);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        for (const PageTable::Row& row : PageTable::rows()) {
            QListWidgetItem* item = sidebar->itemOf(row.page);
            ASSERT_TRUE(item);
            // The title as the row draws it in the room the row has: not elided, not by a fraction either.
            const int room = PageSidebar::titleRoom(sidebar->visualItemRect(item).width());
            EXPECT_EQ(sidebar->fontMetrics().elidedText(item->text(), Qt::ElideRight, room), item->text())
                << room << " px";
            EXPECT_LE(sidebar->visualItemRect(item).right(), sidebar->viewport()->rect().right());
        }
    }
    QApplication::setFont(QApplication::font(), "QAbstractItemView");
}

TEST_F(SettingsWindowTest, AtTheDefaultSizeTheSignUpRuleAndTheFeedbackConsentAreInView)
{
    for (const char* language : {"en", "ar", "zh-Hans"}) {
        SCOPED_TRACE(language);
        store->setLocaleIdentifier(QString::fromLatin1(language));
        store->setIsLogin(false);
        ASSERT_TRUE(open());
        ASSERT_TRUE(shows(PageType::account));
        auto* account = qobject_cast<AccountView*>(content->page());
        ASSERT_TRUE(account);
        auto* signUp = account->landing().findChild<QAbstractButton*>(QStringLiteral("signUpButton"));
        ASSERT_TRUE(signUp);
        QTest::mouseClick(signUp, Qt::LeftButton);
        auto* rule = account->findChild<QWidget*>(QStringLiteral("passwordHint"));
        ASSERT_TRUE(rule);
        EXPECT_TRUE(waitUntil([this, rule] { return inView(rule); })) << "the password rule is out of view";

        store->setIsLogin(true);
        store->setSelectPage(PageType::feedback);
        ASSERT_TRUE(shows(PageType::feedback));
        auto* consent = content->page()->findChild<QWidget*>(QStringLiteral("consent"));
        ASSERT_TRUE(consent);
        EXPECT_TRUE(waitUntil([this, consent] { return inView(consent); }))
            << "the consent line is out of view";
        window->close();
        QCoreApplication::processEvents();
    }
}
