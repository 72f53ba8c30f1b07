/*
 * Paints a one-pixel separator inset from both sides, in a widget whose fixed height supplies the
 * margins.
 */
#include "views/main/MenuDivider.h"

#include "views/main/MenuStyle.h"
#include "views/style/Theme.h"

#include <QPainter>

namespace fw {

MenuDivider::MenuDivider(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

MenuDivider::~MenuDivider() = default;

QSize MenuDivider::sizeHint() const
{
    // With a margin of 4 the height is 9, and paintEvent() puts the line at 9 / 2 = 4, leaving 4
    // pixels above and below.
    return QSize(0, 2 * MenuStyle::dividerMargin + 1);
}

void MenuDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int y = height() / 2;
    painter.fillRect(QRect(MenuStyle::horizontalPadding, y, width() - 2 * MenuStyle::horizontalPadding, 1),
                     MenuStyle::separator(Theme::current()));
}

} // namespace fw
