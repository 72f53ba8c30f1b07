#pragma once

#include "models/ColorScheme.h"

#include <QColor>
#include <QFont>

class QPainter;
class QRect;

namespace fw {

// The look of the menu controls that the menu-bar window and its selection menus are built of: the
// measures of the window and its rows, and the desktop's system colours these controls use beside the
// style kit's palette (Colors). One place, so the controls agree with each other. Measures are
// device-independent pixels.
class MenuStyle final
{
public:
    MenuStyle() = delete;

    // The window.
    static constexpr int minimumWidth = 270;      // also the header row's minimum width
    static constexpr int headerHeight = 22;       // the "VPN" row, whatever the switch says
    static constexpr int horizontalPadding = 14;  // content inset from the window's edges
    static constexpr int verticalPadding = 6;     // above the first and below the last row
    static constexpr int dividerMargin = 4;       // above and below a divider
    static constexpr int nodeListMaxHeight = 450; // the node list scrolls beyond this

    // Rows.
    static constexpr int rowHeight = 24;
    static constexpr int rowFontSize = 12;       // node and preference rows
    static constexpr int rowImagePadding = 7;    // around a row's check image
    static constexpr int rowImageSize = 14;      // the check image itself
    static constexpr int rowSpacing = 6;         // between the parts of a row
    static constexpr int highlightRadius = 5;    // the hovered row's highlight
    static constexpr int highlightInset = 4;     // the highlight's distance from the window's edges
    static constexpr int dotSize = 9;            // a node's delay dot
    static constexpr int dotTrailingPadding = 5; // after the delay dot
    static constexpr int chevronSize = 10;       // a section header's open / closed mark
    static constexpr int headerIconSize = 14;    // a symbol before a section header's title
    static constexpr int preferenceHeaderInset = 8;

    // The mode row.
    static constexpr int modeRowHeight = 80;
    static constexpr int toggleDiameter = 38; // the larger of the round toggles' two sizes
    static constexpr int toggleSymbolSize = 18;
    static constexpr int toggleCaptionGap = 4;

    // The connect switch.
    static constexpr int switchSpinnerSize = 16; // the progress indicator at half size
    static constexpr int switchSpinnerGap = 10;  // after the progress indicator

    // The loading view.
    static constexpr int loadingSpacing = 16;
    static constexpr int loadingHorizontalPadding = 16;
    static constexpr int loadingVerticalPadding = 24;
    static constexpr int loadingCornerRadius = 16;
    static constexpr int loadingShadowRadius = 10;
    static constexpr int loadingSpinnerSize = 45; // the progress indicator at 1.4 times its size
    static constexpr int loadingMargin = 16;      // around the card

    // The desktop's system colours, in the variant of `scheme`.
    static QColor blue(ColorScheme scheme);
    static QColor orange(ColorScheme scheme);
    static QColor yellow(ColorScheme scheme);
    static QColor green(ColorScheme scheme);
    static QColor gray();
    // An off round toggle's face.
    static QColor control(ColorScheme scheme);
    // The window's background, a hovered row's highlight, a divider's line.
    static QColor background(ColorScheme scheme);
    static QColor highlight(ColorScheme scheme);
    static QColor separator(ColorScheme scheme);
    // What the loading view lays over the content behind it, and its card's shadow.
    static QColor scrim();
    static QColor cardShadow();

    // `base` at the node and preference rows' size.
    static QFont rowFont(QFont base);
    // `base` in the weight of section headers and bold titles.
    static QFont boldFont(QFont base);
    // The width `text` needs in `font`, rounded up so that eliding to it never cuts the text.
    static int textWidth(const QFont& font, const QString& text);
    // The rounded highlight of a hovered or pressed row spanning `row`.
    static void paintHighlight(QPainter& painter, const QRect& row, ColorScheme scheme);
};

} // namespace fw
