#pragma once

#include <QAbstractButton>
#include <QMarginsF>

namespace fw {

// What the three buttons of the style kit share: a one-line text centred in padding, painted by the
// subclass, a shadow cast by whatever the subclass paints, and a repaint when the scheme flips. None of
// them looks different when hovered, pressed, focused or disabled.
class StyledButton : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StyledButton)

public:
    ~StyledButton() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // `padding` lies around the text; `outset` around the padded shape, for paint that reaches beyond it
    // (a stroke centred on the outline).
    StyledButton(const QString& text, const QMarginsF& padding, qreal outset, QWidget* parent);

    // The padded shape within the widget.
    QRectF shapeRect() const;
    void drawText(QPainter& painter, const QRectF& rect, const QColor& color) const;
    // A blurred copy of the button's own paint in `color` (its opacity scales the paint's), `radius` px
    // wide, moved down by `dy`; Qt draws it around the widget, outside its rectangle too.
    void castShadow(const QColor& color, qreal radius, qreal dy);
    // `radius`, no more than half the shorter side of `rect`, as rounded rectangles allow.
    static qreal cornerRadius(const QRectF& rect, qreal radius);

    bool event(QEvent* event) override;

private:
    QMarginsF m_padding;
    qreal m_outset;
};

} // namespace fw
