/*
 * Exercises the colour, language and region menus against a real store, in both directions. A
 * click on a row must reach the store and the header, and a change in the store must reach the
 * menu, either at once or when it next appears. The tests tell an entry's name, which identifies
 * the choice, from the text of its row, which can differ. The helper choose() goes through header
 * and row as a user would and leaves the menu closed for the next call.
 */
#include "backend/LumoStore.h"
#include "views/main/ColorSelectMenu.h"
#include "views/main/LanguageSelectMenu.h"
#include "views/main/MenuCheckList.h"
#include "views/main/MenuSection.h"
#include "views/main/MenuSectionHeader.h"
#include "views/main/RegionSelectMenu.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

using namespace fw;

namespace {

// Reads the entries the menu holds; rowTexts reads what the list displays. For languages the two
// differ: the entry "ar" has its row in Arabic script.
QStringList names(const PreferenceMenu& menu)
{
    QStringList result;
    for (const MenuEntry& entry : menu.entries())
        result << entry.name;
    return result;
}

QStringList rowTexts(const PreferenceMenu& menu)
{
    QStringList result;
    for (int row = 0; row < menu.list()->rowCount(); ++row)
        result << menu.list()->rowText(row);
    return result;
}

// Opens the menu and clicks the row of `name`.
void choose(PreferenceMenu& menu, const QString& name)
{
    // A click on the header is expected to open the menu, so callers must pass one that is closed.
    QTest::mouseClick(menu.section()->header(), Qt::LeftButton);
    ASSERT_TRUE(menu.isMenuExpanded());
    MenuCheckList* list = menu.list();
    // Pending layouts first: the row must be where the user sees it.
    QCoreApplication::processEvents();
    // The lookup goes by entry name and not by row text: "ja" finds the row that reads 日本語.
    const int row = list->indexOf(name);
    ASSERT_GE(row, 0) << name.toStdString();
    // The click goes to the viewport because the row's rectangle is taken in viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
    EXPECT_FALSE(menu.isMenuExpanded());
    EXPECT_EQ(menu.selection(), name);
}

} // namespace

TEST(PreferenceMenus, ColorRowsAreTheNamesAndTheChoiceSetsTheScheme)
{
    LumoStore store;
    ColorSelectMenu menu(store);
    menu.show();
    EXPECT_EQ(names(menu), QStringList({"System", "Light", "Dark"}));
    EXPECT_EQ(rowTexts(menu), QStringList({"System", "Light", "Dark"}));
    EXPECT_EQ(menu.section()->header()->text(), QStringLiteral("Color Scheme"));
    EXPECT_EQ(menu.selection(), QStringLiteral("System"));
    EXPECT_EQ(menu.section()->header()->value(), QStringLiteral("System"));

    const struct
    {
        const char* name;
        std::optional<ColorScheme> scheme;
    } rows[] = {{"Dark", ColorScheme::dark}, {"Light", ColorScheme::light}, {"System", std::nullopt}};
    for (const auto& row : rows) {
        choose(menu, QLatin1String(row.name));
        EXPECT_EQ(store.colorScheme(), row.scheme) << row.name;
        EXPECT_EQ(store.currentColor(), QLatin1String(row.name));
        EXPECT_EQ(menu.section()->header()->value(), QLatin1String(row.name));
    }

    // Appearing takes the store's scheme.
    store.setColorScheme(ColorScheme::dark);
    menu.hide();
    menu.show();
    EXPECT_EQ(menu.selection(), QStringLiteral("Dark"));
}

