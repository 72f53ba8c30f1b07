/*
 * Checks the fill and text colours of a settings button for combinations of scheme, enabled state
 * and pointer. The scheme travels from the store through the shared theme to the button, while the
 * other two inputs come from the widget's own state and events. One button serves the whole table,
 * so each case sets all three inputs again.
 */
#include "views/settings/ActionButtonFill.h"

#include "backend/LumoStore.h"
#include "views/style/Colors.h"
#include "views/style/PrimaryButton.h"
#include "views/style/Theme.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEnterEvent>

using namespace fw;

namespace {

// sendEvent delivers before it returns, so the colours can be read right after the call, wherever
// the real pointer is.
void hover(QWidget* widget, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
    }
}

} // namespace

TEST(ActionButtonFill, FollowsTheButtonsStateThePointerAndTheScheme)
{
    LumoStore store;
    Theme::shared().follow(store);
    QColor hoveredAccent = Colors::primary();
    hoveredAccent.setAlphaF(0.7f);

    struct Case
    {
        ColorScheme scheme;
        bool enabled;
        bool hovered;
        QColor fill;
        QColor text;
    };
    // Hovering darkens a disabled light button (0.95 to 0.9) but lightens a disabled dark one
    // (0.17 to 0.25).
    const Case cases[] = {
        {ColorScheme::light, true, false, Colors::primary(), Colors::white()},
        {ColorScheme::light, true, true, hoveredAccent, Colors::white()},
        {ColorScheme::light, false, false, QColor::fromRgbF(0.95f, 0.95f, 0.95f),
         Colors::textColor(ColorScheme::light)},
        {ColorScheme::light, false, true, QColor::fromRgbF(0.9f, 0.9f, 0.9f),
         Colors::textColor(ColorScheme::light)},
        {ColorScheme::dark, true, false, Colors::primary(), Colors::white()},
        {ColorScheme::dark, false, false, QColor::fromRgbF(0.17f, 0.17f, 0.18f),
         Colors::textColor(ColorScheme::dark)},
        {ColorScheme::dark, false, true, QColor::fromRgbF(0.25f, 0.25f, 0.26f),
         Colors::textColor(ColorScheme::dark)},
    };

    PrimaryButton button(QStringLiteral("Subscription"), Colors::primary());
    new ActionButtonFill(&button);
    button.show();
    for (const Case& c : cases) {
        store.setColorScheme(c.scheme);
        // Lets pending work from the scheme change finish before the button's state is set.
        QCoreApplication::processEvents();
        button.setEnabled(c.enabled);
        hover(&button, c.hovered);
        EXPECT_EQ(button.bgColor(), c.fill) << int(c.scheme) << c.enabled << c.hovered;
        EXPECT_EQ(button.textColor(), c.text) << int(c.scheme) << c.enabled << c.hovered;
        // The static function must agree with what the live button shows.
        EXPECT_EQ(ActionButtonFill::fill(c.enabled, c.hovered, c.scheme), c.fill);
    }
}
