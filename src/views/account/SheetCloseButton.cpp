/*
 * Paints a close symbol, with a circle behind it while the pointer is inside. The hover state is
 * not stored: painting asks underMouse(), and the enter and leave handlers only request the
 * repaint.
 */
#include "views/account/SheetCloseButton.h"

#include "views/style/Colors.h"
#include "views/style/Icons.h"

#include <QPainter>

namespace fw {

SheetCloseButton::SheetCloseButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFixedSize(kSize, kSize);
    // Neither a click nor the Tab key moves the keyboard focus here, so an input keeps it.
    setFocusPolicy(Qt::NoFocus);
}

SheetCloseButton::~SheetCloseButton() = default;

void SheetCloseButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void SheetCloseButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void SheetCloseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
        QColor circle = Colors::midGray();
        circle.setAlphaF(kHoverOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(circle);
        painter.drawEllipse(rect());
    }
    // Centres the symbol: (28 - 14) / 2 leaves 7 px on each side.
    const QRect symbol((kSize - kSymbolSize) / 2, (kSize - kSymbolSize) / 2, kSymbolSize, kSymbolSize);
    painter.drawPixmap(
        symbol,
        Icons::icon(QStringLiteral("xmark"), Colors::midGray()).pixmap(symbol.size(), devicePixelRatioF()));
}

} // namespace fw
