/*
 * Draws a title and a symbol as one wide button, with no child widgets. The size hints and
 * paintEvent() use the same paddings and the same font height, so a change to one has to be
 * carried over to the other. retranslate() sets the button's text, which is what gets measured,
 * painted and read out by assistive tools.
 */
#include "views/settings/CardRow.h"

#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace fw {

namespace {

constexpr int kVerticalPadding = 12;
constexpr int kHorizontalPadding = 16;
constexpr int kSpacing = 8;

} // namespace

CardRow::CardRow(const char* titleKey, QString symbol, QWidget* parent)
    : QAbstractButton(parent)
    , m_titleKey(titleKey)
    , m_symbol(std::move(symbol))
{
    setCursor(Qt::PointingHandCursor);
    // The row takes the focus from the Tab key only, so a click leaves no focus frame behind.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
    retranslate();
}

CardRow::~CardRow() = default;

QSize CardRow::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // The symbol is a square as high as the font, which is why the font's height counts towards
    // the width.
    return QSize(kHorizontalPadding * 2 + metrics.horizontalAdvance(text()) + kSpacing + metrics.height(),
                 kVerticalPadding * 2 + metrics.height());
}

// Leaves the title's width out: the row may become narrower than its title, and paintEvent() then
// shortens the text with an ellipsis.
QSize CardRow::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return QSize(kHorizontalPadding * 2 + kSpacing + metrics.height(),
                 kVerticalPadding * 2 + metrics.height());
}

QRect CardRow::contentRect() const
{
    return rect().adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
}

void CardRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect content = contentRect();
    const int symbolSize = fontMetrics().height();
    // Laid out left to right, then mirrored for right-to-left.
    const QRect symbol(content.right() + 1 - symbolSize, content.center().y() - symbolSize / 2 + 1,
                       symbolSize, symbolSize);
    // In a row 300 wide with a font 16 high, the content starts at 16 and is 268 wide, the symbol
    // starts at 268 and the title gets 268 - 16 - 8 = 244, ending 8 pixels before the symbol.
    const QRect title(content.left(), content.top(), content.width() - symbolSize - kSpacing,
                      content.height());

    painter.setPen(Colors::textColor(Theme::current()));
    painter.drawText(QStyle::visualRect(layoutDirection(), rect(), title),
                     Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, title.width()));
    Icons::icon(m_symbol, Colors::midGray())
        .paint(&painter, QStyle::visualRect(layoutDirection(), rect(), symbol));

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void CardRow::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void CardRow::retranslate()
{
    setText(fw::tr(m_titleKey));
    setAccessibleName(text());
    // The new title may be longer or shorter, which changes sizeHint().
    updateGeometry();
}

} // namespace fw
