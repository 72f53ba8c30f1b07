#include "views/style/FlippingText.h"

#include "base/Clock.h"
#include "support/TestEnvironment.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QVariantAnimation>

using namespace fw;
using fw::test::waitUntil;

namespace {

// A period of 180 ms and turns of 10 ms: ticks far enough apart that a test never misses one.
constexpr double kTimeScale = 0.1;

class FlippingTextTest : public testing::Test
{
protected:
    void SetUp() override { Clock::setScaleForTesting(kTimeScale); }
};

// Waits for the next word: the turn out, then the index moved on and the word turned back in.
bool nextWordShown(const FlippingText& text, int index)
{
    return waitUntil(
        [&] { return text.currentWordIndex() == index && !text.isFlipped() && text.angle() == 0; });
}

} // namespace

TEST_F(FlippingTextTest, ShowsTheWordsInListOrderAndStartsAgainAfterTheLast)
{
    FlippingText text({QStringLiteral(" Hopping"), QStringLiteral(" Jumping"), QStringLiteral(" Climbing")});
    EXPECT_EQ(text.currentWord(), " Hopping");
    EXPECT_FALSE(text.isFlipping());

    QElapsedTimer sinceShown;
    sinceShown.start();
    text.show();
    EXPECT_TRUE(text.isFlipping());
    EXPECT_EQ(text.currentWordIndex(), 0);

    // The first tick comes one whole period after the view appeared, and turns the word out first.
    ASSERT_TRUE(waitUntil([&] { return text.isFlipped(); }));
    // Not at once: a whole period, less the 5 % by which Qt lets a coarse timer fire early.
    EXPECT_GE(sinceShown.elapsed(), Clock::scaledMs(FlippingText::kTotalCycle) * 95 / 100 - 1);
    EXPECT_EQ(text.currentWordIndex(), 0);
    // The word turns away to 200 degrees, then back to rest with the next word.
    const auto* turn = text.findChild<QVariantAnimation*>();
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->endValue().toDouble(), FlippingText::kFlippedAngle);

    ASSERT_TRUE(nextWordShown(text, 1));
    EXPECT_EQ(text.currentWord(), " Jumping");
    EXPECT_EQ(turn->endValue().toDouble(), 0);
    EXPECT_DOUBLE_EQ(text.opacity(), 1);
    ASSERT_TRUE(nextWordShown(text, 2));
    ASSERT_TRUE(nextWordShown(text, 0));
    EXPECT_EQ(text.currentWord(), " Hopping");
}

TEST_F(FlippingTextTest, ASingleWordFlipsOutAndBackIn)
{
    FlippingText text({QStringLiteral("only")});
    text.show();
    ASSERT_TRUE(waitUntil([&] { return text.isFlipped(); }));
    ASSERT_TRUE(nextWordShown(text, 0));
    EXPECT_EQ(text.currentWord(), "only");
}

TEST_F(FlippingTextTest, AnEmptyListShowsNothingAndSurvivesItsTicks)
{
    FlippingText text({});
    text.show();
    EXPECT_EQ(text.currentWord(), QString());
    ASSERT_TRUE(waitUntil([&] { return text.isFlipped(); }));
    ASSERT_TRUE(nextWordShown(text, 0));
    // Without a word there is no frame to fill.
    EXPECT_EQ(text.width(), 0);
}

TEST_F(FlippingTextTest, HidingStopsTheTimerAndShowingStartsANewOne)
{
    FlippingText text({QStringLiteral("a"), QStringLiteral("b")});
    text.show();
    EXPECT_TRUE(text.isFlipping());
    text.hide();
    EXPECT_FALSE(text.isFlipping());
    text.show();
    EXPECT_TRUE(text.isFlipping());
}

// What follows the word stays beside it: the frame is as wide as the word shown, however wide the others
// are and whatever room the layout offers.
TEST_F(FlippingTextTest, IsAsWideAsTheWordItShowsWhateverTheRoomAround)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    const QString longest = QStringLiteral(" Supercalifragilisticexpialidocious");
    auto* text = new FlippingText({QStringLiteral(" Hop"), longest, QStringLiteral("跳")});
    layout->addWidget(text);
    window.resize(1200, 100);
    window.show();
    const QFontMetricsF metrics(text->font());
    const auto fits = [&](const QString& word) {
        QCoreApplication::processEvents();
        return text->width() >= metrics.horizontalAdvance(word) &&
               text->width() < metrics.horizontalAdvance(word) + 2;
    };
    EXPECT_TRUE(fits(QStringLiteral(" Hop")));
    ASSERT_TRUE(nextWordShown(*text, 1));
    EXPECT_TRUE(fits(longest));
    const int wide = text->width();
    window.resize(60, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(text->width(), wide);
    ASSERT_TRUE(nextWordShown(*text, 2));
    EXPECT_TRUE(fits(QStringLiteral("跳")));
}

TEST_F(FlippingTextTest, TurnsAboutTheHorizontalCentreLineInPerspective)
{
    const QSizeF size(160, 40);
    const QPointF topLeft(0, 0);
    const QPointF topRight(160, 0);
    const QPointF bottomLeft(0, 40);
    const QPointF bottomRight(160, 40);
    const QPointF centreLeft(0, 20);

    // At rest nothing moves.
    const QTransform rest = FlippingText::flipTransform(0, size);
    for (const QPointF& corner : {topLeft, topRight, bottomLeft, bottomRight})
        EXPECT_EQ(rest.map(corner), corner);

    // Half a turn mirrors the view about its centre line.
    const QTransform halfTurn = FlippingText::flipTransform(180, size);
    EXPECT_NEAR(halfTurn.map(topLeft).y(), 40, 1e-9);
    EXPECT_NEAR(halfTurn.map(bottomRight).y(), 0, 1e-9);
    EXPECT_NEAR(halfTurn.map(topRight).x(), 160, 1e-9);

    // On the way the edge coming towards the eye grows and the other shrinks; the centre line stays.
    // The eye stands 160 / 0.5 = 320 px away: at 60° the bottom edge comes 20·sin 60° nearer and the
    // top edge goes as far back.
    const QTransform tilted = FlippingText::flipTransform(60, size);
    const double topWidth = tilted.map(topRight).x() - tilted.map(topLeft).x();
    const double bottomWidth = tilted.map(bottomRight).x() - tilted.map(bottomLeft).x();
    const double nearer = 20 * std::sin(60 * M_PI / 180);
    EXPECT_NEAR(topWidth, 160 * 320 / (320 + nearer), 1e-6);
    EXPECT_NEAR(bottomWidth, 160 * 320 / (320 - nearer), 1e-6);
    EXPECT_EQ(tilted.map(centreLeft), centreLeft);
}
