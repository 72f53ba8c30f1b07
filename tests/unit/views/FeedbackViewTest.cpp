/*
 * Plays a user at the feedback page: typing, submitting, following the link and closing the
 * confirmation. The scripted backend holds each ticket until a test answers it or lets it fail, so
 * the page can be examined while it is submitting. Alerts and opened links are recorded by doubles
 * instead of reaching the screen or a browser.
 */
#include "views/settings/FeedbackView.h"

#include "support/doubles/RecordingUrlOpener.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/ScriptedRequests.h"
#include "support/ShowActive.h"
#include "support/TestDeployment.h"
#include "support/TestEnvironment.h"
#include "views/settings/FeedbackSheetView.h"
#include "views/style/ResponsiveText.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using namespace fw;
using test::ScriptedRequests;
using test::waitUntil;

namespace {

class FeedbackViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The page has to be active, because the placeholder depends on keyboard focus and an
        // inactive window gives none.
        view.resize(460, 480);
        ASSERT_TRUE(test::showActive(view));
    }

    QPlainTextEdit* editor() { return view.findChild<QPlainTextEdit*>(QStringLiteral("editor")); }
    QAbstractButton* submit() { return view.findChild<QAbstractButton*>(QStringLiteral("submitButton")); }
    // Looked up anew at each call, since the sheet exists only from an accepted ticket until it is
    // closed; null means there is none.
    FeedbackSheetView* sheet() { return view.findChild<FeedbackSheetView*>(); }

    ScriptedRequests backend;
    ScriptedAlertPresenter alerts;
    RecordingUrlOpener urls;
    // Declared last, so the backend and the doubles exist before the page and outlive it.
    FeedbackView view{backend.ticket()};
};

} // namespace

TEST_F(FeedbackViewTest, ThePlaceholderStandsInForTheTextOnlyUntilTheUserClicksIntoIt)
{
    EXPECT_EQ(editor()->placeholderText(), QStringLiteral("Describe the issue or share your suggestions..."));
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton);
    ASSERT_TRUE(editor()->hasFocus());
    EXPECT_TRUE(editor()->placeholderText().isEmpty());
    // The editor is still empty when it loses the focus, so the placeholder returns.
    submit()->setFocus();
    EXPECT_FALSE(editor()->placeholderText().isEmpty());
}

TEST_F(FeedbackViewTest, TheConsentLinesLinkOpensThePrivacyPolicy)
{
    test::TestDeployment()
        .set(QStringLiteral("documentationHost"), QStringLiteral("docs.fernwick.test"))
        .install();
    auto* consent = view.findChild<ResponsiveText*>(QStringLiteral("consent"));
    ASSERT_TRUE(consent);
    QStringList words;
    QPointF linkWord;
    // Gathers the whole sentence and finds a point to click. Segment 1 is the link; as later words
    // overwrite earlier ones, the point ends up in the middle of its last non-blank word.
    for (const auto& word : consent->currentLayout().words) {
        words.append(word.text);
        if (word.segment == 1 && !word.text.trimmed().isEmpty())
            linkWord = word.rect.center();
    }
    // simplified() folds runs of white space into one blank, so the comparison does not depend on
    // how the words were split.
    EXPECT_EQ(words.join(QString()).simplified(),
              QStringLiteral(
                  "By tapping \"Submit\", some data including logs and crash data will be sent to Fernwick "
                  "to fix problems and improve our services, subject to our Privacy Policy ."));
    QTest::mouseClick(consent, Qt::LeftButton, {}, linkWord.toPoint());
    ASSERT_EQ(urls.opened().size(), 1);
    EXPECT_EQ(urls.opened().first(), QUrl(QStringLiteral("https://docs.fernwick.test/legal/privacy-policy")));

    // A deployment without a documentation site has nothing to open.
    test::TestDeployment().set(QStringLiteral("documentationHost"), QString()).install();
    // The same page and the same point as before: the host is looked up at the click, so the count
    // stays at 1.
    QTest::mouseClick(consent, Qt::LeftButton, {}, linkWord.toPoint());
    EXPECT_EQ(urls.opened().size(), 1);
}

