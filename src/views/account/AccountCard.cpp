/*
 * Stacks row widgets edge to edge and paints one rounded background behind them; the rows, being
 * children, draw on top of it.
 */
#include "views/account/AccountCard.h"

#include "views/style/Colors.h"
#include "views/style/Theme.h"

#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fw {

AccountCard::AccountCard(QWidget* parent)
    : QWidget(parent)
    , m_rows(new QVBoxLayout(this))
{
    // A layout otherwise takes its margins and spacing from the style, which would leave gaps
    // around the rows.
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
}

AccountCard::~AccountCard() = default;

void AccountCard::addRow(QWidget* row)
{
    // Adding a row makes the card its parent, which then deletes it.
    m_rows->addWidget(row);
}

QWidget* AccountCard::addDivider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // A plain frame line is drawn in its foreground role's colour.
    line->setForegroundRole(QPalette::Mid);
    m_rows->addWidget(line);
    return line;
}

void AccountCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = Theme::current();
    QPainterPath shape;
    // Half a pixel inwards, so that the outline is not cut at the widget's edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    painter.fillPath(shape, Colors::secondaryBackground(scheme));
    // In the light appearance the card has the page's own colour: an outline keeps its edge.
    if (scheme == ColorScheme::light) {
        painter.setPen(Colors::border());
        painter.drawPath(shape);
    }
}

} // namespace fw
