/*
 * Stacks rows in a layout and paints the rounded background and the dividers itself. The dividers
 * are not widgets: the layout leaves a gap of one pixel between rows, and paintEvent() fills those
 * gaps from the rows visible at that moment.
 */
#include "views/settings/Card.h"

#include "views/style/Colors.h"
#include "views/style/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kDividerWidth = 1;
constexpr qreal kDividerOpacity = 0.3;

} // namespace

Card::Card(QWidget* parent)
    : QWidget(parent)
    , m_rows(new QVBoxLayout(this))
{
    m_rows->setContentsMargins(0, 0, 0, 0);
    // The dividers are drawn in the gaps.
    m_rows->setSpacing(kDividerWidth);
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
}

Card::~Card() = default;

void Card::addRow(QWidget* row)
{
    m_rows->addWidget(row);
}

// Asks whether a row would show if the card did, so the answer holds even before the card is on
// screen. A hidden row takes its divider with it.
QList<QWidget*> Card::visibleRows() const
{
    QList<QWidget*> rows;
    for (int i = 0; i < m_rows->count(); ++i) {
        QWidget* row = m_rows->itemAt(i)->widget();
        if (row && row->isVisibleTo(this))
            rows.append(row);
    }
    return rows;
}

int Card::dividerCount() const
{
    // Three visible rows give 2; an empty card gives max(0, -1) = 0.
    return int(qMax<qsizetype>(0, visibleRows().size() - 1));
}

void Card::paintEvent(QPaintEvent*)
{
    const ColorScheme scheme = Theme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(shape,
                     scheme == ColorScheme::dark ? Colors::darkSecondaryBackground() : Colors::white());

    QColor line = Colors::midGray();
    line.setAlphaF(float(kDividerOpacity));
    const QList<QWidget*> rows = visibleRows();
    // Starts at the second row and fills the pixel just above it.
    for (qsizetype i = 1; i < rows.size(); ++i)
        painter.fillRect(QRect(0, rows.at(i)->y() - kDividerWidth, width(), kDividerWidth), line);
}

} // namespace fw
