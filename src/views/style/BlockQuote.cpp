/*
 * Puts a content widget beside a coloured bar at the leading edge. The layout's margin keeps the
 * bar's side free and paintEvent draws the bar there, so both follow the layout direction and have
 * to agree on the side.
 */
#include "views/style/BlockQuote.h"

#include "views/style/Colors.h"
#include "views/style/LeftBorder.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace fw {

BlockQuote::BlockQuote(BorderStyle style, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setSpacing(0);
    updateMargins();
    setContent(content);
}

BlockQuote::~BlockQuote() = default;

void BlockQuote::setBorderStyle(BorderStyle style)
{
    m_style = style;
    update();
}

// Takes ownership of the content; null leaves the quote empty. The comparison must come first, or
// setting the same widget again would delete it.
void BlockQuote::setContent(QWidget* content)
{
    if (content == m_content)
        return;
    delete m_content;
    m_content = content;
    if (m_content)
        m_layout->addWidget(m_content);
}

// Without a default label, compilers can warn when a new style is missing here.
QColor BlockQuote::borderColor(BorderStyle style)
{
    switch (style) {
    case Success:
        return Colors::success();
    case Warning:
        return Colors::warning();
    case Error:
        return Colors::error();
    case Primary:
        break;
    }
    return Colors::primary();
}

// Mirrors the bar for right-to-left: in a width of 200, a bar from 0 to 4 moves to 196.
QRectF BlockQuote::barRect(const QSizeF& size, Qt::LayoutDirection direction)
{
    const QRectF bar = LeftBorder(kBorderWidth).path(QRectF(QPointF(0, 0), size));
    if (direction != Qt::RightToLeft)
        return bar;
    return QRectF(size.width() - bar.right(), bar.top(), bar.width(), bar.height());
}

void BlockQuote::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(barRect(size(), layoutDirection()), borderColor(m_style));
}

void BlockQuote::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        updateMargins();
}

void BlockQuote::updateMargins()
{
    // Layout margins are not mirrored by Qt: the leading one moves to the right by hand.
    const int leading = int(kLeadingPadding);
    if (layoutDirection() == Qt::RightToLeft)
        m_layout->setContentsMargins(0, 0, leading, 0);
    else
        m_layout->setContentsMargins(leading, 0, 0, 0);
}

} // namespace fw
