/*
 * Paints a one-line label on a translucent rounded fill; size, text drawing and shadow come from
 * StyledButton, and the colours are looked up at each paint, so a repaint is enough to follow a
 * scheme change.
 */
#include "views/style/SecondButton.h"

#include "views/style/Colors.h"
#include "views/style/Sizes.h"
#include "views/style/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace fw {

SecondButton::SecondButton(const QString& text, QWidget* parent)
    : StyledButton(text,
                   QMarginsF(Sizes::buttonHorizontalPadding, Sizes::buttonVerticalPadding,
                             Sizes::buttonHorizontalPadding, Sizes::buttonVerticalPadding),
                   0, parent)
{
    castShadow(Colors::shadow(), kShadowRadius, 0);
}

SecondButton::~SecondButton() = default;

void SecondButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = Theme::current();
    const QRectF shape = shapeRect();
    const qreal radius = cornerRadius(shape, Sizes::cornerRadius);
    QPainterPath clip;
    clip.addRoundedRect(shape, radius, radius);
    // Leaves the corners unpainted, so the shadow, made from the painted pixels, is rounded too.
    painter.setClipPath(clip);
    painter.fillRect(shape, Colors::secondButtonBackground(scheme));
    drawText(painter, shape, Colors::textColor(scheme));
}

} // namespace fw
