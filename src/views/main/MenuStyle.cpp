/*
 * Supplies the colours, fonts, text measure and row highlight that menu controls share, as static
 * functions without state. Colours that differ by scheme go through one helper or come from the
 * common palette.
 */
#include "views/main/MenuStyle.h"

#include "views/style/Colors.h"

#include <cmath>
#include <QFontMetricsF>
#include <QPainter>

namespace fw {

namespace {

QColor pick(ColorScheme scheme, QRgb dark, QRgb light)
{
    // The values are 0xAARRGGBB, and fromRgba() keeps the alpha that the QColor(QRgb) constructor
    // would drop; highlight() and separator() depend on it.
    return QColor::fromRgba(scheme == ColorScheme::dark ? dark : light);
}

} // namespace

QColor MenuStyle::blue(ColorScheme scheme)
{
    return Colors::accentBlue(scheme);
}

QColor MenuStyle::orange(ColorScheme scheme)
{
    return pick(scheme, 0xFFFF9F0A, 0xFFFF9500);
}

QColor MenuStyle::yellow(ColorScheme scheme)
{
    return pick(scheme, 0xFFFFD60A, 0xFFFFCC00);
}

QColor MenuStyle::green(ColorScheme scheme)
{
    return pick(scheme, 0xFF30D158, 0xFF34C759);
}

QColor MenuStyle::gray()
{
    return QColor::fromRgba(0xFF8E8E93);
}

QColor MenuStyle::control(ColorScheme scheme)
{
    return pick(scheme, 0xFF4A4A4E, 0xFFE3E3E6);
}

QColor MenuStyle::background(ColorScheme scheme)
{
    return Colors::secondaryBackground(scheme);
}

QColor MenuStyle::highlight(ColorScheme scheme)
{
    // Translucent, so the background shows through: white at 31/255, about 12 %, on dark, and
    // black at 20/255, about 8 %, on light.
    return pick(scheme, 0x1FFFFFFF, 0x14000000);
}

QColor MenuStyle::separator(ColorScheme scheme)
{
    return pick(scheme, 0x24FFFFFF, 0x1F000000);
}

QColor MenuStyle::scrim()
{
    return QColor::fromRgbF(0, 0, 0, 0.8f);
}

QColor MenuStyle::cardShadow()
{
    return QColor::fromRgbF(0, 0, 0, 0.33f);
}

QFont MenuStyle::rowFont(QFont base)
{
    base.setPixelSize(rowFontSize);
    return base;
}

QFont MenuStyle::boldFont(QFont base)
{
    base.setWeight(QFont::Bold);
    return base;
}

int MenuStyle::textWidth(const QFont& font, const QString& text)
{
    // The advance is fractional: 41.2 becomes 42 + 1 = 43. The added pixel leaves room even when
    // the advance is already whole.
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}

void MenuStyle::paintHighlight(QPainter& painter, const QRect& row, ColorScheme scheme)
{
    // Restoring at the end gives the caller back its pen and brush; without it, text drawn next
    // would have no pen.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlight(scheme));
    painter.drawRoundedRect(QRectF(row.adjusted(highlightInset, 0, -highlightInset, 0)), highlightRadius,
                            highlightRadius);
    painter.restore();
}

} // namespace fw
