/*
 * Draws a bundled picture in two layers and moves the cat layer along a spring curve. A start is
 * queued on the main queue, where attach creates the jump; from then on showFrame sets the jump's
 * time, the jump's valueChanged feeds setOffset, and setOffset asks for a repaint when the cat
 * reaches another pixel. m_generation ties a queued start to the latest request, so a stop or a
 * newer start overtakes it. Showing and hiding the widget starts and stops the frame timer but
 * leaves the jump attached.
 */
#include "views/style/AnimatedSVGView.h"

#include "base/Clock.h"
#include "base/MainQueue.h"
#include "base/StandardOutput.h"
#include "views/style/Icons.h"

#include <cmath>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace fw {

namespace {

// Built once and shared by the views. QEasingCurve takes a plain function, which cannot capture a
// curve, so jumpEasing needs one it can reach from outside.
const SpringCurve& spring()
{
    static const SpringCurve curve(AnimatedSVGView::kSpring);
    return curve;
}

// The spring out to the top of the jump and, mirrored, back down: the forward and the reversed run of one
// jump in a single curve over the whole jump.
qreal jumpEasing(qreal progress)
{
    // `half` runs from 0 to 1 and back to 0. Progress 0.25 and 0.75 both give 0.5, the spring at
    // half its settling time; 0.5 gives 1, the settled spring at the top.
    const double settle = spring().settlingDuration();
    const double half = progress <= 0.5 ? 2 * progress : 2 - 2 * progress;
    return spring().progress(half * settle);
}

} // namespace

AnimatedSVGView::AnimatedSVGView(const QString& svgName, bool isInteractive, bool isAnimating,
                                 const SizeCallback& onSizeLoad, QWidget* parent)
    : QWidget(parent)
    , m_svgName(svgName)
    , m_isInteractive(isInteractive)
    , m_isAnimating(isAnimating)
{
    // Single shot, because showFrame chooses a new delay after each frame.
    m_frames.setSingleShot(true);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &AnimatedSVGView::showFrame);
    // Must come before the start below, which does nothing until a cat is loaded. `onSizeLoad`
    // therefore runs inside the constructor.
    load(onSizeLoad);
    if (!m_isInteractive && m_isAnimating)
        startAnimation(true);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &AnimatedSVGView::applicationStateChanged);
}

AnimatedSVGView::~AnimatedSVGView() = default;

void AnimatedSVGView::load(const SizeCallback& onSizeLoad)
{
    QFile file(Icons::bundledPath(m_svgName));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        StandardOutput::printLine(QStringLiteral("Could not find or load the SVG file named ") + m_svgName);
        return;
    }
    const QByteArray bytes = file.readAll();
    switch (m_layers.load(bytes, QLatin1String(kCatLayerName))) {
    case SvgLayers::Status::loaded:
        break;
    case SvgLayers::Status::invalid:
        StandardOutput::printLine(QStringLiteral("Could not parse SVG data for ") + m_svgName +
                                  QStringLiteral(".svg"));
        return;
    case SvgLayers::Status::unrenderable:
        StandardOutput::printLine(QStringLiteral("Could not create ") + QLatin1String(SvgLayers::kClassName) +
                                  QStringLiteral(" from ") + m_svgName + QStringLiteral(".svg"));
        return;
    }
    if (onSizeLoad)
        onSizeLoad(m_layers.size());
    updateGeometry();
}

// Two settling times, out and back, turned from seconds into milliseconds and rounded up: a
// settling time of 1.5 s would give 3000.
std::chrono::milliseconds AnimatedSVGView::jumpDuration()
{
    return std::chrono::milliseconds(qint64(std::ceil(2 * spring().settlingDuration() * 1000)));
}

double AnimatedSVGView::jumpOffsetAt(double progress)
{
    return -kJumpHeight * jumpEasing(progress);
}

// The value is stored even when there is no cat to move. Writing true again restarts a single
// jump, though the value does not change, while an attached loop is left alone.
void AnimatedSVGView::setAnimating(bool animating)
{
    writeAnimating(animating);
    if (!hasCat())
        return;
    if (!animating)
        stopAnimation();
    else if (animationKey() != QLatin1String(kLoopKey))
        startAnimation(!m_isInteractive);
}

