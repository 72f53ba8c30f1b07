#include "views/style/Divider.h"

#include "views/style/Colors.h"

#include <QPainter>

namespace fw {

namespace {

// The grey is laid over whatever lies behind, so the line suits cards and windows in both schemes.
constexpr qreal kOpacity = 0.3;

} // namespace

Divider::Divider(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , m_orientation(orientation)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (orientation == Qt::Horizontal) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(kThickness);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        setFixedWidth(kThickness);
    }
}

Divider::~Divider() = default;

void Divider::paint(QPainter& painter, const QRect& line)
{
    QColor color = Colors::midGray();
    color.setAlphaF(float(kOpacity));
    painter.fillRect(line, color);
}

QSize Divider::sizeHint() const
{
    return {kThickness, kThickness};
}

QSize Divider::minimumSizeHint() const
{
    return sizeHint();
}

void Divider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect());
}

} // namespace fw
