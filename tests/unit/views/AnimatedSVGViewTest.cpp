/*
 * Checks the animated logo from the cutting of its SVG up to the widget that makes the cat jump.
 * SvgLayers splits the picture into the group that moves and the rest that stays; the view draws
 * both and shifts the group by an offset taken from a spring. Looped and single jumps are child
 * animations found under separate keys, and they begin after the event loop has run, so tests wait
 * for the key to appear. The fixture redirects the icon folder through an environment variable,
 * which has to happen before a view is built.
 */
#include "views/style/AnimatedSVGView.h"

#include "base/Clock.h"
#include "base/Paths.h"
#include "support/StdoutCapture.h"
#include "support/TestEnvironment.h"
#include "views/style/Icons.h"
#include "views/style/SvgLayers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QVariantAnimation>

using namespace fw;
using fw::test::StdoutCapture;
using fw::test::TestEnvironment;
using fw::test::waitUntil;

namespace {

constexpr auto kLogo = "logo";

// The picture: a ground that stays and a cat (a group) that jumps, with a nested group inside the cat.
constexpr auto kPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect id="ground" x="0" y="80" width="100" height="20" fill="#2FB380"/>
  <g id="cat" fill="#565DBD">
    <rect x="30" y="30" width="40" height="40"/>
    <g id="face"><circle cx="50" cy="45" r="5" fill="#FFFFFF"/></g>
  </g>
</svg>)";

// It does have a group, but with another id, so the view must look for the id and not for just any
// group.
constexpr auto kWithoutCat =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect x="0" y="80" width="100" height="20" fill="#2FB380"/>
  <g id="dog"><rect x="30" y="30" width="40" height="40"/></g>
</svg>)";

// The mascot's spring, solved here on its own: mass 0.6, stiffness 150, damping 8, initial velocity −20
// (away from rest), from 0 to 1.
double springProgress(double seconds)
{
    // With these values the decay is 8 / 1.2 = 6.67 and the frequency √(250 − 44.4) = 14.3. The
    // root needs a positive argument, meaning a spring that swings; with much more damping this
    // formula would no longer hold.
    const double mass = 0.6, stiffness = 150, damping = 8, velocity = -20;
    const double decay = damping / (2 * mass);
    const double frequency = std::sqrt(stiffness / mass - decay * decay);
    // Chosen so that progress is 0 at time 0: 1 + a = 0. The next constant follows from the slope
    // at time 0, which has to equal the initial velocity: frequency · b − decay · a = velocity.
    const double a = -1;
    const double b = (velocity + decay * a) / frequency;
    return 1 + std::exp(-decay * seconds) *
                   (a * std::cos(frequency * seconds) + b * std::sin(frequency * seconds));
}

// Points the icon folder at a private directory for the length of a test and puts the earlier
// value back afterwards, so tests can write their own logo without touching the shipped one.
class AnimatedSVGViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_savedBundle = qgetenv(Paths::kBundleDirEnv);
        m_bundle = TestEnvironment::root() + QStringLiteral("/bundle");
        QDir().mkpath(m_bundle + QStringLiteral("/icons"));
        qputenv(Paths::kBundleDirEnv, QFile::encodeName(m_bundle));
    }

    void TearDown() override { qputenv(Paths::kBundleDirEnv, m_savedBundle); }

    // Replaces the earlier content, and the file is closed on return, so a view built next reads
    // the complete bytes. A failed assertion here leaves only this helper; the calling test goes
    // on.
    void writeLogo(const QByteArray& bytes)
    {
        QFile file(m_bundle + QStringLiteral("/icons/logo.svg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void useShippedBundle() { qputenv(Paths::kBundleDirEnv, m_savedBundle); }

    // The key is the animation's object name. The result is null when no such jump exists, and the
    // view keeps ownership.
    static QVariantAnimation* jumpOf(const AnimatedSVGView& view, const char* key)
    {
        return view.findChild<QVariantAnimation*>(QLatin1String(key));
    }

    static bool jumpsUnder(const AnimatedSVGView& view, const char* key)
    {
        return waitUntil([&] { return view.animationKey() == QLatin1String(key); });
    }

private:
    QByteArray m_savedBundle;
    QString m_bundle;
};

// Starts from a transparent canvas, so an alpha of 0 afterwards means that nothing was painted
// there.
QImage rendered(const std::function<void(QPainter&)>& draw)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    return image;
}

// A pixel counts once, however many of its channels are off by more than the tolerance. Both
// images must have the same size, since the loops follow the first and read the second at the same
// places.
int differingPixels(const QImage& a, const QImage& b, int tolerance)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > tolerance || std::abs(p.green() - q.green()) > tolerance ||
                std::abs(p.blue() - q.blue()) > tolerance || std::abs(p.alpha() - q.alpha()) > tolerance)
                ++count;
        }
    return count;
}

} // namespace

