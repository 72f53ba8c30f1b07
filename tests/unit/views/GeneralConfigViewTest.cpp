/*
 * Operates the general settings page with simulated clicks and keys and checks what reaches the
 * store, the autostart folder and the alert presenter. SetUp puts the clock, the language and the
 * login service in place; a test then seeds the store where it needs to and calls open(), which
 * builds and shows the page over the fixture's store and updater. Values set before open() test
 * what the page starts with, values set afterwards test that an open page follows the store.
 * Controls are looked up by object name, and menu choices go through pick(), so they take the same
 * path as a user's.
 */
#include "views/settings/GeneralConfigView.h"

#include "backend/LumoStore.h"
#include "base/Clock.h"
#include "base/Localization.h"
#include "platform/XdgAutostartService.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/ShowActive.h"
#include "support/TestEnvironment.h"
#include "system/update/UpdaterManager.h"
#include "views/settings/GeneralConfigModel.h"
#include "views/settings/UpdateRow.h"
#include "views/style/InterfaceLanguage.h"
#include "views/style/ToggleSwitch.h"

#include <gtest/gtest.h>
#include <memory>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

using namespace fw;
using test::waitUntil;

namespace {

class GeneralConfigViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // At this scale a pause of two seconds on the clock takes about 20 ms.
        Clock::setScaleForTesting(0.01);
        // The tests compare English texts and expect English as the menu's first selection, so the
        // language is fixed before a page exists.
        store.setLocaleIdentifier(QStringLiteral("en"));
        // The entry of this test's own configuration folder.
        autostart = std::make_unique<XdgAutostartService>(XdgAutostartService::standardEntryPath(),
                                                          QCoreApplication::applicationFilePath());
        // A plain pointer is handed over: the fixture keeps ownership and has to keep the service
        // alive for as long as it is the shared one.
        LoginItemService::setSharedForTesting(autostart.get());
    }

    void TearDown() override
    {
        // The order matters: the page goes first, so no page is left when the shared service is
        // unset, and the service itself is destroyed later, with the fixture's members.
        view.reset();
        LoginItemService::setSharedForTesting(nullptr);
    }

    // A failed assertion in here returns from open() alone; the calling test goes on.
    void open()
    {
        view = std::make_unique<GeneralConfigView>(store, updater);
        view->resize(460, 480);
        ASSERT_TRUE(test::showActive(*view));
    }

    // These lookups give null when no child has that name and type, which is why tests assert the
    // pointer before they use it.
    QComboBox* menu(const char* name) const { return view->findChild<QComboBox*>(QLatin1String(name)); }
    UpdateRow* updateRow() const { return view->findChild<UpdateRow*>(QStringLiteral("updateButton")); }
    ToggleSwitch* launchSwitch() const
    {
        return view->findChild<ToggleSwitch*>(QStringLiteral("launchAtLogin"));
    }

    static QStringList entries(QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    // Opens the menu, walks down to the entry `text` with the arrow keys and takes it with Return.
    static void pick(QComboBox* box, const QString& text)
    {
        const int row = box->findText(text);
        // findText gives -1 for a missing entry. Without this check pickRow would press Down zero
        // times and take the first entry instead.
        ASSERT_GE(row, 0) << text.toStdString();
        pickRow(box, row);
    }
    static void pickRow(QComboBox* box, int row)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(waitUntil([list] { return list->isVisible(); }));
        // Home puts the cursor on row 0 whatever entry was current, so `row` presses of Down land
        // on the wanted one: "Dark" in System, Light, Dark takes two.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        // The list has to be closed before the caller goes on, since another pick starts by
        // clicking the box to open it.
        ASSERT_TRUE(waitUntil([list] { return !list->isVisible(); }));
    }

    std::unique_ptr<XdgAutostartService> autostart;
    // The page is not handed this presenter, yet its alerts are recorded in presented() and
    // answered from `answers`.
    ScriptedAlertPresenter alerts;
    UpdaterManager updater{QStringLiteral("1.4.2")};
    LumoStore store;
    // Declared after the store and the updater it is built over, so it would be destroyed before
    // them even without the reset in TearDown.
    std::unique_ptr<GeneralConfigView> view;
};

} // namespace

TEST_F(GeneralConfigViewTest, TheLanguageMenuListsTheCodesInOrderAndWritesTheChoice)
{
    open();
    QComboBox* languages = menu("languageMenu");
    ASSERT_TRUE(languages);
    // The order follows the language codes and not the names shown: ar, en, es, fr, hi, ja, ru,
    // zh-Hans, zh-Hant.
    EXPECT_EQ(entries(languages), QStringList({"العربية", "English", "Español", "Français", "हिन्दी", "日本語",
                                               "Русский", "简体中文", "繁體中文"}));
    EXPECT_EQ(languages->currentText(), QStringLiteral("English"));
    EXPECT_EQ(languages->width(), GeneralConfigView::kMenuWidth);

    pick(languages, QStringLiteral("日本語"));
    EXPECT_EQ(store.localeIdentifier(), QStringLiteral("ja"));
    EXPECT_EQ(languages->currentText(), QStringLiteral("日本語"));

    // A code outside the table selects no entry.
    store.setLocaleIdentifier(QStringLiteral("de"));
    EXPECT_EQ(languages->currentIndex(), -1);
}

