/*
 * Checks how a theme settles on light or dark from the store's choice, the desktop's preference
 * and the application palette, and how it dresses the application in the result. Each test makes a
 * theme of its own on a desktop double whose answer it controls. The application palette is shared
 * by the whole process, so it is saved at the start of a test that changes it and is back in place
 * at the end.
 */
#include "views/style/Theme.h"

#include "backend/LumoStore.h"
#include "support/doubles/FixedDesktopAppearance.h"
#include "views/style/Colors.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QSignalSpy>

using namespace fw;

namespace {

using Preference = DesktopAppearance::Preference;

// Changes nothing but the window colour, so the cases differ in that colour alone.
QPalette paletteWithWindow(const QColor& window)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, window);
    return palette;
}

} // namespace

TEST(Theme, ChoosesTheUsersSchemeThenTheDesktopsThenThePalettes)
{
    struct Case
    {
        // Empty when the user has made no choice, which passes the question on to the desktop.
        std::optional<ColorScheme> chosen;
        Preference desktop;
        QColor window;
        ColorScheme expected;
    };
    const QColor lightWindow(239, 239, 239);
    const QColor darkWindow(40, 40, 44);
    // The first two cases set the user's choice against the desktop and the palette, the next two
    // set the desktop against the palette, and in the last two only the palette has an answer.
    const Case cases[] = {
        {ColorScheme::dark, Preference::light, lightWindow, ColorScheme::dark},
        {ColorScheme::light, Preference::dark, darkWindow, ColorScheme::light},
        {std::nullopt, Preference::dark, lightWindow, ColorScheme::dark},
        {std::nullopt, Preference::light, darkWindow, ColorScheme::light},
        {std::nullopt, Preference::none, darkWindow, ColorScheme::dark},
        {std::nullopt, Preference::none, lightWindow, ColorScheme::light},
    };
    const QPalette original = QApplication::palette();
    for (const Case& c : cases) {
        QApplication::setPalette(paletteWithWindow(c.window));
        {
            // The inner scope ends the theme before the original palette is set again, since a
            // living theme can change the palette itself.
            LumoStore store;
            store.setColorScheme(c.chosen);
            FixedDesktopAppearance desktop(c.desktop);
            Theme theme(desktop);
            theme.follow(store);
            EXPECT_EQ(theme.scheme(), c.expected) << int(c.chosen.value_or(ColorScheme(-1))) << " "
                                                  << int(c.desktop) << " " << c.window.name().toStdString();
        }
        QApplication::setPalette(original);
    }
}

TEST(Theme, FollowsChangesOfTheStoreAndTheDesktop)
{
    FixedDesktopAppearance desktop(Preference::none);
    Theme theme(desktop);
    // The changes counted below start from light, so any other start would make the count
    // meaningless.
    ASSERT_EQ(theme.scheme(), ColorScheme::light);
    QSignalSpy changes(&theme, &Theme::schemeChanged);

    desktop.setPreference(Preference::dark);
    EXPECT_EQ(theme.scheme(), ColorScheme::dark);

    // On the heap, so that it can be destroyed while the theme still follows it.
    auto store = std::make_unique<LumoStore>();
    theme.follow(*store);
    store->setCurrentColor(QStringLiteral("Light"));
    EXPECT_EQ(theme.scheme(), ColorScheme::light);
    // "System" hands the choice back to the desktop.
    store->setCurrentColor(QStringLiteral("System"));
    EXPECT_EQ(theme.scheme(), ColorScheme::dark);
    store->setColorScheme(ColorScheme::light);
    // A store that goes away leaves the desktop's answer.
    store.reset();
    EXPECT_EQ(theme.scheme(), ColorScheme::dark);

    // Dark from the desktop, light from "Light", dark from "System", light from the store and dark
    // once the store is gone make five. Following a store without a choice adds none.
    ASSERT_EQ(changes.size(), 5);
    EXPECT_EQ(changes.at(0).at(0).value<ColorScheme>(), ColorScheme::dark);
    EXPECT_EQ(changes.at(4).at(0).value<ColorScheme>(), ColorScheme::dark);
}

TEST(Theme, DressesTheApplicationInTheSchemeAndGivesItsPaletteBack)
{
    const QPalette desktopPalette = QApplication::palette();
    ASSERT_EQ(Theme::schemeOf(desktopPalette), ColorScheme::light);
    FixedDesktopAppearance desktop(Preference::none);
    {
        Theme theme(desktop);
        // A desktop palette that already fits the scheme is left as it is.
        EXPECT_EQ(QApplication::palette(), desktopPalette);

        desktop.setPreference(Preference::dark);
        EXPECT_EQ(Theme::schemeOf(QApplication::palette()), ColorScheme::dark);
        EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), Colors::white());

        // The desktop's own palette comes back as soon as it fits again.
        desktop.setPreference(Preference::light);
        EXPECT_EQ(QApplication::palette(), desktopPalette);
        // Left dark on purpose, so that the theme still has a palette to give back when it is
        // destroyed.
        desktop.setPreference(Preference::dark);
    }
    EXPECT_EQ(QApplication::palette(), desktopPalette);
}
