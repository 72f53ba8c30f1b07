/*
 * Stacks rows in a vertical layout and paints the card behind them. The layout leaves a gap one
 * divider thick between rows, and paintEvent draws its lines there from the same visibleRows()
 * list that dividerCount() counts, so a hidden row takes its divider with it.
 */
#include "views/style/Card.h"

#include "views/style/Colors.h"
#include "views/style/Divider.h"
#include "views/style/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fw {

Card::Card(Fill fill, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_rows(new QVBoxLayout(this))
{
    m_rows->setContentsMargins(0, 0, 0, 0);
    // The dividers are drawn in the gaps.
    m_rows->setSpacing(Divider::kThickness);
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
}

Card::~Card() = default;

void Card::addRow(QWidget* row)
{
    m_rows->addWidget(row);
}

QList<QWidget*> Card::visibleRows() const
{
    QList<QWidget*> rows;
    for (int i = 0; i < m_rows->count(); ++i) {
        QWidget* row = m_rows->itemAt(i)->widget();
        // Leaves out rows that are hidden themselves, yet counts the others even while the card
        // itself is not on screen.
        if (row && row->isVisibleTo(this))
            rows.append(row);
    }
    return rows;
}

int Card::dividerCount() const
{
    // An empty card gives 0 - 1, which is raised to 0; three visible rows give 2.
    return int(qMax<qsizetype>(0, visibleRows().size() - 1));
}

void Card::paintEvent(QPaintEvent*)
{
    const ColorScheme scheme = Theme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel in, so that the one-pixel outline covers whole pixels inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    const bool raised = m_fill == Fill::raised;
    painter.fillPath(shape, raised && scheme == ColorScheme::light ? Colors::white()
                                                                   : Colors::secondaryBackground(scheme));
    if (!raised && scheme == ColorScheme::light) {
        painter.setPen(Colors::border());
        painter.drawPath(shape);
    }

    // Starts at the second row: one at y = 41 gets its line at y = 40.
    const QList<QWidget*> rows = visibleRows();
    for (qsizetype i = 1; i < rows.size(); ++i)
        Divider::paint(painter,
                       QRect(0, rows.at(i)->y() - Divider::kThickness, width(), Divider::kThickness));
}

} // namespace fw