TEST_F(AnimatedSVGViewTest, TheRestAndTheGroupMakeTheWholePicture)
{
    SvgLayers layers;
    ASSERT_EQ(layers.load(kPicture, QStringLiteral("cat")), SvgLayers::Status::loaded);
    ASSERT_TRUE(layers.hasGroup());
    EXPECT_EQ(layers.size(), QSizeF(100, 100));

    const QRectF target(0, 0, 100, 100);
    QSvgRenderer whole{QByteArray(kPicture)};
    const QImage expected = rendered([&](QPainter& p) { whole.render(&p, target); });
    const QImage layered = rendered([&](QPainter& p) {
        layers.renderRest(p, target);
        layers.renderGroup(p, target);
    });
    // Leaves room for small rounding differences where edges are blended in two passes instead of
    // one.
    EXPECT_LE(differingPixels(expected, layered, 8), 20);

    // The rest alone has the ground and no cat.
    const QImage rest = rendered([&](QPainter& p) { layers.renderRest(p, target); });
    // The point (50, 90) lies in the ground, which starts at y = 80. The point (35, 35) lies in
    // the cat's body, clear of the white circle around (50, 45), so the two colours tell the
    // layers apart.
    EXPECT_EQ(rest.pixelColor(50, 90), QColor(0x2F, 0xB3, 0x80));
    EXPECT_EQ(rest.pixelColor(35, 35).alpha(), 0);
    const QImage cat = rendered([&](QPainter& p) { layers.renderGroup(p, target); });
    EXPECT_EQ(cat.pixelColor(35, 35), QColor(0x56, 0x5D, 0xBD));
    EXPECT_EQ(cat.pixelColor(50, 90).alpha(), 0);
}

TEST_F(AnimatedSVGViewTest, CutsTheLastGroupWithTheIdOutOfTheDocument)
{
    // In the last row é is one character in a QString but two bytes in UTF-8. Cut positions
    // counted in bytes would miss the group's end there.
    const struct
    {
        const char* document;
        const char* rest;
        bool found;
    } cases[] = {
        {R"(<svg><g id="cat"><path/></g><rect/></svg>)", R"(<svg><rect/></svg>)", true},
        {R"(<svg><g id="cat"/><rect/></svg>)", R"(<svg><rect/></svg>)", true},
        // Only the last of two, and only groups: a path with the id stays.
        {R"(<svg><g id="cat"><a/></g><g id="cat"><b/></g></svg>)", R"(<svg><g id="cat"><a/></g></svg>)",
         true},
        {R"(<svg><path id="cat"/></svg>)", R"(<svg><path id="cat"/></svg>)", false},
        // A group with an empty id is no match for anything.
        {R"(<svg><g id=""><path/></g></svg>)", R"(<svg><g id=""><path/></g></svg>)", false},
        {R"(<svg><g id="outer"><g id="cat">é</g></g></svg>)", R"(<svg><g id="outer"></g></svg>)", true},
    };
    for (const auto& c : cases) {
        bool found = false;
        const std::optional<QString> rest =
            SvgLayers::withoutGroup(QString::fromUtf8(c.document), QStringLiteral("cat"), &found);
        ASSERT_TRUE(rest.has_value()) << c.document;
        EXPECT_EQ(*rest, QString::fromUtf8(c.rest)) << c.document;
        EXPECT_EQ(found, c.found) << c.document;
    }
    bool found = false;
    // Markup that is not well formed gives no value at all, which callers can tell apart from a
    // document returned unchanged with found false.
    EXPECT_FALSE(
        SvgLayers::withoutGroup(QStringLiteral("<svg><g id=\"cat\"></svg>"), QStringLiteral("cat"), &found));
}