TEST_F(FeedbackViewTest, AnAcceptedTicketConfirmsAndDoneLeavesAFreshPage)
{
    QSignalSpy dismissed(&view, &FeedbackView::dismissRequested);
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton);
    QTest::keyClicks(editor(), QStringLiteral("The Tokyo nodes time out"));
    QTest::mouseClick(submit(), Qt::LeftButton);
    // The backend has not answered yet, so this is the state that keeps a second ticket from being
    // sent.
    EXPECT_EQ(submit()->text(), QStringLiteral("Submitting..."));
    EXPECT_FALSE(submit()->isEnabled());
    EXPECT_EQ(backend.messages(), QStringList{QStringLiteral("The Tokyo nodes time out")});

    backend.answer(R"({"success": true})");
    // The page is already reset behind the sheet, but asks to be dismissed only after "Done".
    ASSERT_TRUE(waitUntil([this] { return sheet() && sheet()->isVisible(); }));
    EXPECT_TRUE(editor()->toPlainText().isEmpty());
    EXPECT_EQ(submit()->text(), QStringLiteral("Submit"));
    EXPECT_TRUE(alerts.presented().isEmpty());
    EXPECT_TRUE(dismissed.isEmpty());

    QTest::mouseClick(sheet()->findChild<QAbstractButton*>(QStringLiteral("doneButton")), Qt::LeftButton);
    // sheet() finds a hidden sheet too, so this waits until it is really gone from the page.
    ASSERT_TRUE(waitUntil([this] { return !sheet(); }));
    EXPECT_EQ(dismissed.size(), 1);
    EXPECT_TRUE(submit()->isEnabled());
    EXPECT_FALSE(editor()->placeholderText().isEmpty());
}

TEST_F(FeedbackViewTest, ClosingTheConfirmationAnotherWayOnlyClosesIt)
{
    QSignalSpy dismissed(&view, &FeedbackView::dismissRequested);
    QTest::mouseClick(submit(), Qt::LeftButton);
    // An answer without an error counts as accepted, even without a "success" field; the empty
    // text was submitted as well.
    backend.answer("{}");
    ASSERT_TRUE(waitUntil([this] { return sheet() && sheet()->isVisible(); }));
    // Closes the sheet without "Done", so no dismissRequested may follow.
    sheet()->reject();
    ASSERT_TRUE(waitUntil([this] { return !sheet(); }));
    EXPECT_TRUE(dismissed.isEmpty());
}

TEST_F(FeedbackViewTest, ARefusedTicketKeepsTheTextAndShowsTheBackendsMessage)
{
    struct Case
    {
        const char* what;
        std::function<void(ScriptedRequests&)> settle;
        const char* message;
    };
    // A refusal shows the backend's own message when there is one; a refusal without it and a
    // request that fails both fall back to "Server Error".
    const Case cases[] = {
        {"refused",
         [](ScriptedRequests& b) { b.answer(R"({"error": {"code": 7, "message": "<i>Too</i> many"}})"); },
         "<i>Too</i> many"},
        {"refused without a text", [](ScriptedRequests& b) { b.answer(R"({"error": {"code": 7}})"); },
         "Server Error"},
        {"no answer", [](ScriptedRequests& b) { b.fail(); }, "Server Error"},
    };
    editor()->setPlainText(QStringLiteral("Please call me"));
    for (const Case& c : cases) {
        // The presenter keeps the alerts of earlier cases, so each case waits for exactly one more
        // than before.
        const auto shown = alerts.presented().size();
        QTest::mouseClick(submit(), Qt::LeftButton);
        c.settle(backend);
        ASSERT_TRUE(waitUntil([&] { return alerts.presented().size() == shown + 1; })) << c.what;
        const AlertRequest& alert = alerts.presented().last();
        EXPECT_EQ(alert.messageText, QStringLiteral("Error")) << c.what;
        // The tags in the first message must arrive as they were sent.
        EXPECT_EQ(alert.informativeText, QLatin1String(c.message)) << c.what;
        EXPECT_EQ(alert.buttons, QStringList{QStringLiteral("OK")}) << c.what;
        // The text was set once before the loop, so it has to survive all three failures in a row.
        EXPECT_EQ(editor()->toPlainText(), QStringLiteral("Please call me")) << c.what;
        // The next case depends on this: its click would do nothing on a disabled button.
        EXPECT_TRUE(submit()->isEnabled()) << c.what;
        EXPECT_FALSE(sheet()) << c.what;
    }
}
