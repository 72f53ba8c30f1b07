/*
 * Clicks through the help and about pages and compares the addresses handed to RecordingUrlOpener,
 * which takes the place of the system's browser. A test deployment supplies the documentation host
 * and the refund address, and has to be installed before a link is clicked. The about page opens
 * two sheets, reached through pointers that may be null while a sheet is closed, so tests wait for
 * both existence and visibility. The last test needs no page: it lays out the description text
 * itself, in nine languages and at many widths, to look at where lines end.
 */
#include "base/Clock.h"
#include "config/AppVersionUtil.h"
#include "support/doubles/RecordingUrlOpener.h"
#include "support/ShowActive.h"
#include "support/TestDeployment.h"
#include "support/TestEnvironment.h"
#include "views/settings/AboutView.h"
#include "views/settings/AppDescriptionView.h"
#include "views/settings/FeatureView.h"
#include "views/settings/HelpView.h"
#include "views/settings/OpenSourceLibsView.h"
#include "views/style/AnimatedSVGView.h"
#include "views/style/Card.h"
#include "views/style/CardRow.h"
#include "views/style/InterfaceLanguage.h"
#include "views/style/SheetCloseButton.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>
#include <utility>

using namespace fw;
using test::waitUntil;

namespace {

// The documentation site is given as a bare host, to which the pages add the scheme and their
// paths; the refund address is complete and opened as it stands.
void installDocumentationSite()
{
    test::TestDeployment()
        .set(QStringLiteral("documentationHost"), QStringLiteral("docs.fernwick.test"))
        .set(QStringLiteral("refundURL"), QStringLiteral("https://refunds.fernwick.test/report"))
        .install();
}

} // namespace

TEST(HelpViewTest, EveryRowOpensItsAddressAndTheWholeRowTakesTheClick)
{
    installDocumentationSite();
    RecordingUrlOpener urls;
    HelpView view;
    view.resize(460, 600);
    ASSERT_TRUE(test::showActive(view));
    EXPECT_EQ(view.windowTitle(), QStringLiteral("How to use"));

    struct Case
    {
        const char* row;
        const char* address;
    };
    const Case cases[] = {
        {"How to use", "https://docs.fernwick.test/"},
        {"Frequently Asked Questions", "https://docs.fernwick.test/help-center/faq"},
        {"Missing a Purchase", "https://docs.fernwick.test/help-center/faq/missing-a-purchase"},
        {"Cancel a Subscription", "https://docs.fernwick.test/help-center/faq/cancel-a-subscription"},
        {"Request a Refund", "https://refunds.fernwick.test/report"},
        {"Contact Support", "https://docs.fernwick.test/help-center/contact-us"},
    };
    const QList<CardRow*> rows = view.findChildren<CardRow*>();
    // The table above has six entries as well, so a row added to the page without an expected
    // address fails here.
    ASSERT_EQ(rows.size(), 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Each row carries its English title as object name, which makes it possible to find it
        // and check its text separately.
        auto* row = view.findChild<CardRow*>(QString::fromUtf8(c.row));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(), QString::fromUtf8(c.row));
        // The count is taken before the click, so the check covers exactly one new address per
        // row, not merely that the address was opened at some time.
        const auto opened = urls.opened().size();
        // Near the trailing end, away from the title: the row is one button.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() * 3 / 4, row->height() / 2));
        ASSERT_EQ(urls.opened().size(), opened + 1);
        EXPECT_EQ(urls.opened().last(), QUrl(QString::fromUtf8(c.address)));
    }
}

TEST(HelpViewTest, DividersStandOnlyBetweenRows)
{
    installDocumentationSite();
    HelpView view;
    view.resize(460, 600);
    ASSERT_TRUE(test::showActive(view));
    QList<int> dividers;
    for (Card* card : view.findChildren<Card*>())
        dividers << card->dividerCount();
    // A card with n rows has n - 1 dividers. The cards hold one, three and two rows, six in all,
    // which gives 0, 2 and 1.
    EXPECT_EQ(dividers, QList<int>({0, 2, 1}));
}