TEST_F(AnimatedSVGViewTest, TheJumpFollowsTheSpringUpAndBack)
{
    writeLogo(kPicture);
    AnimatedSVGView view(QLatin1String(kLogo), false, true);
    ASSERT_TRUE(jumpsUnder(view, AnimatedSVGView::kLoopKey));
    QVariantAnimation* jump = jumpOf(view, AnimatedSVGView::kLoopKey);
    ASSERT_NE(jump, nullptr);

    // Out to the top and back: the spring settles in a little more than a second each way.
    const int duration = jump->duration();
    EXPECT_EQ(duration, int(AnimatedSVGView::jumpDuration().count()));
    EXPECT_GT(duration, 2000);
    EXPECT_LT(duration, 2600);
    // Half the duration in seconds, the moment the spring reaches the top: 2200 ms would give 1.1.
    const double settle = duration / 2000.0;

    // The way down replays the spring backwards, so 300 ms before the end the cat is where it was
    // 300 ms after the start.
    const struct
    {
        int ms;
        double spring;
    } samples[] = {
        {0, 0},
        // The cat crouches first (the spring starts away from rest), about 8 units down.
        {50, 0.050},
        {120, 0.120},
        {300, 0.300},
        {600, 0.600},
        {duration / 2, settle},
        // Backwards on the way down.
        {duration - 300, 0.300},
        {duration - 50, 0.050},
    };
    for (const auto& sample : samples) {
        // Setting the time updates the offset at once, so the curve is checked without waiting for
        // real time to pass.
        jump->setCurrentTime(sample.ms);
        EXPECT_NEAR(view.jumpOffset(), -AnimatedSVGView::kJumpHeight * springProgress(sample.spring), 0.05)
            << sample.ms << " ms";
    }
    // At 50 ms the spring's progress is about −0.42. Times −20 that gives some 8.3 units, and
    // positive means downwards.
    jump->setCurrentTime(50);
    EXPECT_GT(view.jumpOffset(), 7);
    jump->setCurrentTime(duration / 2);
    // The spring is cut off while still settling, so the top is close to −20 but not exact.
    EXPECT_NEAR(view.jumpOffset(), -20, 0.03);
    // Somewhere on the way up the spring overshoots the top.
    double highest = 0;
    // Up is negative, so the highest point is the minimum; it must pass the resting height of 20
    // by more than one unit.
    for (int ms = 0; ms < duration / 2; ms += 10) {
        jump->setCurrentTime(ms);
        highest = std::min(highest, view.jumpOffset());
    }
    EXPECT_LT(highest, -21);
}

TEST_F(AnimatedSVGViewTest, TheCatMovesAndTheRestStays)
{
    writeLogo(kPicture);
    QWidget window;
    // The window is the parent and deletes the view.
    auto* view = new AnimatedSVGView(QLatin1String(kLogo), false, true, {}, &window);
    view->resize(view->sizeHint());
    window.show();
    ASSERT_TRUE(jumpsUnder(*view, AnimatedSVGView::kLoopKey));
    QVariantAnimation* jump = jumpOf(*view, AnimatedSVGView::kLoopKey);
    jump->setCurrentTime(0);
    const QImage rest = view->grab().toImage();
    jump->setCurrentTime(jump->duration() / 2);
    const QImage up = view->grab().toImage();

    ASSERT_EQ(rest.size(), up.size());
    // The ground's rows are the same; the cat's are not.
    const int groundRow = rest.height() - 4;
    for (int x = 0; x < rest.width(); x += 5)
        EXPECT_EQ(rest.pixelColor(x, groundRow), up.pixelColor(x, groundRow)) << x;
    EXPECT_GT(differingPixels(rest, up, 8), 100);
}

