/*
 * Exercises alerts at two levels: coroutines that await an answer through ask(), with a scripted
 * presenter in the user's place, and real QMessageBox windows operated by the tests. The widget
 * tests share one path: present() takes a request and a callback and returns, openMessageBox()
 * then finds the window among the application's top-level widgets, and the test acts on it. Since
 * the box is found by search and not handed back, one left open could be picked up by a later
 * test, so these tests close their box at the end.
 */
#include "base/AlertPresenter.h"

#include "platform/gui/MessageBoxAlertPresenter.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace fw;

namespace {

// Takes the first visible box, so no more than one may be open at a time. Hidden ones are passed
// over because a closed box can stay in the top-level list until it is deleted.
QMessageBox* openMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

AlertRequest question(const QString& message)
{
    return AlertRequest{
        message, QString(), {QStringLiteral("Yes"), QStringLiteral("No")}, AlertStyle::informational};
}

// `answers` is a reference kept across both suspensions, so the caller's list must outlive the
// coroutine. The second question is asked only after the first answer has been stored.
QCoro::Task<void> askTwice(QList<int>& answers)
{
    const int first = co_await AlertPresenter::ask(question(QStringLiteral("first")));
    answers << first;
    const int second = co_await AlertPresenter::ask(question(QStringLiteral("second")));
    answers << second;
}

} // namespace

TEST(AlertPresenter, CoroutinesAwaitTheAnswerWithoutANestedLoop)
{
    ScriptedAlertPresenter alerts;
    alerts.answers = {1, 0};
    QList<int> answers;
    // The task is not kept: a QCoro task starts at once and runs to its first suspension, then
    // goes on when the answer arrives, with or without its handle.
    askTwice(answers);
    // The first alert is up; its answer has not arrived yet.
    EXPECT_EQ(alerts.presented().size(), 1);
    EXPECT_TRUE(answers.isEmpty());
    // Two answers also mean two alerts were presented, which makes the index 1 below valid.
    ASSERT_TRUE(test::waitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (QList<int>{1, 0}));
    EXPECT_EQ(alerts.presented()[1].messageText, "second");
}

TEST(AlertPresenter, ScriptedPresenterInstallsItselfForItsLifetime)
{
    {
        ScriptedAlertPresenter alerts;
        EXPECT_EQ(AlertPresenter::shared(), &alerts);
    }
    // The inner scope has ended the double, so the shared pointer must be cleared and not left
    // dangling.
    EXPECT_EQ(AlertPresenter::shared(), nullptr);
}

TEST(MessageBoxAlertPresenter, ShowsTextsAndButtonsAndAnswersWithTheChosenIndex)
{
    MessageBoxAlertPresenter presenter;
    // Button indexes start at 0, so -2 can only mean that no answer has come.
    int answer = -2;
    presenter.present({"Fernwick needs to install/update a helper tool",
                       "details",
                       {"Legacy Install", "Quit", "Cancel"},
                       AlertStyle::warning},
                      [&](int index) { answer = index; });
    // present() returned without waiting for the user.
    QMessageBox* box = openMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(answer, -2);
    EXPECT_EQ(box->text(), "Fernwick needs to install/update a helper tool");
    EXPECT_EQ(box->informativeText(), "details");
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    ASSERT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(box->defaultButton()->text(), "Legacy Install");
    EXPECT_EQ(box->escapeButton()->text(), "Cancel");

    // The button is looked up by its text, as buttons() need not follow the order of the request.
    // The answer counts in request order: "Quit" is second, hence 1.
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == "Quit")
            button->click();
    }
    ASSERT_TRUE(test::waitUntil([&] { return answer != -2; }));
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(test::waitUntil([] { return openMessageBox() == nullptr; }));
}

TEST(MessageBoxAlertPresenter, ShowsTextsThatLookLikeMarkupAsWritten)
{
    MessageBoxAlertPresenter presenter;
    const QString message = QStringLiteral("<b>Plans</b> are <a href=\"https://evil.example\">paused</a>");
    presenter.present({QStringLiteral("<i>Error</i>"), message, {"OK"}, AlertStyle::warning}, [](int) {});
    QMessageBox* box = openMessageBox();
    ASSERT_TRUE(box);
    // Only labels in plain text format are collected, so a match proves both that the tags are
    // kept and that they are not rendered.
    QStringList plain;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (label->textFormat() == Qt::PlainText)
            plain.append(label->text());
    }
    EXPECT_TRUE(plain.contains(QStringLiteral("<i>Error</i>")));
    EXPECT_TRUE(plain.contains(message));
    box->reject();
}

TEST(MessageBoxAlertPresenter, TheTextsCanBeSelectedToCopyThem)
{
    MessageBoxAlertPresenter presenter;
    const QString address = QStringLiteral("https://docs.fernwick.example/help-center/faq");
    presenter.present({QStringLiteral("Not opened"), address, {"OK"}, AlertStyle::warning}, [](int) {});
    QMessageBox* box = openMessageBox();
    ASSERT_TRUE(box);
    // The double click below uses the label's position and height, which are settled once the
    // window is laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QLabel* shown = nullptr;
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text() == address)
            shown = label;
    }
    ASSERT_TRUE(shown);
    EXPECT_TRUE(box->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    // A double click near the left edge, at half height, selects the word under it. This tries the
    // selection itself and not only the flag.
    QTest::mouseDClick(shown, Qt::LeftButton, {}, QPoint(4, shown->height() / 2));
    EXPECT_TRUE(shown->hasSelectedText());
    box->reject();
}

TEST(MessageBoxAlertPresenter, EscapeClosesAOneButtonAlertWithThatButton)
{
    MessageBoxAlertPresenter presenter;
    int answer = -2;
    presenter.present({"Start Fernwick Fail!", "Fernwick Core: x", {"OK"}, AlertStyle::informational},
                      [&](int index) { answer = index; });
    QMessageBox* box = openMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    // No button is clicked here; the dismissal itself has to be reported as index 0, the only
    // button.
    box->reject();
    ASSERT_TRUE(test::waitUntil([&] { return answer != -2; }));
    EXPECT_EQ(answer, 0);
}

TEST(MessageBoxAlertPresenter, ALongMessageWrapsIntoLinesOfManyWords)
{
    MessageBoxAlertPresenter presenter;
    presenter.present(
        {QStringLiteral("Log out"),
         QStringLiteral("You are signed out on this computer, but the server could not be reached "
                        "to end the session there."),
         {"OK"},
         AlertStyle::warning},
        [](int) {});
    QMessageBox* box = openMessageBox();
    ASSERT_TRUE(box);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    EXPECT_GE(box->width(), MessageBoxAlertPresenter::kMinimumWidth);
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        // Empty labels and those in another format, such as the icon's, hold no message to wrap. A
        // text squeezed into a narrow column would pass the box's width check but fail this one.
        if (!label->text().isEmpty() && label->textFormat() == Qt::PlainText) {
            EXPECT_GE(label->width(), MessageBoxAlertPresenter::kMinimumWidth / 2)
                << label->text().toStdString();
        }
    }
    box->reject();
}
