/*
 * Draws a fixed-size icon button whose faint circle shows while it is hovered or focused. The
 * enter and leave handlers flip a flag and ask for a repaint; paintEvent reads that flag together
 * with the focus.
 */
#include "views/style/SheetCloseButton.h"

#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QPainter>

namespace fw {

namespace {

constexpr qreal kHoverOpacity = 0.2;
// The symbol within the square.
constexpr int kSymbolSize = 14;

} // namespace

SheetCloseButton::SheetCloseButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("closeButton"));
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab and not by a click, so the circle does not linger after a click once the
    // pointer has left.
    setFocusPolicy(Qt::TabFocus);
    retranslate();
}

SheetCloseButton::~SheetCloseButton() = default;

QSize SheetCloseButton::sizeHint() const
{
    return QSize(kSize, kSize);
}

void SheetCloseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_isHovering || hasFocus()) {
        QColor circle = Colors::midGray();
        circle.setAlphaF(float(kHoverOpacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(circle);
        painter.drawEllipse(QRectF(rect()));
    }
    // In the 28 pixel square the 14 pixel symbol spans 7 to 20, leaving 7 on each side.
    QRect symbol(0, 0, kSymbolSize, kSymbolSize);
    symbol.moveCenter(rect().center());
    Icons::icon(QStringLiteral("xmark"), Colors::midGray()).paint(&painter, symbol);
}

void SheetCloseButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_isHovering = true;
    update();
}

void SheetCloseButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_isHovering = false;
    update();
}

void SheetCloseButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SheetCloseButton::retranslate()
{
    // The button has no text, so assistive tools need this name.
    setAccessibleName(fw::tr("Close"));
}

} // namespace fw
