#include "backend/ApiService.h"
#include "backend/SessionToken.h"
#include "BackendTestBed.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/ShowActive.h"
#include "support/TestEnvironment.h"
#include "views/settings/FeedbackSheetView.h"
#include "views/settings/FeedbackView.h"

#include <gtest/gtest.h>
#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTest>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kTicketPath = "/client/v1/ticket";
constexpr auto kToken = "tok-ann-0001";

class FeedbackPage : public BackendTestBed
{
protected:
    void SetUp() override
    {
        // The backend address and the token are stored before the view exists, so its first
        // request already finds both. A failed assertion here skips the test body.
        BackendTestBed::SetUp();
        server = &standin("A", {"--user", QStringLiteral("ann@example.com:pw:%1").arg(kToken)});
        storeServers({server->baseUrl()});
        SessionToken::store(QLatin1String(kToken));
        view = std::make_unique<FeedbackView>(ApiService::shared());
        view->resize(460, 480);
        ASSERT_TRUE(test::showActive(*view));
    }

    void TearDown() override
    {
        // The view goes before the base fixture tears down the backend it talks to.
        view.reset();
        BackendTestBed::TearDown();
    }

    QJsonArray tickets() { return server->requests(QLatin1String(kTicketPath)); }
    QPlainTextEdit* editor() const { return view->findChild<QPlainTextEdit*>(QStringLiteral("editor")); }
    QAbstractButton* submit() const
    {
        return view->findChild<QAbstractButton*>(QStringLiteral("submitButton"));
    }
    // Null while no sheet is a child of the view, so the tests also use it to ask whether one
    // exists.
    FeedbackSheetView* sheet() const { return view->findChild<FeedbackSheetView*>(); }

    void type(const QString& text)
    {
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton);
        QTest::keyClicks(editor(), text);
    }

    BackendStandin* server = nullptr;
    ScriptedAlertPresenter alerts;
    std::unique_ptr<FeedbackView> view;
};

} // namespace

TEST_F(FeedbackPage, PostsTheTextExactlyAsTypedAndClearsOnceTheTicketIsTaken)
{
    type(QStringLiteral("  The Tokyo nodes time out"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::keyClicks(editor(), QStringLiteral("\tsince <b>Monday</b> "));
    // Beyond ASCII, as an input method delivers it.
    QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QStringLiteral("✓ "), Qt::NoModifier);
    // Return becomes "\n", while the outer spaces, the tab and the tags stay literal; trimming or
    // reading the text as HTML would break the comparison.
    const QString typed = QStringLiteral("  The Tokyo nodes time out\n\tsince <b>Monday</b> ✓ ");
    ASSERT_EQ(editor()->toPlainText(), typed);

    QTest::mouseClick(submit(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return sheet() && sheet()->isVisible(); }));
    const QJsonArray sent = tickets();
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject request = sent.first().toObject();
    EXPECT_EQ(request.value("method").toString(), QStringLiteral("POST"));
    // Compares the whole body, so an additional field fails as well.
    EXPECT_EQ(request.value("body_json").toObject(), (QJsonObject{{"message", typed}}));
    EXPECT_EQ(request.value("headers").toObject().value("token").toString(), QLatin1String(kToken));
    EXPECT_TRUE(editor()->toPlainText().isEmpty());
    EXPECT_TRUE(alerts.presented().isEmpty());

    QTest::mouseClick(sheet()->findChild<QAbstractButton*>(QStringLiteral("doneButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !sheet(); }));
    EXPECT_TRUE(submit()->isEnabled());
    EXPECT_EQ(submit()->text(), QStringLiteral("Submit"));
}

TEST_F(FeedbackPage, ARefusedTicketShowsTheBackendsMessageVerbatimAndKeepsTheText)
{
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        const char* message;
    };
    // The cases build on each other: the blank text stays in the editor throughout, and the
    // unknown token is still stored when the third runs. The second expects the session message
    // despite the blank text, so the session is checked first.
    const Case cases[] = {
        {"a blank message", [] {}, "Write a message before you send it."},
        {"an expired session", [] { SessionToken::store(QStringLiteral("tok-unknown")); },
         "This session has ended. Please sign in again."},
        {"an answer that is no JSON",
         [this] { server->setFault(QLatin1String(kTicketPath), QStringLiteral("html"), 1, 0, 500); },
         "Server Error"},
    };
    type(QStringLiteral("   "));
    for (const Case& c : cases) {
        c.prepare();
        // Alerts accumulate over the cases, so each waits for exactly one more than before.
        const auto shown = alerts.presented().size();
        QTest::mouseClick(submit(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return alerts.presented().size() == shown + 1; })) << c.what;
        EXPECT_EQ(alerts.presented().last().messageText, QStringLiteral("Error")) << c.what;
        EXPECT_EQ(alerts.presented().last().informativeText, QLatin1String(c.message)) << c.what;
        EXPECT_EQ(editor()->toPlainText(), QStringLiteral("   ")) << c.what;
        EXPECT_TRUE(submit()->isEnabled()) << c.what;
        EXPECT_FALSE(sheet()) << c.what;
    }
}

TEST_F(FeedbackPage, ASlowBackendShowsTheBusyStateAndAReplacedTicketNoAlert)
{
    server->setFault(QLatin1String(kTicketPath), QStringLiteral("hang"), 1);
    type(QStringLiteral("Is anyone there?"));
    QTest::mouseClick(submit(), Qt::LeftButton);
    // The ticket must have reached the backend before it is replaced, or the final count of two
    // would not be certain.
    ASSERT_TRUE(waitUntil([this] { return tickets().size() == 1; }));
    EXPECT_EQ(submit()->text(), QStringLiteral("Submitting..."));
    EXPECT_FALSE(submit()->isEnabled());
    // Clicking the disabled button must send nothing: the two tickets counted below are the view's
    // first and the one from elsewhere.
    QTest::mouseClick(submit(), Qt::LeftButton);

    // Another ticket from elsewhere takes the hanging one's place.
    const JsonAnswer other = awaitCall([](JsonResolver resolve) {
        ApiService::shared().feedback(std::move(resolve), QStringLiteral("from elsewhere"));
    });
    EXPECT_TRUE(other.isFulfilled());
    ASSERT_TRUE(waitUntil([this] { return submit()->isEnabled(); }));
    EXPECT_EQ(submit()->text(), QStringLiteral("Submit"));
    EXPECT_EQ(tickets().size(), 2);
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("Is anyone there?"));
    // Lets events already queued run, so that a late alert would be caught.
    QCoreApplication::processEvents();
    EXPECT_TRUE(alerts.presented().isEmpty());
    EXPECT_FALSE(sheet());
}
