#pragma once

#include "models/ColorScheme.h"

#include <QColor>

namespace fw {

// The style kit's palette. Every colour is a fixed sRGB value (QColor keeps 16 bits a channel, so the
// decimal greys stay exactly what is written here, not rounded to 1/255 steps). Where a view needs a
// different colour in the dark appearance it asks Theme for the scheme and picks one of two constants,
// or calls one of the three scheme functions at the end, which do the same.
//
//     painter.fillRect(rect(), Theme::current() == ColorScheme::dark ? Colors::darkBackground()
//                                                                    : Colors::lightBackground());
class Colors final
{
public:
    Colors() = delete;

    static QColor paleBackground();          // #F6F9FC
    static QColor outlineGray();             // #5E5E60
    static QColor darkBackground();          // 0.11, 0.11, 0.12: window background, dark appearance
    static QColor darkSecondaryBackground(); // 0.17, 0.17, 0.18
    static QColor lightBackground();         // 0.98, 0.98, 0.98: window background, light appearance
    static QColor secondaryTextColor();      // #6C7D92
    static QColor successText();             // #057554
    static QColor successBackground();       // #BFF4C2
    static QColor warningText();             // #8C6200
    static QColor warningBackground();       // #FDEEC1
    static QColor errorText();               // #A93E2C
    static QColor errorBackground();         // #FFE0E3
    static QColor success();                 // #2FB380
    static QColor warning();                 // #E29F50
    static QColor error();                   // #E05A54
    static QColor navy();                    // #32335C
    static QColor slate();                   // #53607E
    static QColor primaryTint();             // #565DBD at 0.08
    static QColor primaryTranslucent();      // #565DBD at 0.3
    static QColor white();                   // #FFFFFF
    static QColor shadow();                  // #32335C at 0.075
    static QColor border();                  // #D8DAE8
    static QColor primary();                 // #565DBD
    static QColor pushedScreenBackground();  // 0.95, 0.95, 0.97: behind a pushed account screen, both schemes
    static QColor link();                    // 0, 0.48, 1: a text link

    // The mid grey: `Paragraph` text in the light appearance
    // and the plain words of a ResponsiveText in both.
    static QColor midGray();

    // White in the dark appearance, black otherwise: headings, bold paragraphs, the second button, the
    // tappable words of a ResponsiveText.
    static QColor textColor(ColorScheme scheme);
    // Translucent black in the dark appearance, translucent white otherwise.
    static QColor secondButtonBackground(ColorScheme scheme);
    // darkSecondaryBackground() in the dark appearance, lightBackground() otherwise.
    static QColor secondaryBackground(ColorScheme scheme);
    // darkBackground() in the dark appearance, lightBackground() otherwise: what a page or sheet lies on.
    static QColor windowBackground(ColorScheme scheme);
    // The veil a pushed account screen lays over pushedScreenBackground(): white at 0.9 in the light
    // appearance, black at 0.9 in the dark.
    static QColor pushedScreenVeil(ColorScheme scheme);
    // A card lifted off the window: white 0.2 in the dark appearance, white otherwise.
    static QColor cardBackground(ColorScheme scheme);
    // A call to action that cannot be pressed now: 0.17, 0.17, 0.18 in the dark appearance, 0.95 otherwise;
    // under the pointer 0.25, 0.25, 0.26 and 0.9.
    static QColor inactiveFill(ColorScheme scheme);
    static QColor inactiveFillHovered(ColorScheme scheme);
    // The desktop's accent blue: a switch that is on, the menus' mode and busy marks.
    static QColor accentBlue(ColorScheme scheme);
    // The track of a switch that is off.
    static QColor switchTrack(ColorScheme scheme);

    // Text in a role, each of which reads at 4.5:1 at least on every surface the views put it on, in both
    // appearances (ColorPairs lists the pairs, a test measures them):
    // grey text beside the main text: captions, group headers, hints, prompts, a price's currency;
    static QColor secondaryLabel(ColorScheme scheme);
    // what cannot be undone, and what went wrong;
    static QColor destructiveText(ColorScheme scheme);
    // a note that asks for care;
    static QColor noticeText(ColorScheme scheme);
    // what went well;
    static QColor successLabel(ColorScheme scheme);
    // a text that works as a link;
    static QColor linkText(ColorScheme scheme);
    // a plan's badge, on its own fill.
    static QColor badgeText(ColorScheme scheme);
    static QColor badgeFill(ColorScheme scheme);

    // An input's fill, and its edge, which stands out from the window at 3:1 at least.
    static QColor fieldFill(ColorScheme scheme);
    static QColor fieldEdge(ColorScheme scheme);
};

} // namespace fw
