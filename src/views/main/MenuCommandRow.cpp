/*
 * Paints a button as a menu row: the title at the leading edge, then an optional grey text and an
 * optional symbol at the trailing edge. The clicking comes from QAbstractButton; the row adds the
 * size and the look. sizeHint adds up the same paddings, spacings and widths that paintEvent hands
 * out, so a change to one has to be made in the other.
 */
#include "views/main/MenuCommandRow.h"

#include "views/main/MenuStyle.h"
#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/Theme.h"

#include <QPainter>
#include <QStyle>

namespace fw {

MenuCommandRow::MenuCommandRow(QWidget* parent)
    : QAbstractButton(parent)
{
    // Makes Qt repaint the row when the pointer enters or leaves it; paintEvent relies on that for
    // its highlight.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

MenuCommandRow::~MenuCommandRow() = default;

void MenuCommandRow::setTrailingText(const QString& text)
{
    if (text == m_trailingText)
        return;
    m_trailingText = text;
    // The text is part of sizeHint, so the layout has to ask again. QAbstractButton does the same
    // for the title in setText.
    updateGeometry();
    update();
}

void MenuCommandRow::setTrailingSymbol(const QString& symbol)
{
    m_trailingSymbol = symbol;
    updateGeometry();
    update();
}

// Includes the gap before the symbol, so a row without one reserves nothing.
int MenuCommandRow::symbolWidth() const
{
    return m_trailingSymbol.isEmpty() ? 0 : MenuStyle::rowSpacing + MenuStyle::rowImageSize;
}

QSize MenuCommandRow::sizeHint() const
{
    int width = 2 * MenuStyle::horizontalPadding + MenuStyle::textWidth(font(), text()) + symbolWidth();
    if (!m_trailingText.isEmpty())
        width += MenuStyle::rowSpacing + MenuStyle::textWidth(font(), m_trailingText);
    return QSize(width, MenuStyle::rowHeight);
}

// Lets a layout squeeze the row down to its paddings; the texts are then elided instead of
// widening the menu.
QSize MenuCommandRow::minimumSizeHint() const
{
    return QSize(2 * MenuStyle::horizontalPadding, MenuStyle::rowHeight);
}

void MenuCommandRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ColorScheme scheme = Theme::current();
    if (underMouse() || isDown())
        MenuStyle::paintHighlight(painter, rect(), scheme);

    // Laid out left to right, then mirrored for right-to-left languages.
    const Qt::LayoutDirection direction = layoutDirection();
    QRect content = rect().adjusted(MenuStyle::horizontalPadding, 0, -MenuStyle::horizontalPadding, 0);
    if (!m_trailingSymbol.isEmpty()) {
        const QRect symbol(content.right() - MenuStyle::rowImageSize + 1,
                           content.center().y() - MenuStyle::rowImageSize / 2, MenuStyle::rowImageSize,
                           MenuStyle::rowImageSize);
        Icons::icon(m_trailingSymbol, MenuStyle::gray())
            .paint(&painter, QStyle::visualRect(direction, rect(), symbol));
        // Takes the symbol and its gap away from both texts. With content from 10 to 189, a symbol
        // of 16 covers 174 to 189, and a spacing of 6 ends the content at 167.
        content.setRight(symbol.left() - MenuStyle::rowSpacing - 1);
    }

    const QFontMetrics metrics = fontMetrics();
    // The title is served first and the trailing text gets the rest: of a content 180 wide, a
    // title of 120 and a spacing of 6 leave it 54. The title itself is elided only when it is
    // wider than the whole content.
    const int titleWidth = std::min(MenuStyle::textWidth(font(), text()), content.width());
    if (!m_trailingText.isEmpty()) {
        const QRect trailing = content.adjusted(titleWidth + MenuStyle::rowSpacing, 0, 0, 0);
        painter.setPen(MenuStyle::gray());
        // The rectangle and the alignment are mirrored separately; with only one of them,
        // right-to-left text would sit at the wrong end of its place.
        painter.drawText(QStyle::visualRect(direction, rect(), trailing),
                         int(QStyle::visualAlignment(direction, Qt::AlignRight | Qt::AlignVCenter)),
                         metrics.elidedText(m_trailingText, Qt::ElideRight, trailing.width()));
    }
    const QRect title(content.left(), content.top(), titleWidth, content.height());
    painter.setPen(Colors::textColor(scheme));
    painter.drawText(QStyle::visualRect(direction, rect(), title),
                     int(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter)),
                     metrics.elidedText(text(), Qt::ElideRight, title.width()));
}

} // namespace fw
