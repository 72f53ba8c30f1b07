/*
 * Flows the words of several segments into lines as one paragraph and runs a segment's action when
 * it is clicked. layout() does the wrapping from its arguments alone; the height for a width,
 * painting and hit testing all go through it, so clicks land on the words as drawn. The result is
 * not stored but computed afresh at each use, which leaves no cache to refresh when content, font
 * or width changes. A click is a press and a release on the same responsive segment, joined by the
 * remembered segment index.
 */
#include "views/style/ResponsiveText.h"

#include "views/style/Colors.h"
#include "views/style/Theme.h"

#include <algorithm>
#include <cmath>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace fw {

namespace {

// A pleasant line length for the size hint, in average character widths.
constexpr int kPreferredLineCharacters = 60;

// `word` cut into pieces that each fit `width`, between grapheme clusters; a cluster wider than the
// width is a piece of its own.
QStringList breakWord(const QString& word, const QFontMetricsF& metrics, qreal width)
{
    QStringList pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    qsizetype start = 0;
    qsizetype lastFit = 0;
    for (qsizetype boundary = finder.toNextBoundary(); boundary != -1; boundary = finder.toNextBoundary()) {
        const QString candidate = word.mid(start, boundary - start);
        // Trimmed, so a blank at the end does not force a cut. With width 25 and five letters of
        // 10 each, the third letter makes 30 and cuts after two; the pieces hold 2, 2 and 1
        // letters. The second condition keeps a piece from being empty.
        if (metrics.horizontalAdvance(candidate.trimmed()) > width && lastFit > start) {
            pieces.append(word.mid(start, lastFit - start));
            start = lastFit;
        }
        lastFit = boundary;
    }
    if (start < word.size())
        pieces.append(word.mid(start));
    return pieces;
}

} // namespace

ResponsiveText::ResponsiveText(QList<MixContent> content, QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes layouts ask heightForWidth(), since a narrower paragraph is taller.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setContent(std::move(content));
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
}

ResponsiveText::~ResponsiveText() = default;

void ResponsiveText::setContent(QList<MixContent> content)
{
    m_content.clear();
    for (MixContent& segment : content)
        m_content.append(ContentText(std::move(segment)));
    // The index belongs to the old list; kept, a later release could run the wrong action or read
    // past the end.
    m_pressedSegment = -1;
    updateGeometry();
    update();
}

// Places words from left to right and top to bottom, and mirrors the finished lines at the end for
// right-to-left text. Position and line state carry over from one segment to the next, so segments
// share lines.
ResponsiveText::Layout ResponsiveText::layout(const QList<ContentText>& content, const QFont& plainFont,
                                              const QFont& tappableFont, qreal width,
                                              Qt::LayoutDirection direction)
{
    Layout result;
    const QFontMetricsF plainMetrics(plainFont);
    const QFontMetricsF tappableMetrics(tappableFont);
    qreal x = 0;
    qreal y = 0;
    qreal lineHeight = 0;
    bool lineEmpty = true;

    const auto place = [&](const QString& text, int segment, qreal w, qreal h) {
        result.words.append({text, segment, QRectF(x, y, w, h)});
        x += w;
        lineHeight = std::max(lineHeight, h);
        lineEmpty = false;
    };
    // Called only after a word has been placed. `h` is the height of the word about to follow, and
    // the taller of it and the old line sets the step down.
    const auto newLine = [&](qreal h) {
        y += std::max(lineHeight, h) + kLineSpacing;
        x = 0;
        lineHeight = 0;
        lineEmpty = true;
    };

    for (int segment = 0; segment < content.size(); ++segment) {
        const ContentText& words = content.at(segment);
        // Must match the font paintEvent() picks for the segment, or the drawn words would not fit
        // their rectangles.
        const QFontMetricsF& metrics = words.contentType().isResponsive() ? tappableMetrics : plainMetrics;
        const qreal h = metrics.height();
        for (const QString& word : words.splitText()) {
            const qreal w = metrics.horizontalAdvance(word);
            // The full advance counts here: at x 60 of 100, a word of 43 moves down. If the line
            // is still not empty afterwards, the word fits on it.
            if (!lineEmpty && x + w > width)
                newLine(h);
            // The trailing blank may hang over the edge; visible text wider than a line is broken.
            if (!lineEmpty || metrics.horizontalAdvance(word.trimmed()) <= width) {
                place(word, segment, w, h);
                continue;
            }
            // Reached only at the start of a line. Each further piece opens a new line, and the
            // last one leaves its line open for the words that follow.
            const QStringList pieces = breakWord(word, metrics, width);
            for (int i = 0; i < pieces.size(); ++i) {
                if (i > 0)
                    newLine(h);
                place(pieces.at(i), segment, metrics.horizontalAdvance(pieces.at(i)), h);
            }
        }
    }
    // No spacing is added below the last line, and content without words has height 0.
    if (!result.words.isEmpty())
        result.height = y + lineHeight;
    if (direction == Qt::RightToLeft) {
        // In a width of 100, a word from 0 to 30 moves to 70 to 100.
        for (Word& word : result.words)
            word.rect.moveLeft(width - word.rect.right());
    }
    return result;
}

