/*
 * Checks how text segments are split into words, placed on lines, painted and clicked. Segments
 * become words with a trailing blank, the static layout function gives each word a rectangle and
 * the index of its segment, and the widget uses such a layout for its height and its taps.
 * Expected positions are computed from the metrics of the same pinned font, so no pixel widths are
 * written down. Most tests call the layout function directly; the later ones go through a shown
 * widget and real mouse events.
 */
#include "views/style/ResponsiveText.h"

#include "PinnedFont.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QTest>
#include <QVBoxLayout>

using namespace fw;
using test::pinnedFont;

namespace {

// Includes any trailing blank in the text. Callers therefore write "aaa " for a word as the layout
// places it and "aaa" for its letters alone.
qreal advance(const QString& text)
{
    return QFontMetricsF(pinnedFont()).horizontalAdvance(text);
}

qreal lineHeight()
{
    return QFontMetricsF(pinnedFont()).height();
}

QList<ContentText> segments(const QList<MixContent>& content)
{
    QList<ContentText> result;
    for (const MixContent& segment : content)
        result.append(ContentText(segment));
    return result;
}

// Both font parameters get the pinned font, so advance() and lineHeight() hold for whichever of
// the two a segment uses.
ResponsiveText::Layout layoutOf(const QList<MixContent>& content, qreal width,
                                Qt::LayoutDirection direction = Qt::LeftToRight)
{
    return ResponsiveText::layout(segments(content), pinnedFont(), pinnedFont(), width, direction);
}

QStringList texts(const ResponsiveText::Layout& layout)
{
    QStringList result;
    for (const auto& word : layout.words)
        result.append(word.text);
    return result;
}

MixContent plain(const char* text)
{
    return MixContent::makeStaticText(QString::fromUtf8(text));
}

} // namespace

TEST(ResponsiveText, SplitsSegmentsIntoWordsWithTheirTrailingBlank)
{
    // A word gets one blank, even the last one and even if the text has none. Leading blanks
    // collapse into a single " " entry, doubled blanks inside add nothing, and a trailing blank
    // makes no extra entry. So "  double  blank " gives three entries and an empty text gives
    // none.
    const std::pair<const char*, QStringList> cases[] = {
        {"two words", {"two ", "words "}},
        {" Privacy Policy ", {" ", "Privacy ", "Policy "}},
        {"a", {"a "}},
        {"", {}},
        {"  double  blank ", {" ", "double ", "blank "}},
        {".", {". "}},
    };
    for (const auto& [text, words] : cases) {
        const ContentText content(plain(text));
        EXPECT_EQ(content.splitText(), words) << text;
        EXPECT_EQ(content.count(), words.size()) << text;
    }
}

TEST(ResponsiveText, WrapsWordByWordAtTheWidth)
{
    const qreal h = lineHeight();
    const qreal a = advance("aaa ");
    const qreal b = advance("bbb ");

    // Words follow each other without a gap; a segment that ends in a word and one that begins with a
    // blank meet with two blanks.
    const auto oneLine = layoutOf({plain("aaa"), MixContent::makeResponsiveText(" bbb", [] {})}, 1000);
    EXPECT_EQ(texts(oneLine), QStringList({"aaa ", " ", "bbb "}));
    EXPECT_EQ(oneLine.words.at(1).rect.left(), a);
    EXPECT_EQ(oneLine.words.at(2).rect.left(), a + advance(" "));
    // The blank belongs to the second segment, index 1. Clicks rely on this index to find the
    // action.
    EXPECT_EQ(oneLine.words.at(1).segment, 1);
    EXPECT_DOUBLE_EQ(oneLine.height, h);

    struct Case
    {
        const char* name;
        qreal width;
        int lines;
    };
    // A word stays on the line while its right edge, blank included, is at most the width. At a +
    // b the second word just fits; 0.01 less sends it to the next line.
    const Case cases[] = {
        {"ends exactly at the width", a + b, 1},
        {"ends a hair beyond it", a + b - 0.01, 2},
        // The trailing blank of the last word counts.
        {"fits only without its blank", a + advance("bbb"), 2},
    };
    for (const Case& c : cases) {
        const auto layout = layoutOf({plain("aaa bbb")}, c.width);
        ASSERT_EQ(layout.words.size(), 2) << c.name;
        const QRectF second = layout.words.at(1).rect;
        if (c.lines == 1) {
            EXPECT_EQ(second.topLeft(), QPointF(a, 0)) << c.name;
            EXPECT_DOUBLE_EQ(layout.height, h) << c.name;
        } else {
            // A new line at the leading edge, 6 px below the line before.
            EXPECT_EQ(second.topLeft(), QPointF(0, h + 6)) << c.name;
            // The gap of 6 lies between lines only, so two lines measure 2h + 6 and not 2h + 12.
            EXPECT_DOUBLE_EQ(layout.height, 2 * h + 6) << c.name;
        }
    }
}