QString AnimatedSVGView::animationKey() const
{
    return m_jump ? m_jump->objectName() : QString();
}

QString AnimatedSVGView::keyOfKind() const
{
    return QLatin1String(m_isInteractive ? kOnceKey : kLoopKey);
}

// The key follows the form of the view, not `loop`. An old jump is removed at once and the new one
// attached when the queue gets to it. Of two starts in a row, say generations 4 and 5, the first
// block finds 5 and drops out.
void AnimatedSVGView::startAnimation(bool loop)
{
    if (!hasCat())
        return;
    const QString key = keyOfKind();
    if (!m_isInteractive && animationKey() == key)
        return;
    remove(key);
    const quint64 generation = ++m_generation;
    // The view may be destroyed before the block runs; the guarded pointer is then null.
    QPointer<AnimatedSVGView> self(this);
    MainQueue::async([self, generation, key, loop] {
        if (!self || self->m_generation != generation)
            return;
        self->attach(key, loop);
        self->writeAnimating(true);
    });
}

void AnimatedSVGView::stopAnimation()
{
    if (!hasCat())
        return;
    remove(keyOfKind());
    // Invalidates a start that is still queued, which remove cannot reach because its jump does
    // not exist yet.
    ++m_generation;
    QPointer<AnimatedSVGView> self(this);
    MainQueue::async([self] {
        if (self)
            self->writeAnimating(false);
    });
}

void AnimatedSVGView::resumeAnimation()
{
    if (!m_isInteractive && m_isAnimating)
        startAnimation(true);
}

void AnimatedSVGView::pauseAnimation()
{
    stopAnimation();
}

void AnimatedSVGView::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        resumeAnimation();
    else
        pauseAnimation();
}

void AnimatedSVGView::handleClick()
{
    if (m_isInteractive)
        startAnimation(false);
}

// The animation is never started; it holds the time, the length and the curve, and turns a time
// into an offset when showFrame sets one. Its end value and easing match jumpOffsetAt, which
// showFrame uses to look ahead.
void AnimatedSVGView::attach(const QString& key, bool loop)
{
    remove(key);
    auto* jump = new QVariantAnimation(this);
    jump->setObjectName(key);
    jump->setStartValue(0.0);
    jump->setEndValue(-kJumpHeight);
    QEasingCurve curve;
    curve.setCustomType(jumpEasing);
    jump->setEasingCurve(curve);
    // At least 1 ms, since showFrame divides by the duration.
    jump->setDuration(std::max(1, Clock::scaledMs(jumpDuration())));
    jump->setLoopCount(loop ? -1 : 1);
    connect(jump, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOffset(value.toDouble()); });
    m_jump = jump;
    if (isVisible())
        startFrames();
}

void AnimatedSVGView::remove(const QString& key)
{
    if (!m_jump || m_jump->objectName() != key)
        return;
    // Deleting the jump also clears the guarded m_jump, so animationKey is empty from here on.
    delete m_jump.data();
    m_frames.stop();
    setOffset(0);
}

// Restarting the clock together with m_lastFrameMs leaves out the time spent hidden: the first
// frame adds almost nothing to the jump's current time.
void AnimatedSVGView::startFrames()
{
    m_frameClock.start();
    m_lastFrameMs = 0;
    showFrame();
}

void AnimatedSVGView::showFrame()
{
    if (!m_jump)
        return;
    const qint64 now = m_frameClock.elapsed();
    const qint64 time = m_jump->currentTime() + (now - m_lastFrameMs);
    m_lastFrameMs = now;
    const int duration = m_jump->duration();
    const bool loop = m_jump->loopCount() != 1;
    // A single jump ends by itself.
    if (!loop && time >= duration) {
        remove(m_jump->objectName());
        return;
    }
    // Runs setOffset before returning, so m_shownShift is already up to date for the search below.
    m_jump->setCurrentTime(int(loop ? time % duration : time));

    // Sleep until the frame at which the cat lands on another pixel: the spring spends much of the jump
    // settling by less than that.
    const qint64 frame = std::max(1, Clock::scaledMs(kFrameInterval));
    // The search ends at the end of a single jump, or one whole round ahead for a loop. With a
    // frame of 16 ms at time 300, an unchanged shift at 316 and 332 and a new one at 348 give a
    // sleep of 48 ms.
    const qint64 end = loop ? time + duration : duration;
    qint64 next = time + frame;
    while (next < end && shiftFor(jumpOffsetAt(double(next % duration) / duration)) == m_shownShift)
        next += frame;
    m_frames.start(int(std::min(next, end) - time));
}

