#pragma once

#include <chrono>
#include <QStringList>
#include <QTimer>
#include <QTransform>
#include <QWidget>

class QVariantAnimation;

namespace fw {

// A heading that shows its words one after another and changes the word with a quick flip about the
// horizontal axis: the word turns away to 200 degrees and fades out, the index moves on, and the next word
// turns back in. The words are shown verbatim in the H3 style, in a frame as wide as the word shown: what
// follows the word stays beside it, in every language.
//
// While the view is shown a timer ticks every 1.8 s (the first tick one period after it appears); each
// tick turns the word out in 0.1 s, and 0.1 s later the next word turns in, in 0.1 s. Hiding the view
// stops the timer; showing it again starts a new one. An empty word list shows nothing.
class FlippingText final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlippingText)

public:
    static constexpr std::chrono::milliseconds kFlipDuration{100};
    static constexpr std::chrono::milliseconds kTotalCycle{1800};
    static constexpr double kFlippedAngle = 200;
    // The vanishing point: the eye stands the view's longer side divided by this in front of it.
    static constexpr double kPerspective = 0.5;

    explicit FlippingText(QStringList words, QWidget* parent = nullptr);
    ~FlippingText() override;

    const QStringList& words() const { return m_words; }
    int currentWordIndex() const { return m_currentWordIndex; }
    // Empty without words.
    QString currentWord() const;
    // Whether the word is turned away (set when the turn out begins, cleared when the turn in begins).
    bool isFlipped() const { return m_isFlipped; }
    // Whether the timer runs.
    bool isFlipping() const { return m_timer.isActive(); }
    // The turn drawn now, in degrees, and the opacity that goes with it.
    double angle() const { return m_angle; }
    double opacity() const;

    // The projection of a view of `size` turned by `degrees` about its horizontal centre line, seen from
    // the eye distance that kPerspective gives. Qt 6.4's QTransform::rotate has a fixed eye distance.
    static QTransform flipTransform(double degrees, const QSizeF& size);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The frame's width: the word shown, in the font now, so that what follows the word (the mascot of
    // the landing screen) stays beside it. It changes while the word is edge-on, between two turns.
    int shownWordWidth() const;
    void startFlipping();
    void stopFlipping();
    void flipOnce();
    void advanceWord();
    void turnTo(double angle);

    QStringList m_words;
    int m_currentWordIndex = 0;
    bool m_isFlipped = false;
    double m_angle = 0;
    QTimer m_timer;
    QVariantAnimation* m_turn;
};

} // namespace fw