TEST(PreferenceMenus, TheCheckFollowsAChoiceMadeElsewhereWhileTheMenuIsOpen)
{
    LumoStore store;
    // The regions are set before the menu is built, so that "hk" is an entry it can select later.
    store.setRegionList({QStringLiteral("us"), QStringLiteral("hk")});
    ColorSelectMenu color(store);
    LanguageSelectMenu language(store);
    RegionSelectMenu region(store);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (PreferenceMenu* menu :
         {static_cast<PreferenceMenu*>(&color), static_cast<PreferenceMenu*>(&language),
          static_cast<PreferenceMenu*>(&region)}) {
        menu->setMenuExpanded(true);
        menu->show();
    }
    // The settings window, or another menu, changes the values under the open menus.
    store.setColorScheme(ColorScheme::dark);
    store.setLocaleIdentifier(QStringLiteral("ar"));
    store.setSelectedRegion(QStringLiteral("hk"));
    // Nothing was hidden or shown since the store changed, so the menus must have reacted to the
    // store itself.
    EXPECT_EQ(color.selection(), QStringLiteral("Dark"));
    EXPECT_EQ(color.section()->header()->value(), QStringLiteral("Dark"));
    EXPECT_EQ(language.selection(), QStringLiteral("ar"));
    EXPECT_EQ(region.selection(), QStringLiteral("hk"));
    store.setSelectedRegion(std::nullopt);
    EXPECT_EQ(region.selection(), QStringLiteral("Auto"));
}

TEST(PreferenceMenus, LanguagesInCodeOrderBuiltAtEachAppearance)
{
    LumoStore store;
    store.setLocaleIdentifier(QStringLiteral("fr"));
    LanguageSelectMenu menu(store);
    menu.show();
    // Sorted by code and not by native name, which puts "zh-Hans" just before "zh-Hant".
    EXPECT_EQ(names(menu), QStringList({"ar", "en", "es", "fr", "hi", "ja", "ru", "zh-Hans", "zh-Hant"}));
    EXPECT_EQ(rowTexts(menu).first(), QStringLiteral("العربية"));
    EXPECT_EQ(rowTexts(menu).last(), QStringLiteral("繁體中文"));
    EXPECT_EQ(menu.selection(), QStringLiteral("fr"));
    EXPECT_EQ(menu.section()->header()->value(), QStringLiteral("Français"));

    choose(menu, QStringLiteral("ja"));
    EXPECT_EQ(store.localeIdentifier(), QStringLiteral("ja"));
    EXPECT_EQ(menu.section()->header()->value(), QStringLiteral("日本語"));

    store.setLocaleIdentifier(QStringLiteral("ru"));
    menu.hide();
    menu.show();
    EXPECT_EQ(menu.selection(), QStringLiteral("ru"));
    // Still nine after the second appearance: rebuilding replaces the entries and does not append
    // to them.
    EXPECT_EQ(names(menu).size(), 9);
}

TEST(PreferenceMenus, RegionsFollowTheStoreAndAutoClearsTheChoice)
{
    LumoStore store;
    RegionSelectMenu menu(store);
    menu.show();
    // With no regions in the store, "Auto" is the one entry. It stays first when a list arrives
    // while the menu is shown.
    EXPECT_EQ(names(menu), QStringList{"Auto"});
    EXPECT_EQ(menu.selection(), QStringLiteral("Auto"));
    EXPECT_EQ(menu.section()->header()->value(), QStringLiteral("Auto"));

    store.setRegionList({QStringLiteral("us"), QStringLiteral("jp")});
    EXPECT_EQ(names(menu), QStringList({"Auto", "us", "jp"}));

    QSignalSpy regions(&store, &LumoStore::selectedRegionChanged);
    choose(menu, QStringLiteral("jp"));
    EXPECT_EQ(store.selectedRegion(), QStringLiteral("jp"));
    EXPECT_EQ(menu.section()->header()->value(), QStringLiteral("jp"));

    choose(menu, QStringLiteral("Auto"));
    // "Auto" is a name in the menu only; the store holds an empty optional for it, not the text.
    EXPECT_EQ(store.selectedRegion(), std::nullopt);
    EXPECT_EQ(menu.section()->header()->value(), QStringLiteral("Auto"));
    // One signal for "jp" and one for "Auto": a choice must not write the store twice.
    EXPECT_EQ(regions.size(), 2);
}
