#pragma once

#include "views/style/SpringCurve.h"
#include "views/style/SvgLayers.h"

#include <chrono>
#include <functional>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QVariantAnimation;

namespace fw {

// The mascot: a bundled SVG picture whose group "cat" jumps on a spring, 20 units of the picture up and
// back (crouching first, overshooting, settling). The picture is drawn in two layers, everything but the
// cat and then the cat, moved.
//
// Two forms. Not interactive: the cat jumps in a loop while `isAnimating` is true (the landing screen).
// Interactive: a click makes it jump once, and so does every write of true into `isAnimating` (the about
// page). `isAnimating` is a two-way value: the hosting screen writes it to ask for the jump or to stop
// it, and the view writes true when a jump starts and false when one is stopped, in a later turn of the
// main queue. When the application stops being the active one the jump stops and `isAnimating` turns
// false; becoming active again resumes the loop only when the host has set it true in between.
//
// The running jump is a QVariantAnimation child named by its key, "springJumpY_loop" or
// "springJumpY_once"; a single jump removes itself when it ends. The view moves its time on by itself
// while it is shown, waking only when the cat lands on another pixel, and not at all while hidden. A
// picture that is missing, not SVG or cannot be drawn in layers shows nothing and prints why; one
// without a "cat" group never moves.
class AnimatedSVGView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnimatedSVGView)
    Q_PROPERTY(bool isAnimating READ isAnimating WRITE setAnimating NOTIFY isAnimatingChanged)

public:
    static constexpr auto kCatLayerName = "cat";
    static constexpr auto kLoopKey = "springJumpY_loop";
    static constexpr auto kOnceKey = "springJumpY_once";
    // How far the cat jumps, in units of the picture; up is negative.
    static constexpr double kJumpHeight = 20;
    // The shortest time between two frames of the jump.
    static constexpr std::chrono::milliseconds kFrameInterval{16};
    static constexpr SpringCurve::Parameters kSpring{
        .mass = 0.6, .stiffness = 150, .damping = 8, .initialVelocity = -20};

    using SizeCallback = std::function<void(const QSizeF& size)>;

    // Shows the bundled picture `svgName`.svg (see Icons::bundledPath); `onSizeLoad` is told the picture's
    // own size once it is loaded.
    AnimatedSVGView(const QString& svgName, bool isInteractive, bool isAnimating = false,
                    const SizeCallback& onSizeLoad = {}, QWidget* parent = nullptr);
    ~AnimatedSVGView() override;

    const QString& svgName() const { return m_svgName; }
    bool isInteractive() const { return m_isInteractive; }
    bool hasPicture() const { return m_layers.isLoaded(); }
    bool hasCat() const { return m_layers.hasGroup(); }

    bool isAnimating() const { return m_isAnimating; }
    // The host's write: true starts the jump of the view's form (a loop already running goes on), false
    // stops it.
    void setAnimating(bool animating);

    // The key of the jump attached now; empty while the cat is still.
    QString animationKey() const;
    // How far the cat is moved now, in units of the picture.
    double jumpOffset() const { return m_offset; }

    // One jump out and back: its length and the offset at `progress` (0 to 1) of it. Exposed for tests.
    static std::chrono::milliseconds jumpDuration();
    static double jumpOffsetAt(double progress);

    void startAnimation(bool loop);
    void stopAnimation();
    // When the application becomes active: the loop starts again if the host still asks for it.
    void resumeAnimation();
    // When the application stops being active.
    void pauseAnimation();

    QSize sizeHint() const override;

Q_SIGNALS:
    void isAnimatingChanged(bool isAnimating);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void load(const SizeCallback& onSizeLoad);
    void handleClick();
    void applicationStateChanged(Qt::ApplicationState state);
    QString keyOfKind() const;
    void attach(const QString& key, bool loop);
    void remove(const QString& key);
    // The jump's clock: the attached jump moves on from its current time while the view is shown.
    void startFrames();
    void showFrame();
    void writeAnimating(bool animating);
    // The picture's place in the widget: fitted, with room above and below for the jump.
    QRectF pictureRect() const;
    void renderLayers();
    void setOffset(double offset);
    // `offset` in device pixels of the widget.
    int shiftFor(double offset) const;

    QString m_svgName;
    bool m_isInteractive;
    bool m_isAnimating;
    bool m_pressed = false;
    SvgLayers m_layers;
    // The jump attached now; its time is moved on by the frame timer, not by Qt's animation timer, so
    // that the view wakes only for frames that look different.
    QPointer<QVariantAnimation> m_jump;
    QTimer m_frames;
    QElapsedTimer m_frameClock;
    qint64 m_lastFrameMs = 0;
    // Counts starts and stops, so that a start still queued when a newer one or a stop came is dropped.
    quint64 m_generation = 0;
    double m_offset = 0;
    // Where the cat is drawn, in device pixels.
    int m_shownShift = 0;
    // The two layers drawn at the widget's size.
    QPixmap m_rest;
    QPixmap m_cat;
};

} // namespace fw
