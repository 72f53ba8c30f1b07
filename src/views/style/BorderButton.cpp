/*
 * Paints a text button as an outline with no fill: the constructor hands StyledButton the padding,
 * half a stroke of extra room and the shadow, and paintEvent draws the text, then the outline, on
 * the rectangle that shapeRect() gives.
 */
#include "views/style/BorderButton.h"

#include "views/style/Colors.h"
#include "views/style/Sizes.h"
#include "views/style/Theme.h"

#include <QPainter>

namespace fw {

BorderButton::BorderButton(const QString& text, QWidget* parent)
    : StyledButton(text,
                   QMarginsF(Sizes::buttonHorizontalPadding, Sizes::buttonVerticalPadding,
                             Sizes::buttonHorizontalPadding, Sizes::buttonVerticalPadding),
                   kStrokeWidth / 2, parent)
{
    castShadow(Colors::shadow(), kShadowRadius, kShadowOffset);
}

BorderButton::~BorderButton() = default;

QColor BorderButton::textColor()
{
    return Colors::navy();
}

void BorderButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = shapeRect();
    drawText(painter, shape, textColor());
    // The pen straddles the edge of the shape: of its 2 units, 1 falls outside, in the room the
    // constructor asked for with kStrokeWidth / 2.
    QPen stroke(Colors::border(), kStrokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    stroke.setMiterLimit(10);
    painter.setPen(stroke);
    painter.setBrush(Qt::NoBrush);
    const qreal radius = cornerRadius(shape, Sizes::cornerRadius);
    painter.drawRoundedRect(shape, radius, radius);
}

} // namespace fw