TEST_F(AnimatedSVGViewTest, TheLoopRunsWhileTheHostAsksAndStopsWithTheApplication)
{
    writeLogo(kPicture);
    std::optional<QSizeF> loadedSize;
    AnimatedSVGView view(QLatin1String(kLogo), false, true, [&](const QSizeF& size) { loadedSize = size; });
    QSignalSpy written(&view, &AnimatedSVGView::isAnimatingChanged);
    // The size is reported from within the constructor: no event has been processed yet.
    EXPECT_EQ(loadedSize, QSizeF(100, 100));
    EXPECT_TRUE(view.hasCat());
    EXPECT_TRUE(view.isAnimating());
    ASSERT_TRUE(jumpsUnder(view, AnimatedSVGView::kLoopKey));
    // In Qt a loop count of −1 repeats until stopped.
    EXPECT_EQ(jumpOf(view, AnimatedSVGView::kLoopKey)->loopCount(), -1);

    // A second start while the loop runs changes nothing.
    QPointer<QVariantAnimation> first = jumpOf(view, AnimatedSVGView::kLoopKey);
    view.setAnimating(true);
    view.startAnimation(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(jumpOf(view, AnimatedSVGView::kLoopKey), first.data());

    // The host stops it: the jump goes at once.
    view.setAnimating(false);
    EXPECT_EQ(view.animationKey(), QString());
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(view.isAnimating());
    view.setAnimating(true);
    ASSERT_TRUE(jumpsUnder(view, AnimatedSVGView::kLoopKey));

    // The application stops being active: the jump stops and the view reports it.
    written.clear();
    // Emitting the signal by hand stands in for the real change of state. The jump ends during the
    // call, while the flag may follow later, hence the wait.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(view.animationKey(), QString());
    ASSERT_TRUE(waitUntil([&] { return !view.isAnimating(); }));
    // The spy was emptied before, so this proves a single report of false.
    EXPECT_EQ(written.size(), 1);
    EXPECT_EQ(written.at(0).at(0).toBool(), false);

    // Active again, the loop does not come back by itself...
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.animationKey(), QString());
    // ...only once the host asks again; then it also resumes with the application.
    view.setAnimating(true);
    ASSERT_TRUE(jumpsUnder(view, AnimatedSVGView::kLoopKey));
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    // The request made while the application is inactive is what brings the loop back on
    // activation; without one, as above, the cat stays still.
    view.setAnimating(true);
    QCoreApplication::processEvents();
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(jumpsUnder(view, AnimatedSVGView::kLoopKey));
}

TEST_F(AnimatedSVGViewTest, AStopRightAfterAStartLeavesTheCatStill)
{
    writeLogo(kPicture);
    AnimatedSVGView view(QLatin1String(kLogo), false, false);
    view.setAnimating(true);
    view.setAnimating(false);
    // Runs the deferred start, if one is still queued; the stop must have cancelled it. The second
    // round would also catch a start that posts another event.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.animationKey(), QString());
    EXPECT_FALSE(view.isAnimating());
}

TEST_F(AnimatedSVGViewTest, AClickJumpsOnceAndASecondClickStartsAgain)
{
    // Jumps of a few milliseconds.
    Clock::setScaleForTesting(0.01);
    writeLogo(kPicture);
    // Built with true, false the view rests until it is clicked and then jumps once; built with
    // false, true it loops from the start.
    AnimatedSVGView view(QLatin1String(kLogo), true, false);
    view.show();
    EXPECT_EQ(view.animationKey(), QString());

    QTest::mouseClick(&view, Qt::LeftButton);
    ASSERT_TRUE(jumpsUnder(view, AnimatedSVGView::kOnceKey));
    EXPECT_TRUE(view.isAnimating());
    QPointer<QVariantAnimation> first = jumpOf(view, AnimatedSVGView::kOnceKey);
    EXPECT_EQ(first->loopCount(), 1);

    QTest::mouseClick(&view, Qt::LeftButton);
    // The second click deletes the running jump during the click itself, so two jumps never
    // overlap.
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(jumpsUnder(view, AnimatedSVGView::kOnceKey));

    // The jump ends by itself and leaves the flag as it was.
    ASSERT_TRUE(waitUntil([&] { return view.animationKey().isEmpty(); }));
    EXPECT_TRUE(view.isAnimating());
    EXPECT_EQ(view.jumpOffset(), 0);

    // Every write of true by the host plays the jump once more.
    view.setAnimating(true);
    ASSERT_TRUE(jumpsUnder(view, AnimatedSVGView::kOnceKey));
}

