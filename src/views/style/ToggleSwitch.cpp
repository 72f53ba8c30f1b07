/*
 * Paints a rounded track with a knob and turns each click into a request for the opposite
 * position. A click leaves the shown state as it is; only setOn() changes it and schedules a
 * repaint.
 */
#include "views/style/ToggleSwitch.h"

#include "views/style/Colors.h"
#include "views/style/Theme.h"

#include <QPainter>

namespace fw {

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The button is not made checkable, so m_on is its only state. Until the owner calls setOn(),
    // further clicks ask for the same position again.
    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT switchRequested(!m_on); });
}

ToggleSwitch::~ToggleSwitch() = default;

void ToggleSwitch::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    update();
}

QSize ToggleSwitch::sizeHint() const
{
    return QSize(kWidth, kHeight);
}

QSize ToggleSwitch::minimumSizeHint() const
{
    return sizeHint();
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = Theme::current();
    // Centres the track when a layout makes the widget larger than its hint.
    const QRectF track((width() - kWidth) / 2.0, (height() - kHeight) / 2.0, kWidth, kHeight);
    const qreal radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_on ? Colors::accentBlue(scheme) : Colors::switchTrack(scheme));
    painter.drawRoundedRect(track, radius, radius);

    // The knob sits at the end the switch points to; that end is mirrored for right-to-left.
    const qreal knob = track.height() - 2 * kKnobInset;
    const bool atRight = m_on != (layoutDirection() == Qt::RightToLeft);
    // The knob is 18 - 2 * 2 = 14 wide, so in a 32-wide track it starts at 2 on the left or 32 - 2
    // - 14 = 16 on the right.
    const qreal x = atRight ? track.right() - kKnobInset - knob : track.left() + kKnobInset;
    painter.setBrush(Colors::white());
    painter.drawEllipse(QRectF(x, track.top() + kKnobInset, knob, knob));
}

} // namespace fw
