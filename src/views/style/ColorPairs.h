#pragma once

#include "models/ColorScheme.h"

#include <QColor>
#include <QList>

namespace fw {

// Every pair of the kit's colours that the views put together, in the scheme given: a text on the surface
// it is drawn on, or an input's edge on the window around it. Each pair is built from the same Colors
// functions (and Theme palette) the views call, so measuring these pairs measures what users see; a test
// holds each to the contrast that WCAG 2.1 AA asks (4.5:1 for text, 3:1 for an input's edge).
struct ColorPair
{
    enum class Kind
    {
        text,
        edge,
    };

    const char* what;
    Kind kind;
    QColor foreground;
    // Opaque: a translucent surface is given as it shows over what lies beneath it.
    QColor background;
};

class ColorPairs final
{
public:
    ColorPairs() = delete;

    static QList<ColorPair> of(ColorScheme scheme);
    // `top` laid over `bottom` (which is opaque), as it shows on screen.
    static QColor over(const QColor& top, const QColor& bottom);
};

} // namespace fw