ResponsiveText::Layout ResponsiveText::layoutFor(qreal width) const
{
    return layout(m_content, font(), tappableFont(), width, layoutDirection());
}

ResponsiveText::Layout ResponsiveText::currentLayout() const
{
    return layoutFor(width());
}

// Gives -1 between lines and beside the text. Where two words share an edge, the earlier one wins.
int ResponsiveText::segmentAt(const QPointF& point) const
{
    for (const Word& word : currentLayout().words) {
        if (word.rect.contains(point))
            return word.segment;
    }
    return -1;
}

int ResponsiveText::heightForWidth(int width) const
{
    // Rounded up, so the last line is not cut by a fraction of a pixel.
    return int(std::ceil(layoutFor(width).height));
}

QSize ResponsiveText::sizeHint() const
{
    const int width = int(std::ceil(QFontMetricsF(font()).averageCharWidth() * kPreferredLineCharacters));
    return QSize(width, heightForWidth(width));
}

QSize ResponsiveText::minimumSizeHint() const
{
    // Lets a layout shrink the text below its hint; words then break down to single grapheme
    // clusters if they must.
    return QSize(0, 0);
}

void ResponsiveText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ColorScheme scheme = Theme::current();
    const QColor tappable = Colors::textColor(scheme);
    // The plain words read on the window in either scheme.
    const QColor plain = Colors::secondaryLabel(scheme);
    const QFont tappableWords = tappableFont();
    for (const Word& word : currentLayout().words) {
        const bool responsive = m_content.at(word.segment).contentType().isResponsive();
        painter.setFont(responsive ? tappableWords : font());
        painter.setPen(responsive ? tappable : plain);
        // A fallback script's marks (Arabic dots below the line) may reach past the interface font's line.
        painter.drawText(word.rect,
                         Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine | Qt::TextDontClip,
                         word.text);
    }
}

void ResponsiveText::mousePressEvent(QMouseEvent* event)
{
    const int segment = event->button() == Qt::LeftButton ? segmentAt(event->position()) : -1;
    m_pressedSegment = segment >= 0 && m_content.at(segment).contentType().isResponsive() ? segment : -1;
    // The default handler ignores the press, so it passes on to the parent widget.
    if (m_pressedSegment < 0)
        QWidget::mousePressEvent(event);
}

void ResponsiveText::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = m_pressedSegment;
    // Releasing any button ends the press, so one press runs the action at most once.
    m_pressedSegment = -1;
    // Dragging off the segment before letting go cancels the click; another word of the same
    // segment still counts.
    if (pressed < 0 || event->button() != Qt::LeftButton || segmentAt(event->position()) != pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Copied: the action may replace the content.
    const std::function<void()> action = m_content.at(pressed).contentType().onTapGesture();
    // A responsive segment may have been made with an empty action, and calling that would throw.
    if (action)
        action();
}

void ResponsiveText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Both events can change the lines, and with them the height to ask for.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        updateGeometry();
}

// Keeps the widget's font but fixes the weight, so responsive words stay normal even where the
// plain ones are set bolder or lighter.
QFont ResponsiveText::tappableFont() const
{
    QFont tappable = font();
    tappable.setWeight(QFont::Normal);
    return tappable;
}

} // namespace fw
