#pragma once

#include "views/style/ContentText.h"
#include "views/style/MixContent.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QWidget>

namespace fw {

// A paragraph of plain and tappable segments that wraps word by word (an inline link, as in "I agree to
// the Privacy Policy."). Words follow each other without a gap of their own (their trailing blanks space
// them); a word that would end beyond the width opens a new line at the leading edge; lines are spaced
// apart. The widget's height follows the width (height-for-width), so layouts give it the height its
// lines take. Plain words are mid grey, tappable words white on dark and black otherwise, at regular
// weight; the font is the widget's own (set it from outside).
//
// A click (press and release) on any word of a tappable segment, its blank entries too, runs that
// segment's action once. Segments are shown verbatim: the owner passes translated texts and sets them
// again on QEvent::LanguageChange.
//
//     auto* consent = new ResponsiveText({MixContent::makeStaticText(fw::tr("I agree to the")),
//                                         MixContent::makeResponsiveText(fw::tr(" Privacy Policy "),
//                                                                        [this] { openPrivacy(); }),
//                                         MixContent::makeStaticText(QStringLiteral("."))},
//                                        this);
//
// The layout is a pure function of the words, the fonts and the width: every pass starts afresh at the
// first line. The first word of a line always stays on it, and a word wider than a whole line (a long
// run of Chinese or Japanese without blanks) is broken between characters rather than clipped.
class ResponsiveText final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResponsiveText)

public:
    static constexpr qreal kLineSpacing = 6;

    // One placed word (or piece of a word broken across lines).
    struct Word
    {
        QString text;
        int segment;
        QRectF rect;
    };
    struct Layout
    {
        QList<Word> words;
        qreal height = 0;
    };

    explicit ResponsiveText(QList<MixContent> content = {}, QWidget* parent = nullptr);
    ~ResponsiveText() override;

    const QList<ContentText>& content() const { return m_content; }
    void setContent(QList<MixContent> content);

    // Where the words go in `width`, leading edge at x = 0 for left to right and at x = width otherwise.
    static Layout layout(const QList<ContentText>& content, const QFont& plainFont, const QFont& tappableFont,
                         qreal width, Qt::LayoutDirection direction = Qt::LeftToRight);
    // The current layout for the widget's width.
    Layout currentLayout() const;
    // The index of the segment whose word lies under `point`, or -1.
    int segmentAt(const QPointF& point) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont tappableFont() const;
    Layout layoutFor(qreal width) const;

    QList<ContentText> m_content;
    // The tappable segment a press landed on, until the release.
    int m_pressedSegment = -1;
};

} // namespace fw
