#pragma once

#include "models/ColorScheme.h"

#include <QColor>
#include <QFont>

class QWidget;

namespace fw {

// The text styles: a font and a foreground colour that a view puts on any widget (a QLabel usually,
// but also a container, whose children inherit both):
//
//     auto* title = new QLabel(this);
//     TextStyle::apply(title, TextStyle::H3);
//
// The headings and BoldParagraph set a bold face of the application's family at a pixel size; Paragraph
// and SecondaryText leave the font as the widget inherits it. The colour follows the scheme: apply()
// keeps it current when Theme's scheme changes.
class TextStyle final
{
public:
    enum Kind
    {
        H1,            // 48 px bold; white on dark, black otherwise
        H2,            // 40 px bold
        H3,            // 32 px bold
        H4,            // 19 px bold
        BoldParagraph, // 16 px bold
        Paragraph,     // inherited font; 0.98 grey on dark, mid grey otherwise
        SecondaryText, // inherited font; Colors::secondaryTextColor() in both
        // Inherited font; Colors::secondaryLabel(): the grey of the views' captions, headers and hints,
        // which reads on their surfaces in both schemes.
        SecondaryLabel,
    };

    TextStyle() = delete;

    // Only the members the style sets (pixel size and weight, or nothing): the widget keeps the rest
    // from its parent.
    static QFont font(Kind kind);
    static QColor foreground(Kind kind, ColorScheme scheme);

    static void apply(QWidget* widget, Kind kind);
};

} // namespace fw
