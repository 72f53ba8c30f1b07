/*
 * Builds the list of foreground and background pairs for one scheme. It first works out the
 * surfaces, blending translucent ones with over() because a contrast can only be measured against
 * an opaque colour, then the recurring text colours, and joins them in one table. A colour changed
 * in Colors reaches the table by itself, but a new combination in a view has to be added here by
 * hand.
 */
#include "views/style/ColorPairs.h"

#include "views/style/BorderButton.h"
#include "views/style/Colors.h"
#include "views/style/Theme.h"

namespace fw {

namespace {

// For the account screen's button, whose fill is the scheme's own text colour and whose title is
// therefore the other scheme's.
ColorScheme opposite(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? ColorScheme::light : ColorScheme::dark;
}

} // namespace

QColor ColorPairs::over(const QColor& top, const QColor& bottom)
{
    // Each channel is top × alpha + bottom × (1 - alpha): black at 0.9 over 0.95 gives 0 + 0.95 ×
    // 0.1 = 0.095. The alpha of `bottom` is ignored and the result is opaque, so an opaque `top`
    // comes back as it is.
    const float alpha = top.alphaF();
    const auto mix = [alpha](float a, float b) { return a * alpha + b * (1 - alpha); };
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()),
                            mix(top.blueF(), bottom.blueF()));
}

QList<ColorPair> ColorPairs::of(ColorScheme scheme)
{
    using Kind = ColorPair::Kind;
    // The raised card's colour repeats the choice made in Card::paintEvent; the two must change
    // together or the pairs no longer describe the card.
    const QColor window = Colors::windowBackground(scheme);
    // A card of the settings pages (raised), of the account page (secondary), the sidebar, a plan card.
    const QColor raisedCard =
        scheme == ColorScheme::light ? Colors::white() : Colors::secondaryBackground(scheme);
    const QColor secondary = Colors::secondaryBackground(scheme);
    const QColor planCard = Colors::cardBackground(scheme);
    // In the light scheme the white veil turns 0.95 into 0.9 + 0.095 = 0.995, nearly white; the
    // dark scheme ends near black.
    const QColor pushedScreen = over(Colors::pushedScreenVeil(scheme), Colors::pushedScreenBackground());
    const QColor field = Colors::fieldFill(scheme);
    const QColor button = Theme::palette(scheme).color(QPalette::Active, QPalette::Button);
    const QColor text = Colors::textColor(scheme);
    const QColor grey = Colors::secondaryLabel(scheme);
    const QColor red = Colors::destructiveText(scheme);

    // Some entries share values, since in the light scheme the window and the secondary card are
    // the same grey; each keeps its own name, so they stay measured apart if one surface changes.
    // The badge's fill needs over() for the light scheme, where it is a tint at 0.08; the dark
    // fill is opaque and passes through unchanged.
    return {
        {"text on the window", Kind::text, text, window},
        {"text on a raised card", Kind::text, text, raisedCard},
        {"text on a secondary card and the sidebar", Kind::text, text, secondary},
        {"text on a plan card", Kind::text, text, planCard},
        {"text on a pushed account screen", Kind::text, text, pushedScreen},
        {"grey text on the window", Kind::text, grey, window},
        {"grey text on a raised card", Kind::text, grey, raisedCard},
        {"grey text on a secondary card and the sidebar", Kind::text, grey, secondary},
        {"grey text on a plan card", Kind::text, grey, planCard},
        {"grey text on a pushed account screen", Kind::text, grey, pushedScreen},
        {"a destructive row on its card", Kind::text, red, secondary},
        {"an error line on the window", Kind::text, red, window},
        {"a destructive button's title", Kind::text, red, button},
        {"a note on the window", Kind::text, Colors::noticeText(scheme), window},
        {"a success line on the window", Kind::text, Colors::successLabel(scheme), window},
        {"a link on the window", Kind::text, Colors::linkText(scheme), window},
        {"a link on a pushed account screen", Kind::text, Colors::linkText(scheme), pushedScreen},
        {"a plan's badge", Kind::text, Colors::badgeText(scheme), over(Colors::badgeFill(scheme), planCard)},
        {"typed text in an input", Kind::text, text, field},
        {"an input's prompt", Kind::text, grey, field},
        {"the marked row of the sidebar", Kind::text, Colors::white(), Colors::primary()},
        {"a primary button's title", Kind::text, Colors::white(), Colors::primary()},
        {"an account screen's button", Kind::text, Colors::textColor(opposite(scheme)), text},
        {"an account screen's button while busy", Kind::text, Colors::textColor(opposite(scheme)), grey},
        // Made for light surfaces in either scheme.
        {"a border button", Kind::text, BorderButton::textColor(), Colors::lightBackground()},
        {"an input's edge on the window", Kind::edge, Colors::fieldEdge(scheme), window},
        {"an input's edge on a pushed account screen", Kind::edge, Colors::fieldEdge(scheme), pushedScreen},
    };
}

} // namespace fw
