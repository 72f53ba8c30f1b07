/*
 * Holds the palette as functions that build a QColor on each call, with no stored state. Fixed
 * colours come first; the functions that take a scheme choose between two values, often by calling
 * the fixed ones, so changing a fixed colour also changes the roles built on it. ColorPairs reads
 * the results to list what is drawn on what, so a new value here changes the contrasts measured
 * there.
 */
#include "views/style/Colors.h"

namespace fw {

namespace {

// Channels run from 0 to 255, and a value outside makes the QColor invalid; the opacity runs from
// 0 to 1.
QColor rgb255(int red, int green, int blue, qreal opacity = 1.0)
{
    QColor color(red, green, blue);
    color.setAlphaF(float(opacity));
    return color;
}

// All four values run from 0 to 1. Going through rgb255 instead would round 0.11 to 28 / 255,
// about 0.1098.
QColor rgbF(qreal red, qreal green, qreal blue, qreal opacity = 1.0)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(opacity));
}

} // namespace

QColor Colors::paleBackground()
{
    return rgb255(246, 249, 252);
}

QColor Colors::outlineGray()
{
    return rgb255(94, 94, 96);
}

QColor Colors::darkBackground()
{
    return rgbF(0.11, 0.11, 0.12);
}

QColor Colors::darkSecondaryBackground()
{
    return rgbF(0.17, 0.17, 0.18);
}

QColor Colors::lightBackground()
{
    return rgbF(0.98, 0.98, 0.98);
}

QColor Colors::secondaryTextColor()
{
    return rgb255(108, 125, 146);
}

QColor Colors::successText()
{
    return rgb255(5, 117, 84);
}

QColor Colors::successBackground()
{
    return rgb255(191, 244, 194);
}

QColor Colors::warningText()
{
    return rgb255(140, 98, 0);
}

QColor Colors::warningBackground()
{
    return rgb255(253, 238, 193);
}

QColor Colors::errorText()
{
    return rgb255(169, 62, 44);
}

QColor Colors::errorBackground()
{
    return rgb255(255, 224, 227);
}

QColor Colors::success()
{
    return rgb255(47, 179, 128);
}

QColor Colors::warning()
{
    return rgb255(226, 159, 80);
}

QColor Colors::error()
{
    return rgb255(224, 90, 84);
}

QColor Colors::navy()
{
    return rgb255(50, 51, 92);
}

QColor Colors::slate()
{
    return rgb255(83, 96, 126);
}

// The channels of primary() are written out again here and in primaryTranslucent(), so a new
// primary colour must be entered in all three.
QColor Colors::primaryTint()
{
    return rgb255(86, 93, 189, 0.08);
}

QColor Colors::primaryTranslucent()
{
    return rgb255(86, 93, 189, 0.3);
}

QColor Colors::white()
{
    return rgb255(255, 255, 255);
}

// The channels of navy() at a low opacity; they too are a copy to keep in step.
QColor Colors::shadow()
{
    return rgb255(50, 51, 92, 0.075);
}

QColor Colors::border()
{
    return rgb255(216, 218, 232);
}

QColor Colors::primary()
{
    return rgb255(86, 93, 189);
}

QColor Colors::pushedScreenBackground()
{
    return rgbF(0.95, 0.95, 0.97);
}

QColor Colors::link()
{
    return rgbF(0, 0.48, 1);
}

// With saturation 0 the hue has no effect, so this is red = green = blue = 0.499. The colour is
// stored as HSV, and QColor's == finds it unequal to the same grey built from RGB.
QColor Colors::midGray()
{
    return QColor::fromHsvF(1.0f, 0.0f, 0.499f, 1.0f);
}

QColor Colors::textColor(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgbF(1, 1, 1) : rgbF(0, 0, 0);
}

QColor Colors::secondButtonBackground(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgbF(0, 0, 0, 0.5) : rgbF(1, 1, 1, 0.3);
}

// In the light appearance this equals windowBackground(), so a surface filled with it needs an
// outline to be seen on the window.
QColor Colors::secondaryBackground(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? darkSecondaryBackground() : lightBackground();
}

QColor Colors::windowBackground(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? darkBackground() : lightBackground();
}

QColor Colors::pushedScreenVeil(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgbF(0, 0, 0, 0.9) : rgbF(1, 1, 1, 0.9);
}

// In the dark appearance a higher surface is lighter: the window 0.11, a secondary card 0.17, this
// card 0.2.
QColor Colors::cardBackground(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgbF(0.2, 0.2, 0.2) : white();
}

QColor Colors::inactiveFill(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? darkSecondaryBackground() : rgbF(0.95, 0.95, 0.95);
}

// Hovering darkens the light fill, 0.95 to 0.9, but lightens the dark one, 0.17 to 0.25, so it
// moves away from the window's colour in both.
QColor Colors::inactiveFillHovered(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgbF(0.25, 0.25, 0.26) : rgbF(0.9, 0.9, 0.9);
}

QColor Colors::accentBlue(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgb255(10, 132, 255) : rgb255(0, 122, 255);
}

QColor Colors::switchTrack(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgb255(90, 90, 94) : rgb255(209, 209, 214);
}

// Little room to spare: the light value reaches about 4.9:1 on the 0.98 window, and the dark one
// about 4.9:1 on the 0.2 plan card, so a slightly fainter grey can fall below 4.5:1.
QColor Colors::secondaryLabel(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgb255(161, 161, 166) : rgb255(110, 110, 115);
}

QColor Colors::destructiveText(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgb255(255, 138, 132) : errorText();
}

// The dark appearance takes the brighter warning(), the light one the deep warningText();
// successLabel() chooses in the same way.
QColor Colors::noticeText(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? warning() : warningText();
}

QColor Colors::successLabel(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? success() : successText();
}

QColor Colors::linkText(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgb255(64, 156, 255) : rgb255(0, 102, 204);
}

QColor Colors::badgeText(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgb255(180, 184, 248) : primary();
}

// Translucent in the light appearance and opaque in the dark, so the colour seen depends on the
// card beneath only in the light one.
QColor Colors::badgeFill(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgb255(60, 61, 76) : primaryTint();
}

QColor Colors::fieldFill(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? darkSecondaryBackground() : white();
}

// Both values stand at about 3.8:1 against their window.
QColor Colors::fieldEdge(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? rgb255(118, 118, 123) : rgb255(128, 128, 133);
}

} // namespace fw