TEST(ResponsiveText, EmptySegmentsAndRepeatedPassesDoNotMoveTheWords)
{
    EXPECT_TRUE(layoutOf({plain("")}, 100).words.isEmpty());
    EXPECT_EQ(layoutOf({}, 100).height, 0);

    // A last segment without words once left the running offsets where the pass ended.
    const QList<MixContent> content{plain("aaa bbb ccc"), plain("")};
    // At this width "ccc " falls on a second line, so the comparison covers a wrapped word as well
    // as the first line.
    const auto first = layoutOf(content, advance("aaa bbb "));
    const auto second = layoutOf(content, advance("aaa bbb "));
    ASSERT_EQ(first.words.size(), 3);
    EXPECT_EQ(first.words.at(0).rect.topLeft(), QPointF(0, 0));
    for (int i = 0; i < first.words.size(); ++i)
        EXPECT_EQ(first.words.at(i).rect, second.words.at(i).rect) << i;

    ResponsiveText widget(content);
    widget.setFont(pinnedFont());
    // The advance can be fractional while widget sizes are whole pixels. Rounding up keeps "aaa
    // bbb " on one line.
    widget.resize(int(advance("aaa bbb ")) + 1, 100);
    const auto before = widget.currentLayout();
    // repaint() paints immediately, so two full passes have run before the layout is read again.
    widget.repaint();
    widget.repaint();
    const auto after = widget.currentLayout();
    for (int i = 0; i < before.words.size(); ++i)
        EXPECT_EQ(before.words.at(i).rect, after.words.at(i).rect) << i;
}

TEST(ResponsiveText, AWordWiderThanTheLineStaysOnTheFirstLine)
{
    const qreal h = lineHeight();
    // Only the trailing blank reaches beyond the line: the word stays whole.
    const auto blankOver = layoutOf({plain("abcdef")}, advance("abcdef"));
    EXPECT_EQ(texts(blankOver), QStringList({"abcdef "}));
    EXPECT_EQ(blankOver.words.at(0).rect.top(), 0);

    // Text wider than a whole line (as Chinese runs without blanks are) is broken between characters.
    const QString run = QStringLiteral("abcdefghijklmnop");
    // Room for seven of the sixteen letters, so the run needs several pieces.
    const qreal width = advance(QStringLiteral("abcdefg"));
    const auto broken = layoutOf({plain("xy"), MixContent::makeStaticText(run)}, width);
    ASSERT_GE(broken.words.size(), 3);
    EXPECT_EQ(broken.words.at(0).text, QStringLiteral("xy "));
    EXPECT_EQ(broken.words.at(0).rect.top(), 0);
    QString joined;
    // Entry 0 is "xy " on the first line. Piece i then begins line i at the left edge, so its top
    // is i times the line height plus gap.
    for (int i = 1; i < broken.words.size(); ++i) {
        const auto& piece = broken.words.at(i);
        joined += piece.text;
        EXPECT_EQ(piece.rect.left(), 0) << i;
        EXPECT_DOUBLE_EQ(piece.rect.top(), i * (h + 6)) << i;
        // Trimmed because the blank after the last piece may reach past the width.
        EXPECT_LE(advance(piece.text.trimmed()), width) << i;
    }
    // The pieces put together give the run and its one blank: no character is lost or repeated at
    // a break.
    EXPECT_EQ(joined, run + QLatin1Char(' '));
}

