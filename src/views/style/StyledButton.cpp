/*
 * Measures a button from its text and gives subclasses the helpers to paint it. sizeHint adds
 * padding and outset around the text, and shapeRect takes the outset off again, so the subclass
 * fills the padded shape and the outset stays free.
 */
#include "views/style/StyledButton.h"

#include "views/style/Theme.h"

#include <algorithm>
#include <cmath>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>

namespace fw {

StyledButton::StyledButton(const QString& text, const QMarginsF& padding, qreal outset, QWidget* parent)
    : QAbstractButton(parent)
    , m_padding(padding)
    , m_outset(outset)
{
    setText(text);
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
}

StyledButton::~StyledButton() = default;

QSize StyledButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const QSizeF content(metrics.horizontalAdvance(text()), metrics.height());
    // A text 50.5 by 19 with padding 16 and 9 and no outset gives 82.5 by 37, rounded up below to
    // 83 by 37.
    const QSizeF padded =
        content.grownBy(m_padding).grownBy(QMarginsF(m_outset, m_outset, m_outset, m_outset));
    return QSize(int(std::ceil(padded.width())), int(std::ceil(padded.height())));
}

QSize StyledButton::minimumSizeHint() const
{
    return sizeHint();
}

QRectF StyledButton::shapeRect() const
{
    return QRectF(rect()).adjusted(m_outset, m_outset, -m_outset, -m_outset);
}

void StyledButton::drawText(QPainter& painter, const QRectF& rect, const QColor& color) const
{
    painter.setPen(color);
    painter.setFont(font());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text());
}

void StyledButton::castShadow(const QColor& color, qreal radius, qreal dy)
{
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(color);
    shadow->setBlurRadius(radius);
    shadow->setOffset(0, dy);
    // The widget takes ownership and deletes an effect set earlier, so a second call replaces the
    // shadow.
    setGraphicsEffect(shadow);
}

qreal StyledButton::cornerRadius(const QRectF& rect, qreal radius)
{
    // With radius 20, a shape 100 by 37 gets 18.5, half its height.
    return std::min({radius, rect.width() / 2, rect.height() / 2});
}

bool StyledButton::event(QEvent* event)
{
    // A new text or font changes the size the layout must give.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    return QAbstractButton::event(event);
}

} // namespace fw