TEST_F(GeneralConfigViewTest, ALanguagePickedRetranslatesThePageAtOnce)
{
    InterfaceLanguage language;
    // The link between menu and page: the pick writes to the store, this object follows the store
    // and switches the translation, and the page then sets its texts anew.
    language.follow(store);
    open();
    pick(menu("languageMenu"), QStringLiteral("Français"));
    ASSERT_EQ(store.localeIdentifier(), QStringLiteral("fr"));

    const auto french = [](const char* key) {
        return Localization::localized(QString::fromUtf8(key), QStringLiteral("fr"));
    };
    // Guards the comparisons below: if the lookup gave back the English key, they would hold on a
    // page that was never translated.
    ASSERT_NE(french("Launch at login"), QStringLiteral("Launch at login"));
    // Only the title is waited for. The other texts are read right after it, so they have to
    // change in the same pass.
    EXPECT_TRUE(waitUntil([&] { return view->windowTitle() == french("Setting"); }));
    QStringList labels;
    for (QLabel* label : view->findChildren<QLabel*>())
        labels << label->text();
    for (const char* key :
         {"General", "Launch at login", "App Language", "Color Scheme", "Advanced Network", "Select Region"})
        EXPECT_TRUE(labels.contains(french(key))) << key;
    EXPECT_EQ(updateRow()->title(), french("Check for Updates"));
    EXPECT_EQ(menu("colorMenu")->itemText(2), french("Dark"));
    EXPECT_EQ(menu("regionMenu")->itemText(0), french("Auto"));
    // The languages keep their own names.
    EXPECT_EQ(menu("languageMenu")->itemText(1), QStringLiteral("English"));
}

TEST_F(GeneralConfigViewTest, TheColourMenuWritesTheSchemeName)
{
    open();
    QComboBox* colors = menu("colorMenu");
    ASSERT_TRUE(colors);
    EXPECT_EQ(entries(colors), QStringList({"System", "Light", "Dark"}));
    EXPECT_EQ(colors->currentText(), QStringLiteral("System"));

    pick(colors, QStringLiteral("Dark"));
    EXPECT_EQ(store.currentColor(), QStringLiteral("Dark"));
    EXPECT_EQ(store.colorScheme(), ColorScheme::dark);
    pick(colors, QStringLiteral("System"));
    EXPECT_EQ(store.currentColor(), QStringLiteral("System"));
    // "System" is kept as a name but stands for no fixed scheme, so the optional is empty, whereas
    // "Dark" gave ColorScheme::dark.
    EXPECT_FALSE(store.colorScheme());
}

TEST_F(GeneralConfigViewTest, TheUpdateRowPausesForTwoSecondsAfterAManualCheck)
{
    open();
    UpdateRow* row = updateRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->title(), QStringLiteral("Check for Updates"));
    EXPECT_EQ(row->detail(), QStringLiteral("Cureent Version: 1.4.2"));
    EXPECT_TRUE(row->isEnabled());
    EXPECT_FALSE(row->isBusy());

    QTest::mouseClick(row, Qt::LeftButton);
    // Read straight after the click, with no wait: the row must become busy and disabled while the
    // click is handled, or a fast second click would get through.
    EXPECT_TRUE(row->isBusy());
    EXPECT_FALSE(row->isEnabled());
    EXPECT_EQ(row->title(), QStringLiteral("Check for Updates"));
    // A second click while it waits does nothing.
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_TRUE(row->isBusy());

    // The pause ends through the clock, whether or not the check finished.
    EXPECT_TRUE(waitUntil([row] { return row->isEnabled(); }));
    EXPECT_FALSE(row->isBusy());
}

TEST_F(GeneralConfigViewTest, WithAnUpdateKnownTheRowReadsUpdateAndInstallsWithoutPausing)
{
    open();
    // Set while the page is open and read without waiting, so the row has to follow the store's
    // changes at once.
    store.setLatestVersion(QStringLiteral("2.0.1"));
    store.setIsUpdateAvailable(true);
    UpdateRow* row = updateRow();
    EXPECT_EQ(row->title(), QStringLiteral("Update"));
    EXPECT_EQ(row->detail(), QStringLiteral("New version available: 2.0.1"));

    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_FALSE(row->isBusy());
    EXPECT_TRUE(row->isEnabled());

    store.setIsUpdateAvailable(false);
    EXPECT_EQ(row->title(), QStringLiteral("Check for Updates"));
}

