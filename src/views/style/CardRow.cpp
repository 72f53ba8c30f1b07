/*
 * Draws a title and a trailing symbol as one button and swaps the symbol for a spinner while busy.
 * The translation key is kept, so retranslate() can set the text again whenever the key or the
 * language changes. The spinner is placed by hand, not by a layout: symbolBox() gives the place
 * for both it and the symbol, and must be asked again after each change of size or direction.
 */
#include "views/style/CardRow.h"

#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/ProgressSpinner.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <algorithm>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace fw {

// Only the pointer `titleKey` is kept, so the string must outlive the row; a literal does.
CardRow::CardRow(const char* titleKey, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent)
    , m_titleKey(titleKey)
    , m_symbol(symbol)
{
    setCursor(Qt::PointingHandCursor);
    // A click does not take the focus, so the focus frame painted below belongs to keyboard use.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
    retranslate();
}

CardRow::~CardRow() = default;

void CardRow::setTitleKey(const char* titleKey)
{
    m_titleKey = titleKey;
    retranslate();
}

void CardRow::setDestructive(bool destructive)
{
    m_destructive = destructive;
    update();
}

bool CardRow::isBusy() const
{
    // isHidden() tells what setBusy() last asked for; isVisible() would also be false while the
    // window is closed.
    return m_spinner && !m_spinner->isHidden();
}

void CardRow::setBusy(bool busy)
{
    // The spinner is made the first time the row is busy and then kept, so setBusy(false) on a
    // fresh row creates nothing. It takes its name from the row's object name at that moment.
    if (busy && !m_spinner) {
        m_spinner = new ProgressSpinner(
            kSymbolSize, [](ColorScheme) { return Colors::midGray(); }, this);
        m_spinner->setObjectName(objectName() + QStringLiteral("Spinner"));
        m_spinner->setGeometry(symbolBox());
    }
    if (m_spinner)
        m_spinner->setVisible(busy);
    update();
}

QRect CardRow::symbolBox() const
{
    // In a row of 200 by 40 the inner box starts at (16, 12) and is 168 by 16, so the symbol lies
    // at x = 168, or at x = 16 in a right-to-left layout.
    const QRect inner =
        rect().adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    return QStyle::alignedRect(layoutDirection(), Qt::AlignTrailing | Qt::AlignVCenter,
                               {kSymbolSize, kSymbolSize}, inner);
}

void CardRow::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    if (m_spinner)
        m_spinner->setGeometry(symbolBox());
}

QSize CardRow::sizeHint() const
{
    // The taller of text and symbol decides: a font 20 high gives 20 + 24 = 44, one 14 high gives
    // 16 + 24 = 40.
    const int height = std::max(fontMetrics().height(), kSymbolSize) + 2 * kVerticalPadding;
    return {fontMetrics().horizontalAdvance(text()) + kSymbolSize + kSpacing + 2 * kHorizontalPadding,
            height};
}

QSize CardRow::minimumSizeHint() const
{
    // The title is left out, so a narrow layout may squeeze the row and paintEvent shortens the
    // text with an ellipsis.
    return {kSymbolSize + kSpacing + 2 * kHorizontalPadding, sizeHint().height()};
}

void CardRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect inner =
        rect().adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    // The whole height of the row: the marks of a fallback script (Arabic dots below the line) reach
    // beyond the interface font's own lines.
    const QRect textBox = QStyle::alignedRect(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter,
                                              {inner.width() - kSymbolSize - kSpacing, height()},
                                              QRect(inner.left(), 0, inner.width(), height()));
    const ColorScheme scheme = Theme::current();
    painter.setPen(m_destructive ? Colors::destructiveText(scheme) : Colors::textColor(scheme));
    painter.setFont(font());
    painter.drawText(textBox,
                     int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter)) |
                         Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
    if (!isBusy()) {
        // The icon turns symbols that point along the line for a right-to-left layout itself.
        Icons::icon(m_symbol, Colors::midGray()).paint(&painter, symbolBox());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void CardRow::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // A change of direction moves the symbol's side without resizing the row, so resizeEvent
    // cannot be relied on to move the spinner.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::LayoutDirectionChange && m_spinner)
        m_spinner->setGeometry(symbolBox());
}

void CardRow::retranslate()
{
    setText(fw::tr(m_titleKey));
    setAccessibleName(text());
    updateGeometry();
    update();
}

} // namespace fw