TEST_F(AnimatedSVGViewTest, APictureWithoutACatStaysStill)
{
    writeLogo(kWithoutCat);
    // A picture without the cat is valid and not an error: each way of starting a jump is tried,
    // and none may print a message.
    StdoutCapture capture;
    AnimatedSVGView view(QLatin1String(kLogo), true, true);
    view.show();
    view.setAnimating(true);
    view.startAnimation(true);
    QTest::mouseClick(&view, Qt::LeftButton);
    QCoreApplication::processEvents();
    const QString printed = capture.finish();

    EXPECT_TRUE(view.hasPicture());
    EXPECT_FALSE(view.hasCat());
    EXPECT_EQ(view.animationKey(), QString());
    EXPECT_EQ(printed, QString());
    EXPECT_FALSE(view.grab().isNull());
}

TEST_F(AnimatedSVGViewTest, MissingInvalidAndUnrenderablePicturesSayWhyAndShowNothing)
{
    // The messages name three stages: finding the file, parsing it, and making layers from it. The
    // picture of zero size is well formed and fails only at the last stage.
    const struct
    {
        const char* name;
        std::optional<QByteArray> file;
        const char* message;
    } cases[] = {
        {"nosuch", std::nullopt, "Could not find or load the SVG file named nosuch\n"},
        {kLogo, std::nullopt, "Could not find or load the SVG file named logo\n"},
        {kLogo, QByteArray("this is not a picture"), "Could not parse SVG data for logo.svg\n"},
        {kLogo, QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><g id=\"cat\"></svg>"),
         "Could not parse SVG data for logo.svg\n"},
        {kLogo, QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"/>"),
         "Could not create SvgLayers from logo.svg\n"},
        // Text in another encoding than UTF-8 cannot be cut into layers.
        {kLogo,
         QByteArray(
             "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><svg xmlns=\"http://www.w3.org/2000/svg\" "
             "width=\"10\" height=\"10\"><desc>caf\xe9</desc></svg>"),
         "Could not create SvgLayers from logo.svg\n"},
    };
    for (const auto& c : cases) {
        // Removes the logo of the previous row, so that a row without a file really finds none.
        QFile::remove(TestEnvironment::root() + QStringLiteral("/bundle/icons/logo.svg"));
        if (c.file)
            writeLogo(*c.file);
        // Capturing starts before the view is built, so that messages from its constructor are
        // caught too.
        StdoutCapture capture;
        bool sizeLoaded = false;
        AnimatedSVGView view(QLatin1String(c.name), false, true, [&](const QSizeF&) { sizeLoaded = true; });
        view.resize(100, 100);
        view.show();
        view.setAnimating(true);
        QCoreApplication::processEvents();
        const QImage shown = view.grab().toImage();
        // Ends the capture before the checks, because gtest reports failures on standard output as
        // well.
        const QString printed = capture.finish();

        // Comparing the whole text also proves that the message appears once, although the view is
        // shown and asked to animate after loading.
        EXPECT_EQ(printed.toStdString(), c.message) << c.name;
        EXPECT_FALSE(view.hasPicture()) << c.message;
        EXPECT_FALSE(sizeLoaded) << c.message;
        EXPECT_EQ(view.animationKey(), QString()) << c.message;
        EXPECT_FALSE(shown.isNull());
    }
}

TEST_F(AnimatedSVGViewTest, TheShippedLogoHasACat)
{
    // Has to come before the view is built, as SetUp has pointed the icon folder at the test
    // directory. This guards the real logo: losing the cat group in a redrawn file would stop the
    // jump without any message.
    useShippedBundle();
    AnimatedSVGView view(QLatin1String(Icons::kLogo), false, false);
    EXPECT_TRUE(view.hasPicture());
    EXPECT_TRUE(view.hasCat());
}