// The view is a member and therefore already built when SetUp installs the deployment, so its
// links must look up their addresses later than in the constructor.
class AboutViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Runs timed pauses at a hundredth of their length, so a pause of one second would take
        // about 10 ms.
        Clock::setScaleForTesting(0.01);
        installDocumentationSite();
        view.resize(AboutView::kMinimumWidth, AboutView::kMinimumHeight);
        // A fatal failure in SetUp keeps the test body from running on a view that never became
        // active.
        ASSERT_TRUE(test::showActive(view));
    }

    // Links, logo and rows are all found as buttons by default; labels have to be asked for with
    // their type. The result is null when no child has that name and type.
    template<typename Widget = QAbstractButton> Widget* child(const char* name)
    {
        return view.findChild<Widget*>(QLatin1String(name));
    }

    RecordingUrlOpener urls;
    AboutView view;
};

TEST_F(AboutViewTest, ShowsTheVersionOfThisBuildAndNeverShrinksBelow400By500)
{
    EXPECT_EQ(view.windowTitle(), QStringLiteral("About Fernwick"));
    EXPECT_EQ(child<QLabel>("versionTitle")->text(), QStringLiteral("Version"));
    EXPECT_EQ(child<QLabel>("version")->text(), AppVersionUtil::currentVersion());
    EXPECT_FALSE(AppVersionUtil::currentVersion().isEmpty());
    // Written as numbers on purpose: a comparison with the constants used in SetUp would go on
    // passing after they were changed.
    EXPECT_EQ(view.minimumSize(), QSize(400, 500));
}

TEST_F(AboutViewTest, ThePolicyLinksOpenTheDocumentsOfTheDocumentationSite)
{
    QTest::mouseClick(child("termsLink"), Qt::LeftButton);
    QTest::mouseClick(child("privacyLink"), Qt::LeftButton);
    // Comparing the whole list checks the order and also that neither click opened anything more.
    EXPECT_EQ(urls.opened(),
              QList<QUrl>({QUrl(QStringLiteral("https://docs.fernwick.test/legal/terms-of-use")),
                           QUrl(QStringLiteral("https://docs.fernwick.test/legal/privacy-policy"))}));
}

TEST_F(AboutViewTest, TheLogoOpensTheDescriptionWithItsSevenFeaturesAndJumpsAgain)
{
    // Listening starts before the click, so no change of the animation is missed while the sheet
    // opens.
    QList<bool> animating;
    QObject::connect(view.logo(), &AnimatedSVGView::isAnimatingChanged, &view,
                     [&animating](bool value) { animating << value; });
    QTest::mouseClick(child("logoButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return view.appDescription() && view.appDescription()->isVisible(); }));
    AppDescriptionView* sheet = view.appDescription();
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("headline"))->text(),
              QStringLiteral("A VPN That's Always Secure, Stable, and Simple."));
    QStringList titles;
    for (FeatureView* feature : sheet->findChildren<FeatureView*>())
        titles << feature->title();
    // The titles are compared in the order of the sheet's children, so a moved feature fails as
    // well as a missing one.
    EXPECT_EQ(titles,
              QStringList({"AI-Powered Intelligent Connection", "Advanced Security and Encryption",
                           "Privacy-Centric Design", "Extensive Global Coverage",
                           "Reliable and High-Speed Infrastructure", "Secure Tunnel for Complete Protection",
                           "User-Friendly and Simple Setup"}));
    EXPECT_TRUE(sheet->findChildren<FeatureView*>().constFirst()->description().startsWith(
        QStringLiteral("Fernwick utilizes cutting-edge AI technology")));
    // The jump is asked for again once the short pause has passed.
    EXPECT_TRUE(waitUntil([&animating] { return animating.contains(true); }));

    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    // A closed sheet may be hidden or already gone, and both count as closed; `sheet` is not used
    // after the click.
    EXPECT_TRUE(waitUntil([this] { return !view.appDescription() || !view.appDescription()->isVisible(); }));
}

