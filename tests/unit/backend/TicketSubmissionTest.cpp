/*
 * Drives TicketSubmission against scripted backend replies and watches its signals. A submit marks
 * the object as busy until the reply is handled, and then either accepted or refused is raised, or
 * neither if the request was replaced. Replies are handled asynchronously, so each test waits for
 * isSubmitting to turn false before it counts signals.
 */
#include "backend/TicketSubmission.h"

#include "support/ScriptedRequests.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace fw;
using test::ScriptedRequests;
using test::waitUntil;

TEST(TicketSubmission, SendsTheMessageAsTypedOneTicketAtATime)
{
    // Declared before the submission so that it is destroyed after it.
    ScriptedRequests backend;
    TicketSubmission submission(backend.ticket());
    QSignalSpy submitting(&submission, &TicketSubmission::submittingChanged);
    QSignalSpy accepted(&submission, &TicketSubmission::accepted);

    // Leading and trailing blanks, the line break, the tab and the markup must all reach the
    // backend untouched.
    const QString typed = QStringLiteral("  Slow nodes\n\tsince Monday <b>really</b>  ");
    submission.submit(typed);
    EXPECT_TRUE(submission.isSubmitting());
    submission.submit(QStringLiteral("a second click"));
    // The second submit is dropped, not queued: the backend has seen one message.
    EXPECT_EQ(backend.messages(), QStringList{typed});

    backend.answer(R"({"success": true})");
    ASSERT_TRUE(waitUntil([&] { return !submission.isSubmitting(); }));
    EXPECT_EQ(accepted.size(), 1);
    // One change to busy and one back; the ignored click raised none.
    EXPECT_EQ(submitting.size(), 2);

    // An empty text goes as well: the backend decides.
    submission.submit(QString());
    EXPECT_EQ(backend.messages().last(), QString());
}

TEST(TicketSubmission, TellsWhyATicketWasRefusedAndIsReadyAgain)
{
    // settle plays the backend's part after the submit, and message is what the refused signal
    // must carry. No value means that there is no reason to show, either because the backend gave
    // none or because it never answered.
    struct Case
    {
        const char* what;
        std::function<void(ScriptedRequests&)> settle;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"refused",
         [](ScriptedRequests& b) { b.answer(R"({"error": {"code": 422, "message": "Too short"}})"); },
         QStringLiteral("Too short")},
        {"refused without a text", [](ScriptedRequests& b) { b.answer(R"({"error": {"code": 1}})"); },
         std::nullopt},
        {"no answer", [](ScriptedRequests& b) { b.fail(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        ScriptedRequests backend;
        TicketSubmission submission(backend.ticket());
        QSignalSpy refused(&submission, &TicketSubmission::refused);
        QSignalSpy accepted(&submission, &TicketSubmission::accepted);
        submission.submit(QStringLiteral("help"));
        c.settle(backend);
        ASSERT_TRUE(waitUntil([&] { return !submission.isSubmitting(); })) << c.what;
        ASSERT_EQ(refused.size(), 1) << c.what;
        // The optional travels through the signal as one QVariant, so it must be taken out as an
        // optional and not as a QString.
        EXPECT_EQ(refused.at(0).at(0).value<std::optional<QString>>(), c.message) << c.what;
        EXPECT_TRUE(accepted.isEmpty()) << c.what;
    }
}

// Both submissions share the backend's one ticket request, so the second submit displaces the
// first. The first must stop being busy without reporting success or failure, while the second
// goes on waiting.
TEST(TicketSubmission, ATicketReplacedFromElsewhereEndsQuietly)
{
    ScriptedRequests backend;
    TicketSubmission submission(backend.ticket());
    TicketSubmission other(backend.ticket());
    QSignalSpy refused(&submission, &TicketSubmission::refused);
    QSignalSpy accepted(&submission, &TicketSubmission::accepted);
    submission.submit(QStringLiteral("first"));
    other.submit(QStringLiteral("second"));
    ASSERT_TRUE(waitUntil([&] { return !submission.isSubmitting(); }));
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_TRUE(accepted.isEmpty());
    EXPECT_TRUE(other.isSubmitting());
}