TEST(ResponsiveText, RightToLeftStartsAtTheRightEdge)
{
    const QList<MixContent> content{plain("aaa bbb ccc")};
    // The 5 spare pixels show that words are mirrored about the given width and not about the
    // width of the text.
    const qreal width = advance("aaa bbb ") + 5;
    const auto ltr = layoutOf(content, width);
    const auto rtl = layoutOf(content, width, Qt::RightToLeft);
    ASSERT_EQ(ltr.words.size(), rtl.words.size());
    for (int i = 0; i < ltr.words.size(); ++i) {
        // A word's distance from the left edge becomes its distance from the right: the first
        // word, at 0, ends exactly at the width.
        EXPECT_DOUBLE_EQ(rtl.words.at(i).rect.right(), width - ltr.words.at(i).rect.left()) << i;
        EXPECT_EQ(rtl.words.at(i).rect.top(), ltr.words.at(i).rect.top()) << i;
    }
}

TEST(ResponsiveText, TakesTheHeightOfItsLinesInALayout)
{
    QWidget window;
    window.setFont(pinnedFont());
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new ResponsiveText({plain("one two three four five six seven eight nine ten")}, &window);
    layout->addWidget(text);
    // The stretch takes the spare part of the 400 pixels, so the text is given no more than its
    // own height.
    layout->addStretch();
    const int width = int(advance("one two three "));
    window.resize(width, 400);
    window.show();
    QCoreApplication::processEvents();

    const auto lines = text->currentLayout();
    // Two lines already measure 2h + 6, so this shows that the text wrapped, not how many lines it
    // took.
    EXPECT_GT(lines.height, 2 * lineHeight());
    // Rounded up to whole pixels, since rounding down would cut into the last line.
    EXPECT_EQ(text->heightForWidth(width), int(std::ceil(lines.height)));
    EXPECT_EQ(text->height(), text->heightForWidth(width));
}

TEST(ResponsiveText, AClickOnAnyWordOfATappableSegmentRunsItsActionOnce)
{
    int taps = 0;
    ResponsiveText text({plain("I agree to the"),
                         MixContent::makeResponsiveText(" Privacy Policy ", [&] { ++taps; }), plain(".")});
    text.setFont(pinnedFont());
    text.resize(600, 40);
    text.show();
    QCoreApplication::processEvents();

    const auto layout = text.currentLayout();
    // Finds a word by text and segment. An unknown word is recorded as a failure and yields the
    // point (0, 0), so the test still runs on.
    const auto centreOf = [&](const QString& word, int segment) {
        for (const auto& placed : layout.words) {
            if (placed.text == word && placed.segment == segment)
                return placed.rect.center().toPoint();
        }
        ADD_FAILURE() << word.toStdString();
        return QPoint();
    };

    // The blank entry in front of the link belongs to it.
    QTest::mouseClick(&text, Qt::LeftButton, {}, centreOf(QStringLiteral(" "), 1));
    EXPECT_EQ(taps, 1);
    QTest::mouseClick(&text, Qt::LeftButton, {}, centreOf(QStringLiteral("Policy "), 1));
    EXPECT_EQ(taps, 2);
    QTest::mouseClick(&text, Qt::LeftButton, {}, centreOf(QStringLiteral("agree "), 0));
    QTest::mouseClick(&text, Qt::RightButton, {}, centreOf(QStringLiteral("Privacy "), 1));
    // Pressed on the link, released on plain words: no tap.
    QTest::mousePress(&text, Qt::LeftButton, {}, centreOf(QStringLiteral("Privacy "), 1));
    QTest::mouseRelease(&text, Qt::LeftButton, {}, centreOf(QStringLiteral("the "), 0));
    // Unchanged since the second tap: plain words, the right button and a press released elsewhere
    // all leave the count alone.
    EXPECT_EQ(taps, 2);
}