TEST_F(AboutViewTest, TheCreditsRowOpensTheCreditsWithTheThanksFirstAndEveryComponent)
{
    QTest::mouseClick(child("creditsRow"), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([this] { return view.openSourceCredits() && view.openSourceCredits()->isVisible(); }));
    OpenSourceLibsView* sheet = view.openSourceCredits();
    EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("thanks"))
                    ->text()
                    .startsWith(QStringLiteral(
                        "We owe a heartfelt thanks to all of these incredible open source projects.")));

    const QStringList names = OpenSourceLibsView::openSourceProjects();
    EXPECT_EQ(names.size(), 30);
    // Alphabetical without regard to case, each once; the components this build links among them.
    QStringList sorted = names;
    // Compares without case so that "libyaml" sorts before "OpenSSL"; by character codes every
    // name in lower case would come after all the capitals.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
    for (const char* linked : {"Qt Core", "Qt Widgets", "Qt Network", "Qt SVG", "libyaml", "zlib", "c-ares",
                               "QCoro", "QtKeychain", "OpenSSL", "GLib"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(linked))) << linked;
    QStringList shown;
    for (QLabel* label : sheet->findChild<QWidget*>(QStringLiteral("projects"))->findChildren<QLabel*>())
        shown << label->text();
    // The container holds one label per component in the list's order and no other label, so what
    // is shown cannot drift from openSourceProjects().
    EXPECT_EQ(shown, names);

    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_TRUE(
        waitUntil([this] { return !view.openSourceCredits() || !view.openSourceCredits()->isVisible(); }));
}

// The names of ciphers and protocols in the description are read as one word each: no language breaks a
// line inside one of them at any width the sheet may have (a break after "AES-256-" left "GCM" alone on
// the next line, and in Arabic its hyphen on the far side).
TEST(AppDescriptionTest, NoLineEndsInsideTheNameOfACipherInAnyLanguage)
{
    // Matches each name with or without the characters that forbid a break: a word joiner (U+2060)
    // after a hyphen, or a no-break space (U+00A0) in place of the ordinary one. The pattern finds
    // the names; whether they hold together is left to the layout.
    static const QRegularExpression names(
        QStringLiteral("AES-\\x{2060}?256-\\x{2060}?GCM|ChaCha20-\\x{2060}?Poly1305|TLS[ \\x{a0}]1\\.3"));
    InterfaceLanguage language;
    for (const char* code : {"en", "ar", "es", "fr", "hi", "ja", "ru", "zh-Hans", "zh-Hant"}) {
        SCOPED_TRACE(code);
        language.apply(QString::fromLatin1(code));
        // Built after the language is applied, so its texts are in that language.
        AppDescriptionView sheet;
        const QList<FeatureView*> features = sheet.findChildren<FeatureView*>();
        ASSERT_GE(features.size(), 2);
        // The second feature, the one about security and encryption, is the text that contains the
        // names.
        const QString text = features.at(1)->description();
        QList<std::pair<qsizetype, qsizetype>> spans;
        for (auto found = names.globalMatch(text); found.hasNext();) {
            const QRegularExpressionMatch name = found.next();
            spans.append({name.capturedStart(), name.capturedEnd()});
        }
        // One match for each of the three names. Without this check, a translation that spelled
        // them differently would leave nothing to test and pass.
        EXPECT_EQ(spans.size(), 3) << text.toStdString();
        // Line breaks depend on glyph widths, so the text is measured in the font of the label
        // that shows it.
        const QFont font = features.at(1)->findChild<QLabel*>(QStringLiteral("description"))->font();
        // 161 widths from 120 to 600; the small step moves the break through the text so that it
        // falls near each name at some width.
        for (int width = 120; width <= 600; width += 3) {
            QTextLayout layout(text, font);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // A line has no final length until its width is set, so this comes before
                // textLength() is read.
                line.setLineWidth(width);
                const qsizetype end = line.textStart() + line.textLength();
                // Both comparisons are strict, so a line may end right before a name or right
                // after it. For "AES-256-GCM" at 10 to 21, a line ending at 18, after "AES-256-",
                // fails, while 10 and 21 pass.
                for (const auto& [start, stop] : std::as_const(spans))
                    EXPECT_FALSE(start < end && end < stop)
                        << "width " << width << ": " << text.mid(start, stop - start).toStdString();
            }
            layout.endLayout();
        }
    }
}