// Signals real changes only, so a host that writes the value back from the signal causes no echo.
void AnimatedSVGView::writeAnimating(bool animating)
{
    if (m_isAnimating == animating)
        return;
    m_isAnimating = animating;
    Q_EMIT isAnimatingChanged(animating);
}

// The reach is scaled from picture units to the picture's own size. If the spring ran from -0.2 to
// 1.2, a picture 200 high with a view box of 100 would need 20 * 1.4 * 2 = 56 more.
QSize AnimatedSVGView::sizeHint() const
{
    const QSizeF size = m_layers.size();
    const QRectF box = m_layers.viewBox();
    if (size.isEmpty() || box.isEmpty())
        return QSize();
    // Room for the cat's highest and lowest point, in pixels of the picture's own size.
    const double reach =
        kJumpHeight * (spring().highest() - spring().lowest()) * size.height() / box.height();
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height() + reach)));
}

// Above the picture there is room for the overshoot past the 20 units, below it for the crouch.
// With a spring from -0.2 to 1.2 both are 4 units: a view box of 100 x 92 in a widget of 200 x 200
// gets scale 2 and starts at y = 8.
QRectF AnimatedSVGView::pictureRect() const
{
    const QRectF box = m_layers.viewBox();
    if (box.isEmpty())
        return QRectF();
    const double above = kJumpHeight * (spring().highest() - 1);
    const double below = kJumpHeight * -spring().lowest();
    const double scale = std::min(width() / box.width(), height() / (box.height() + above + below));
    const QSizeF picture(box.width() * scale, box.height() * scale);
    const double top = (height() - (box.height() + above + below) * scale) / 2 + above * scale;
    return QRectF(QPointF((width() - picture.width()) / 2, top), picture);
}

void AnimatedSVGView::renderLayers()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    m_rest = QPixmap(pixels);
    m_rest.setDevicePixelRatio(ratio);
    m_rest.fill(Qt::transparent);
    // Copied while still transparent, before the rest is drawn, so the cat's layer starts empty
    // with the same size and ratio.
    m_cat = m_rest;
    const QRectF target = pictureRect();
    {
        QPainter painter(&m_rest);
        m_layers.renderRest(painter, target);
    }
    QPainter painter(&m_cat);
    m_layers.renderGroup(painter, target);
}

void AnimatedSVGView::paintEvent(QPaintEvent*)
{
    if (!hasPicture() || width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    if (m_rest.isNull() || m_rest.devicePixelRatio() != ratio ||
        m_rest.deviceIndependentSize() != QSizeF(size()))
        renderLayers();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QPointF(0, 0), m_rest);
    // The shift counts device pixels but the painter works in logical ones: 3 pixels at a ratio of
    // 2 are 1.5.
    painter.drawPixmap(QPointF(0, m_shownShift / ratio), m_cat);
}

// For example, an offset of -20 in a view box 100 high, shown 200 high at a ratio of 2, gives -80.
int AnimatedSVGView::shiftFor(double offset) const
{
    const QRectF box = m_layers.viewBox();
    if (box.isEmpty())
        return 0;
    return int(std::lround(offset * pictureRect().height() / box.height() * devicePixelRatioF()));
}

void AnimatedSVGView::setOffset(double offset)
{
    m_offset = offset;
    // Whole device pixels: the cat is copied without resampling, and the frames of the spring's long
    // tail, where it moves less than a pixel, cost nothing.
    const int shift = shiftFor(offset);
    if (shift == m_shownShift)
        return;
    m_shownShift = shift;
    update();
}

void AnimatedSVGView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

// A click needs the left button both pressed and released inside the view; dragging out before the
// release cancels it.
void AnimatedSVGView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        handleClick();
}

void AnimatedSVGView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A hidden mascot keeps its jump where it was and spends no frames on it.
    if (m_jump)
        startFrames();
}

void AnimatedSVGView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_frames.stop();
}

} // namespace fw
