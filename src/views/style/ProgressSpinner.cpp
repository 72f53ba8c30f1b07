/*
 * Paints twelve spokes around the centre and moves the brightest one on as an endless animation
 * counts through them. Showing the widget starts the animation and hiding it stops it; each new
 * value only asks for a repaint. The paint code reads the animation's current value, so no
 * separate position is kept.
 */
#include "views/style/ProgressSpinner.h"

#include "views/style/Theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace fw {

namespace {

constexpr int kSpokes = 12;
constexpr qreal kFullTurn = 360;
// The faintest spoke's opacity, behind the leading one.
constexpr qreal kTailOpacity = 0.15;
// A spoke's stroke is the spinner's size over this.
constexpr qreal kStrokeDivisor = 8;

} // namespace

// `color` must be callable, as each paint calls it with the current scheme.
ProgressSpinner::ProgressSpinner(int diameter, std::function<QColor(ColorScheme)> color, QWidget* parent)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_color(std::move(color))
    , m_animation(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation->setStartValue(0);
    // The end value is one past the last spoke, so each of the 12 gets an equal share of the turn,
    // about 83 ms; the paint code wraps 12 to 0.
    m_animation->setEndValue(kSpokes);
    m_animation->setDuration(int(kRevolution.count()));
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

ProgressSpinner::~ProgressSpinner() = default;

bool ProgressSpinner::isSpinning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

QSize ProgressSpinner::sizeHint() const
{
    return QSize(m_diameter, m_diameter);
}

QSize ProgressSpinner::minimumSizeHint() const
{
    return sizeHint();
}

void ProgressSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_animation->start();
}

void ProgressSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_animation->stop();
}

void ProgressSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal size = std::min(width(), height());
    const qreal stroke = std::max<qreal>(1, size / kStrokeDivisor);
    // Round caps reach half a stroke past the line's end, so the radius is shortened by that much.
    // At size 16 the stroke is 2 and the spokes run from 3.5 to 7, with the cap ending at 8.
    const qreal outer = size / 2 - stroke / 2;
    const qreal inner = outer / 2;
    painter.translate(width() / 2.0, height() / 2.0);

    const int lead = m_animation->currentValue().toInt() % kSpokes;
    QColor color = m_color(Theme::current());
    // Read before the loop overwrites it, so a translucent colour fades in proportion.
    const qreal alpha = color.alphaF();
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        // The spoke `lead` is the brightest; the ones behind it fade out.
        const int behind = (lead - spoke + kSpokes) % kSpokes;
        // Falls evenly from 1 for the leading spoke to 0.15 for the one 11 behind; 6 behind gives
        // about 0.54.
        color.setAlphaF(float(alpha * (1 - (1 - kTailOpacity) * behind / (kSpokes - 1))));
        painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
        // Without save and restore the rotations would add up from spoke to spoke.
        painter.save();
        painter.rotate(spoke * kFullTurn / kSpokes);
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer));
        painter.restore();
    }
}

} // namespace fw
