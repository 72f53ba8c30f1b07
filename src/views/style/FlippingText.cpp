/*
 * Shows one word at a time and changes it by a flip about the horizontal axis. While the widget is
 * shown, a timer calls flipOnce(), which turns the word away; after the flip's duration
 * advanceWord() takes the next word and turns it back. Both turns run through turnTo() and one
 * animation, whose value lands in m_angle, and paintEvent derives the tilt and the opacity from
 * that angle alone.
 */
#include "views/style/FlippingText.h"

#include "base/Clock.h"
#include "base/MainQueue.h"
#include "views/style/TextStyle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QVariantAnimation>

namespace fw {

namespace {

// The control points of the usual ease-in-out timing curve.
QEasingCurve easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0) by itself; the last point must be (1, 1) for the turn to end on
    // its target.
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace

FlippingText::FlippingText(QStringList words, QWidget* parent)
    : QWidget(parent)
    , m_words(std::move(words))
    , m_turn(new QVariantAnimation(this))
{
    // The font comes first, since the width below is measured with it.
    TextStyle::apply(this, TextStyle::H3);
    setFixedWidth(shownWordWidth());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    connect(&m_timer, &QTimer::timeout, this, &FlippingText::flipOnce);

    m_turn->setEasingCurve(easeInOut());
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toDouble();
        update();
    });
}

FlippingText::~FlippingText() = default;

QString FlippingText::currentWord() const
{
    // value() gives an empty string for an empty list, which makes the width 0 and leaves
    // paintEvent nothing to draw.
    return m_words.value(m_currentWordIndex);
}

double FlippingText::opacity() const
{
    // Falls in a straight line with the angle: 1 at rest, 0.5 halfway, 0 when fully flipped.
    return std::clamp(1.0 - m_angle / kFlippedAngle, 0.0, 1.0);
}

QTransform FlippingText::flipTransform(double degrees, const QSizeF& size)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    // A larger kPerspective brings the eye nearer and strengthens the distortion. With the eye at
    // 100 and a turn of 60 degrees, a point 10 below the centre lands at 5 / (1 - 8.66 / 100),
    // about 5.5.
    const double eyeDistance = std::max(size.width(), size.height()) / kPerspective;
    // Rotation about the x axis followed by the projection onto the view's plane: a point at height y
    // comes y·sin towards the eye and is scaled by d / (d − y·sin).
    const QTransform turn(1, 0, 0, 0, std::cos(radians), -std::sin(radians) / eyeDistance, 0, 0, 1);
    const QPointF centre(size.width() / 2, size.height() / 2);
    // Qt applies the left factor first: the centre moves to the origin, the turn happens there,
    // and the centre moves back. Without this the word would swing about its top edge.
    return QTransform::fromTranslate(-centre.x(), -centre.y()) * turn *
           QTransform::fromTranslate(centre.x(), centre.y());
}

int FlippingText::shownWordWidth() const
{
    // Rounded up, so that a fraction of a pixel does not cut the last letter.
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(currentWord())));
}

QSize FlippingText::sizeHint() const
{
    return QSize(shownWordWidth(), fontMetrics().height());
}

void FlippingText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setFixedWidth(shownWordWidth());
}

QSize FlippingText::minimumSizeHint() const
{
    return sizeHint();
}

void FlippingText::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    startFlipping();
}

void FlippingText::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    stopFlipping();
}

void FlippingText::paintEvent(QPaintEvent*)
{
    const QString word = currentWord();
    if (word.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.setOpacity(opacity());
    painter.setTransform(flipTransform(m_angle, size()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(
        rect(), int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter)), word);
}

void FlippingText::startFlipping()
{
    // A new start replaces the running timer: the first tick is one full period away.
    m_timer.start(Clock::scaledMs(kTotalCycle));
}

void FlippingText::stopFlipping()
{
    // Only further flips are stopped. One already begun still runs on to advanceWord() and back to
    // angle 0, so the widget is not left half turned.
    m_timer.stop();
}

void FlippingText::flipOnce()
{
    m_isFlipped = true;
    turnTo(kFlippedAngle);
    // The widget may be destroyed during the wait; the guarded pointer is then null and the call
    // does nothing.
    QPointer<FlippingText> self(this);
    MainQueue::after(kFlipDuration, [self] {
        if (self)
            self->advanceWord();
    });
}

void FlippingText::advanceWord()
{
    // Wraps round: with three words, index 2 gives 3 % 3 = 0. The check keeps an empty list from
    // dividing by zero.
    if (!m_words.isEmpty())
        m_currentWordIndex = (m_currentWordIndex + 1) % int(m_words.size());
    // Fits the new word before it turns back into view.
    setFixedWidth(shownWordWidth());
    m_isFlipped = false;
    turnTo(0);
}

void FlippingText::turnTo(double angle)
{
    // Stopping first and starting from m_angle lets a turn that interrupts another go on from the
    // angle reached, without a jump.
    m_turn->stop();
    const int duration = Clock::scaledMs(kFlipDuration);
    // A scaled duration of zero sets the angle at once, without starting the animation.
    if (duration <= 0) {
        m_angle = angle;
        update();
        return;
    }
    m_turn->setDuration(duration);
    m_turn->setStartValue(m_angle);
    m_turn->setEndValue(angle);
    m_turn->start();
}

} // namespace fw