TEST_F(GeneralConfigViewTest, TheLaunchSwitchWritesAndRemovesTheAutostartEntry)
{
    const QString entry = XdgAutostartService::standardEntryPath();
    // An entry left over would start the switch in the on position, and the first click would then
    // remove the file instead of writing it.
    ASSERT_FALSE(QFile::exists(entry));
    open();
    ToggleSwitch* toggle = launchSwitch();
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isOn());

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(entry));
    EXPECT_TRUE(toggle->isOn());

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(toggle->isOn());

    // Written behind the page's back: shown when the page shows again.
    QDir().mkpath(QFileInfo(entry).path());
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The path is the one the fixture's service was built with, so the entry names the same
    // program.
    file.write(XdgAutostartService::entryText(QCoreApplication::applicationFilePath()));
    file.close();
    view->hide();
    view->show();
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(GeneralConfigViewTest, ARefusedSwitchShowsTheRealState)
{
    // The autostart folder cannot be made: a file stands in its place.
    const QString folder = QFileInfo(XdgAutostartService::standardEntryPath()).path();
    // Only the parent is created: the blocking file needs it to exist, while the folder's own name
    // has to stay free for that file.
    QDir().mkpath(QFileInfo(folder).path());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    open();
    QTest::mouseClick(launchSwitch(), Qt::LeftButton);
    // The click asks for on, but the entry cannot be written, so the switch has to fall back to
    // what is really on disk.
    EXPECT_FALSE(launchSwitch()->isOn());
}

TEST_F(GeneralConfigViewTest, TheRegionMenuOffersAutoAndTheAccountsRegions)
{
    open();
    QComboBox* regions = menu("regionMenu");
    ASSERT_TRUE(regions);
    EXPECT_EQ(entries(regions), QStringList({"Auto"}));
    EXPECT_EQ(regions->currentText(), QStringLiteral("Auto"));

    store.setRegionList({QStringLiteral("US"), QStringLiteral("JP"), QStringLiteral("HK")});
    // Auto stays in front and the regions keep the order of the list; they are not sorted.
    EXPECT_EQ(entries(regions), QStringList({"Auto", "US", "JP", "HK"}));
    store.setCurrentRegion(QStringLiteral("JP"));
    EXPECT_EQ(regions->currentText(), QStringLiteral("JP"));

    // A region in use that the list lacks shows until the next change.
    store.setCurrentRegion(QStringLiteral("SG"));
    EXPECT_EQ(regions->currentText(), QStringLiteral("SG"));
    store.setCurrentRegion(QStringLiteral("JP"));
    EXPECT_EQ(entries(regions), QStringList({"Auto", "US", "JP", "HK"}));
    EXPECT_EQ(regions->currentText(), QStringLiteral("JP"));

    // The region in use picked again asks nothing.
    pick(regions, QStringLiteral("JP"));
    // No region in use is the same as Auto, so picking Auto now is again a choice of the current
    // entry.
    store.setCurrentRegion(std::nullopt);
    pick(regions, QStringLiteral("Auto"));
    // Gives an alert that is put up through the event loop the chance to appear before the check
    // that there was none.
    QCoreApplication::processEvents();
    EXPECT_TRUE(alerts.presented().isEmpty());
}

TEST_F(GeneralConfigViewTest, CancellingTheRegionAlertLeavesTheStoreAndTheMenuAsTheyWere)
{
    store.setRegionList({QStringLiteral("US"), QStringLiteral("JP")});
    store.setCurrentRegion(QStringLiteral("US"));
    open();
    QComboBox* regions = menu("regionMenu");

    struct Case
    {
        const char* pick;
        const char* message;
    };
    const Case cases[] = {
        {"JP", "Are you sure you want to change the region from US to JP?"},
        {"Auto", "Are you sure you want to change the region from US to Auto?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        // Answers are button indexes counted from 0: with the buttons Confirm and Cancel, 1
        // cancels.
        alerts.answers = {1};
        // presented() keeps the alerts of earlier rounds, so the count is compared with the one
        // before the pick: 0 to 1 for JP, then 1 to 2 for Auto.
        const auto shown = alerts.presented().size();
        pick(regions, QString::fromUtf8(c.pick));
        // Up and waiting: the menu still shows the region in use.
        ASSERT_EQ(alerts.presented().size(), shown + 1);
        EXPECT_EQ(regions->currentText(), QStringLiteral("US"));
        const AlertRequest& alert = alerts.presented().last();
        EXPECT_EQ(alert.messageText, QStringLiteral("Confirm Region Change"));
        EXPECT_EQ(alert.informativeText, QString::fromUtf8(c.message));
        EXPECT_EQ(alert.buttons, QStringList({"Confirm", "Cancel"}));

        // Lets the scripted answer take effect. After the cancel the region in use is unchanged
        // and no selected region is left behind.
        QCoreApplication::processEvents();
        EXPECT_EQ(regions->currentText(), QStringLiteral("US"));
        EXPECT_EQ(store.currentRegion(), QStringLiteral("US"));
        EXPECT_FALSE(store.selectedRegion());
    }
}

TEST_F(GeneralConfigViewTest, WithoutARegionInUseTheAlertNamesAuto)
{
    store.setRegionList({QStringLiteral("US"), QStringLiteral("JP")});
    open();
    alerts.answers = {1};
    pick(menu("regionMenu"), QStringLiteral("JP"));
    ASSERT_EQ(alerts.presented().size(), 1);
    // An empty current region is worded as "Auto", the same name the menu shows for it.
    EXPECT_EQ(alerts.presented().last().informativeText,
              QStringLiteral("Are you sure you want to change the region from Auto to JP?"));
}
