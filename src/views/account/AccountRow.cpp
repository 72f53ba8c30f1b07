/*
 * Draws a clickable row by hand, with an elided title at the leading end and a symbol at the
 * trailing end. symbolBox is the one place that computes the symbol's position, and painting and
 * the spinner both use it, so the two cover the same spot. setBusy switches between them: while
 * the spinner is visible, paintEvent leaves the symbol out.
 */
#include "views/account/AccountRow.h"

#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/ProgressSpinner.h"
#include "views/style/Theme.h"

#include <QPainter>
#include <QStyle>

namespace fw {

AccountRow::AccountRow(const QString& symbol, bool destructive, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_destructive(destructive)
{
    setCursor(Qt::PointingHandCursor);
    // The row stretches sideways but keeps the height that sizeHint gives.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The title's colour is looked up while painting, so a change of scheme needs a repaint.
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
}

AccountRow::~AccountRow() = default;

void AccountRow::setBusy(bool busy)
{
    // The spinner is made on the first busy call and then kept, only hidden and shown. A row that
    // was never busy has none.
    if (busy && !m_spinner) {
        m_spinner = new ProgressSpinner(
            kSymbolSize, [](ColorScheme) { return Colors::midGray(); }, this);
        // The name is taken once, so the row's own object name has to be set before the first busy
        // call.
        m_spinner->setObjectName(objectName() + QStringLiteral("Spinner"));
        m_spinner->setGeometry(symbolBox());
    }
    if (m_spinner)
        m_spinner->setVisible(busy);
    update();
}

// In a row of 300 by 40 the padded area starts at 16, 12 and measures 268 by 16. The symbol then
// starts at x 268 left to right, and at x 16 right to left.
QRect AccountRow::symbolBox() const
{
    const QRect inner =
        rect().adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    return QStyle::alignedRect(layoutDirection(), Qt::AlignTrailing | Qt::AlignVCenter,
                               {kSymbolSize, kSymbolSize}, inner);
}

void AccountRow::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // No layout manages the spinner, so it is moved by hand whenever the row's size changes.
    if (m_spinner)
        m_spinner->setGeometry(symbolBox());
}

QSize AccountRow::sizeHint() const
{
    // The taller of text and symbol counts: a font height of 20 gives 20 + 24 = 44, one of 14
    // gives 16 + 24 = 40.
    const int height = std::max(fontMetrics().height(), kSymbolSize) + 2 * kVerticalPadding;
    return {fontMetrics().horizontalAdvance(text()) + kSymbolSize + kSpacing + 2 * kHorizontalPadding,
            height};
}

// Leaves the title's width out, since painting elides it: 16 + 8 + 32 = 56 is the narrowest width.
QSize AccountRow::minimumSizeHint() const
{
    return {kSymbolSize + kSpacing + 2 * kHorizontalPadding, sizeHint().height()};
}

void AccountRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect inner =
        rect().adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    // The width kept free for symbol and gap stops a long title from running under the symbol; a
    // 268 wide area leaves 244 for text.
    const QRect textBox =
        QStyle::alignedRect(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter,
                            {inner.width() - kSymbolSize - kSpacing, inner.height()}, inner);
    painter.setPen(m_destructive ? Colors::error() : Colors::textColor(Theme::current()));
    painter.setFont(font());
    painter.drawText(textBox,
                     int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter)),
                     fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
    if (m_spinner && m_spinner->isVisible())
        return;
    const QRect symbol = symbolBox();
    // Rendered for the screen's pixel ratio, so it stays sharp on high-density displays.
    QPixmap pixmap = Icons::icon(m_symbol, Colors::midGray()).pixmap(symbol.size(), devicePixelRatioF());
    // Only symbols that Icons lists as directional are flipped; the others look the same in both
    // layouts.
    if (isRightToLeft() && Icons::mirrorsInRightToLeft(m_symbol))
        pixmap = pixmap.transformed(QTransform::fromScale(-1, 1));
    painter.drawPixmap(symbol, pixmap);
}

} // namespace fw
