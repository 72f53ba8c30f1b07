// The signed-in account page's requests judged without a widget: which answers delete an account, move
// the deletion to its code, change a password or bind an address, and what a log-out leaves behind.

#include "backend/LumoStore.h"
#include "base/Clock.h"
#include "support/doubles/InMemoryKeychain.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/doubles/ScriptedAppleIdAuthorizer.h"
#include "support/ScriptedRequests.h"
#include "support/TestEnvironment.h"
#include "views/account/AccountDeletion.h"
#include "views/account/AccountLogout.h"
#include "views/account/AccountPageView.h"
#include "views/account/AccountSheet.h"
#include "views/account/BindMailSheet.h"
#include "views/account/ChangePasswordSheet.h"
#include "views/account/DeleteAccountSheet.h"
#include "views/account/EmailBinding.h"
#include "views/account/ForgotPasswordSheet.h"
#include "views/account/PasswordChange.h"
#include "views/style/Colors.h"
#include "views/style/InterfaceLanguage.h"
#include "views/style/Sheet.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <utility>

using namespace fw;
using test::ScriptedRequests;
using test::waitUntil;

namespace {

// The delays of one and two seconds shrink to a fraction.
constexpr double kTimeScale = 0.01;

// Each test starts with an account signed in to `store`, an in-memory keychain and a backend whose
// requests stay open until the test calls answer() or fail(). That gap lets a test look at what
// holds between sending and answering, such as isBusy() or a refused second submit.
class SignedIn : public testing::Test
{
protected:
    // The order matters: the keychain double and the shortened clock are in place before signIn()
    // first writes to the store.
    void SetUp() override
    {
        Keychain::setSharedForTesting(&keychain);
        Clock::setScaleForTesting(kTimeScale);
        signIn();
    }
    // gtest destroys the fixture after TearDown(), so the shared pointer is taken back while the
    // keychain member still lives; left in place it would dangle into the next test.
    void TearDown() override { Keychain::setSharedForTesting(nullptr); }

    // Also called inside the loops of tests whose rows end signed out. Without it the next row
    // would start signed out and its signedOut() check would pass whatever the action did.
    void signIn()
    {
        store.setUserToken(QStringLiteral("token-1"));
        store.setIsLogin(true);
        Account account;
        account.email = QStringLiteral("ann@example.com");
        store.setAccount(account);
    }
    // Polls, because a sign-out may come after a delay, and gives false when the wait runs out.
    // The login flag and the token must both be gone: a token left behind after the flag is
    // cleared still counts as signed in.
    bool signedOut() const
    {
        return waitUntil([this] { return !store.isLogin() && store.userToken().isEmpty(); });
    }

    // Members are destroyed in reverse order, so the store goes first and the keychain, the alerts
    // and the backend outlive it.
    InMemoryKeychain keychain;
    ScriptedAlertPresenter alerts;
    ScriptedRequests backend;
    LumoStore store;
};

// What a sheet shows is whole: every part inside the sheet, as tall as its lines need at its width, and no
// two parts over each other.
void expectLaidOutWhole(const QWidget& sheet)
{
    // Holds the parts already looked at, so a new part is compared with its predecessors and each
    // pair is checked once.
    QList<QPair<QString, QRect>> parts;
    for (QWidget* part : sheet.findChildren<QWidget*>()) {
        // Containers are skipped, since they rightly overlap the parts they hold. isVisibleTo()
        // asks whether a part would show with the sheet, so lines that are hidden for now take no
        // part in the check.
        const bool leaf = qobject_cast<QLabel*>(part) || qobject_cast<QLineEdit*>(part) ||
                          qobject_cast<QAbstractButton*>(part);
        if (!leaf || !part->isVisibleTo(&sheet))
            continue;
        const QString name = part->objectName();
        // Parts can sit in different nested containers, so their places are brought into the
        // sheet's coordinates before they are compared.
        const QRect place(part->mapTo(&sheet, QPoint()), part->size());
        EXPECT_TRUE(sheet.rect().contains(place)) << name.toStdString();
        const auto* label = qobject_cast<QLabel*>(part);
        // The height of a wrapped label depends on the width it was given: the narrower it is, the
        // more lines it takes. Its minimum size hint does not know that width, so heightForWidth()
        // is asked with the real one.
        const int needed = label && label->wordWrap() ? label->heightForWidth(label->width())
                                                      : part->minimumSizeHint().height();
        EXPECT_GE(part->height(), needed) << name.toStdString() << " is squashed";
        // A button's text keeps clear of its edges in every script.
        if (const auto* button = qobject_cast<QPushButton*>(part)) {
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) +
                                           2 * AccountSheet::kButtonTextPadding)
                << name.toStdString();
        }
        for (const auto& [other, otherPlace] : std::as_const(parts))
            EXPECT_FALSE(place.intersects(otherPlace))
                << name.toStdString() << " over " << other.toStdString();
        parts.append({name, place});
    }
}

// The text of the latest message a signal carried as its first argument, or an empty string when
// it was never emitted. A row that expects "" therefore expects no message.
QString textOf(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QString() : spy.last().first().value<AccountMessage>().text();
}

} // namespace

// The check has to look at the JSON type as well as the value. The number 0.0 equals 0 and counts,
// while the text "0", a missing code and a code outside "error" do not. Reading a missing code as
// a default of 0 would sign a user out whose account still exists.
TEST(AccountDeletionAnswer, OnlyTheNumberZeroAsErrorCodeMeansDeleted)
{
    const std::pair<const char*, bool> answers[] = {
        {R"({"error":{"code":0,"message":"Account deleted"}})", true},
        {R"({"error":{"code":0}})", true},
        {R"({"error":{"code":0.0}})", true},
        {R"({"error":{"code":"0"}})", false},
        {R"({"error":{"code":400,"message":"Invalid verification code"}})", false},
        {R"({"error":{"message":"Account deleted"}})", false},
        {R"({"code":0})", false},
        {R"({"error":0})", false},
        {R"({})", false},
    };
    for (const auto& [body, done] : answers)
        EXPECT_EQ(AccountDeletion::isDeletionDone(QJsonDocument::fromJson(body).object()), done) << body;
}

// Nothing is trimmed and digits are not required: "12345 " is complete because its space is the
// sixth character.
TEST(AccountDeletionAnswer, TheCodeHasExactlySixCharactersOfAnyKind)
{
    const std::pair<const char*, bool> codes[] = {
        {"123456", true}, {"abcdef", true},   {"12345 ", true},
        {"12345", false}, {"1234567", false}, {"", false},
    };
    for (const auto& [code, complete] : codes)
        EXPECT_EQ(AccountDeletion::isCodeComplete(QString::fromUtf8(code)), complete) << code;
    // A letter with its accent is one character.
    EXPECT_TRUE(AccountDeletion::isCodeComplete(QStringLiteral("e\u0301bcdef")));
}

// The step moves on for a "delete" that is the boolean true, unless "error" is an object with
// something in it. An "error" that is a text or an empty object does not stop it, and the text
// "true" does not count as true.
TEST_F(SignedIn, StepOneMovesOnOnlyWhenTheAnswerSaysDelete)
{
    struct Row
    {
        const char* answer;
        bool movesOn;
        // The error told; empty when none.
        const char* error;
    };
    const Row rows[] = {
        {R"({"delete":true})", true, ""},
        {R"({"error":"text","delete":true})", true, ""},
        {R"({"error":{},"delete":true})", true, ""},
        {R"({"delete":"true"})", false, ""},
        {R"({})", false, ""},
        {R"({"error":{"code":401,"message":"Incorrect password"},"delete":true})", false,
         "Incorrect password"},
        {R"({"error":{"code":401}})", false, "Server Error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        AccountDeletion deletion(store, backend.requests());
        QSignalSpy moved(&deletion, &AccountDeletion::codeSent);
        QSignalSpy cleared(&deletion, &AccountDeletion::errorCleared);
        QSignalSpy failed(&deletion, &AccountDeletion::failed);
        // The second request is refused while the first is open. The check of the last arguments
        // after the loop also shows that "again" was not what went out.
        ASSERT_TRUE(deletion.requestCode(QStringLiteral("secret1")));
        EXPECT_FALSE(deletion.requestCode(QStringLiteral("again")));
        backend.answer(row.answer);
        EXPECT_FALSE(deletion.isBusy());
        EXPECT_EQ(moved.size(), row.movesOn ? 1 : 0);
        EXPECT_EQ(textOf(failed), QLatin1String(row.error));
        // An answer that neither moves on nor tells an error still has to be shown as finished,
        // which is what errorCleared does. For {"delete":"true"} it comes once; for the rows with
        // a message or a move it does not come.
        EXPECT_EQ(cleared.size(), !row.movesOn && !*row.error ? 1 : 0);
    }
    EXPECT_EQ(backend.arguments().last(), QStringList{QStringLiteral("secret1")});
}

TEST_F(SignedIn, StepTwoSignsOutOnlyWhenTheBackendReportsTheDeletion)
{
    AccountDeletion deletion(store, backend.requests());
    QSignalSpy failed(&deletion, &AccountDeletion::failed);
    QSignalSpy closed(&deletion, &AccountDeletion::closeRequested);

    // No error at all only ends the wait.
    ASSERT_TRUE(deletion.confirm(QStringLiteral("123456")));
    // An answer without an "error" is no proof of a deletion, so the user stays signed in and can
    // send a code again.
    backend.answer(R"({"success":true})");
    EXPECT_FALSE(deletion.isBusy());
    EXPECT_TRUE(failed.isEmpty());
    // A code of "0" as a text is an ordinary error.
    ASSERT_TRUE(deletion.confirm(QStringLiteral("123456")));
    backend.answer(R"({"error":{"code":"0","message":"Not yet"}})");
    EXPECT_EQ(textOf(failed), "Not yet");
    ASSERT_TRUE(deletion.confirm(QStringLiteral("123456")));
    // Without any answer there are no words from the backend, so the fixed text takes their place.
    backend.fail();
    EXPECT_EQ(textOf(failed), "Server Error");
    EXPECT_TRUE(store.isLogin());

    // The leading space is one of the six characters. The check of the arguments at the end shows
    // that it reaches the backend untrimmed.
    ASSERT_TRUE(deletion.confirm(QStringLiteral(" 23456")));
    backend.answer(R"({"error":{"code":0,"message":"Account deleted"}})");
    // Busy until the sheet closes, two seconds later; then this machine signs out.
    EXPECT_TRUE(deletion.isBusy());
    // The account is already deleted at the backend, but the store keeps its login until the delay
    // has passed, so the closing message can still be read in the sheet.
    EXPECT_TRUE(store.isLogin());
    ASSERT_TRUE(signedOut());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(deletion.isBusy());
    EXPECT_EQ(store.route(), Route::landing);
    EXPECT_EQ(backend.arguments().last(), QStringList{QStringLiteral(" 23456")});
}

// Here the answer has arrived and the object goes during the delay before the sign-out. A timer
// tied to the object's life would vanish with it and leave this machine signed in to a deleted
// account.
TEST_F(SignedIn, TheDeletionSignsOutEvenWhenItsSheetHasGone)
{
    auto deletion = std::make_unique<AccountDeletion>(store, backend.requests());
    ASSERT_TRUE(deletion->confirm(QStringLiteral("123456")));
    backend.answer(R"({"error":{"code":0}})");
    deletion.reset();
    EXPECT_TRUE(signedOut());
}

// The current password just has to be there, so "a" will do, while the new one needs six
// characters and an equal repetition. In the last row the new password has ten UTF-16 units but
// five accented letters, so it is too short.
TEST_F(SignedIn, APasswordChangeNeedsEveryFieldAndARepeatedNewPassword)
{
    const struct
    {
        const char* current;
        const char* next;
        const char* confirm;
        bool valid;
    } forms[] = {
        {"a", "123456", "123456", true},
        {"", "123456", "123456", false},
        {"a", "12345", "12345", false},
        {"a", "123456", "123457", false},
        {"a", "", "", false},
        {"a", "123456", "", false},
        {"a", "e\u0301e\u0301e\u0301e\u0301e\u0301", "e\u0301e\u0301e\u0301e\u0301e\u0301", false},
    };
    for (const auto& form : forms)
        EXPECT_EQ(PasswordChange::isFormValid(QString::fromUtf8(form.current), QString::fromUtf8(form.next),
                                              QString::fromUtf8(form.confirm)),
                  form.valid)
            << form.current << "/" << form.next << "/" << form.confirm;
}

TEST_F(SignedIn, AChangedPasswordSignsOutASecondLater)
{
    PasswordChange change(store, backend.requests());
    QSignalSpy finished(&change, &PasswordChange::finished);
    ASSERT_TRUE(change.submit(QStringLiteral("old-one"), QStringLiteral("new-one")));
    // While a change is under way a further submit returns false, so a double click does not send
    // the passwords twice.
    EXPECT_FALSE(change.submit(QStringLiteral("old-one"), QStringLiteral("new-one")));
    // An error object that has a code but no message is still a refusal; the fixed text stands in
    // for the missing words.
    backend.answer(R"({"error":{"code":401}})");
    EXPECT_EQ(textOf(finished), "Server Error");
    ASSERT_TRUE(change.submit(QStringLiteral("old-one"), QStringLiteral("new-one")));
    backend.answer(R"({"error":{"message":"Incorrect password"}})");
    EXPECT_EQ(textOf(finished), "Incorrect password");
    // The second argument of `finished` says whether the change succeeded, so a sheet need not
    // judge that by the text.
    EXPECT_FALSE(finished.last().at(1).toBool());
    EXPECT_TRUE(store.isLogin());

    // An "error" that is a number is no error.
    ASSERT_TRUE(change.submit(QStringLiteral("old-one"), QStringLiteral("new-one")));
    backend.answer(R"({"error":5})");
    EXPECT_EQ(textOf(finished), "Password changed successfully");
    EXPECT_TRUE(finished.last().at(1).toBool());
    // Success is told first and the sign-out follows, so the login still stands at this point.
    EXPECT_TRUE(store.isLogin());
    EXPECT_TRUE(signedOut());
    EXPECT_EQ(backend.arguments().last(),
              QStringList({QStringLiteral("old-one"), QStringLiteral("new-one")}));
}

TEST_F(SignedIn, ABindingStoresTheReturnedAccountOrKeepsTheOneBefore)
{
    // Spaces around the address are ignored, a domain without a dot is refused, and so is a
    // password of five characters even when it is repeated correctly.
    EXPECT_TRUE(EmailBinding::isFormValid(QStringLiteral(" bea@example.com "), QStringLiteral("123456"),
                                          QStringLiteral("123456")));
    EXPECT_FALSE(EmailBinding::isFormValid(QStringLiteral("bea@example"), QStringLiteral("123456"),
                                           QStringLiteral("123456")));
    EXPECT_FALSE(EmailBinding::isFormValid(QStringLiteral("bea@example.com"), QStringLiteral("12345"),
                                           QStringLiteral("12345")));

    EmailBinding binding(store, backend.requests());
    QSignalSpy failed(&binding, &EmailBinding::failed);
    QSignalSpy bound(&binding, &EmailBinding::bound);
    QSignalSpy closed(&binding, &EmailBinding::closeRequested);
    // The checks run before anything is sent.
    ASSERT_TRUE(binding.submit(QStringLiteral("bea@example.com"), QStringLiteral("123456"),
                               QStringLiteral("654321")));
    EXPECT_EQ(textOf(failed), "The Passwords you entered do not match.");
    EXPECT_TRUE(backend.arguments().isEmpty());

    // A success that brings no "account" must not overwrite the stored one with empty values, so
    // the account is compared as a whole with this copy.
    const Account before = store.account();
    ASSERT_TRUE(binding.submit(QStringLiteral("bea@example.com"), QStringLiteral("123456"),
                               QStringLiteral("123456")));
    backend.answer(R"({"success":true})");
    EXPECT_EQ(bound.size(), 1);
    EXPECT_EQ(store.account(), before);

    ASSERT_TRUE(binding.submit(QStringLiteral("bea@example.com"), QStringLiteral("123456"),
                               QStringLiteral("123456")));
    // Fields beyond the address are taken over as well; is_vip shows that the returned account
    // replaces the stored one rather than just its email.
    backend.answer(R"({"account":{"email":"bea@example.com","is_oauth":false,"is_vip":true}})");
    EXPECT_EQ(store.account().email, "bea@example.com");
    EXPECT_TRUE(store.account().is_vip);
    // At least one rather than exactly one, since two bindings have succeeded by now and each may
    // ask for the sheet to close.
    EXPECT_TRUE(waitUntil([&closed] { return closed.size() >= 1; }));
    EXPECT_EQ(backend.arguments().last(),
              QStringList({QStringLiteral("bea@example.com"), QStringLiteral("123456")}));
}

// The user leaves whatever the server says. A refusal is still an answer, so it signs out
// silently; an alert comes when no answer arrived, as the session may then live on at the server.
TEST_F(SignedIn, ALogOutAlwaysSignsOutAndTellsWhenTheServerWasNotReached)
{
    struct Row
    {
        const char* name;
        bool reached;
        const char* answer;
    };
    const Row rows[] = {
        {"accepted", true, R"({"success":true})"},
        {"refused", true, R"({"error":{"code":403,"message":"Session expired"}})"},
        {"no answer", false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        signIn();
        // The alerts double collects over all rows, so each row counts just what was added since
        // its start.
        const qsizetype told = alerts.presented().size();
        AccountLogout logout(store, backend.requests());
        logout.submit();
        EXPECT_TRUE(logout.isBusy());
        if (row.answer)
            backend.answer(row.answer);
        else
            backend.fail();
        EXPECT_FALSE(logout.isBusy());
        EXPECT_TRUE(signedOut());
        EXPECT_EQ(store.route(), Route::landing);
        // Gives an alert that is posted through the event loop the chance to appear, so that a
        // wrong one in the first two rows is seen too.
        QCoreApplication::processEvents();
        EXPECT_EQ(alerts.presented().size() - told, row.reached ? 0 : 1);
    }
}

// The second submit cancels the first request. A cancelled request must not be taken for an
// unreachable server, or the sign-out would run before the newer request is answered. Both
// requests were sent, hence two entries in the arguments.
TEST_F(SignedIn, ALogOutReplacedByANewerOneWaitsForIt)
{
    AccountLogout logout(store, backend.requests());
    logout.submit();
    logout.submit();
    // The first request was cancelled: nothing changed yet.
    EXPECT_TRUE(store.isLogin());
    EXPECT_TRUE(logout.isBusy());
    backend.answer(R"({})");
    EXPECT_TRUE(signedOut());
    EXPECT_FALSE(logout.isBusy());
    EXPECT_EQ(backend.arguments().size(), 2);
}

TEST_F(SignedIn, ASheetsFixedLineFollowsTheLanguageAndTheBackendsWordsStay)
{
    InterfaceLanguage language;
    ChangePasswordSheet sheet(store, backend.requests());
    sheet.show();
    // Seven equal characters in all three fields satisfy the form, which enables the button.
    for (const char* name : {"currentPasswordField", "newPasswordField", "confirmPasswordField"})
        sheet.findChild<QLineEdit*>(QLatin1String(name))->setText(QStringLiteral("secret1"));
    auto* button = sheet.findChild<QAbstractButton*>(QStringLiteral("changeButton"));
    auto* line = sheet.findChild<QLabel*>(QStringLiteral("resultLine"));
    ASSERT_TRUE(button->isEnabled());

    button->click();
    EXPECT_FALSE(button->isEnabled());
    backend.fail();
    ASSERT_EQ(line->text(), "Server Error");
    language.apply(QStringLiteral("fr"));
    // The new language reaches the sheet through the event loop, so the line is awaited rather
    // than read at once.
    EXPECT_TRUE(waitUntil([line] { return line->text() == fw::tr("Server Error"); }));
    // Guards the check before it: if French had no entry, tr() would give back the English text
    // and the comparison would hold without any translation.
    EXPECT_NE(line->text(), "Server Error");

    button->click();
    backend.answer(R"({"error":{"message":"Nope"}})");
    language.apply(QStringLiteral("ja"));
    // The translated title proves that the sheet has handled the change of language. Without this
    // wait, "Nope" could be unchanged simply because nothing had happened yet.
    EXPECT_TRUE(waitUntil([&sheet] { return sheet.windowTitle() == fw::tr("Change Password"); }));
    EXPECT_EQ(line->text(), "Nope");
}

// Unlike the test where a deletion's answer is already in, here the object goes before its answer
// arrives. The handling of the answer may therefore use the store but not the destroyed action.
TEST_F(SignedIn, AnAnswerThatArrivesAfterItsSheetHasGoneStillSignsOut)
{
    struct Case
    {
        const char* what;
        // Returns a QObject so that three unrelated actions fit one table; its virtual destructor
        // lets the right one run on reset().
        std::function<std::unique_ptr<QObject>(LumoStore&, AccountRequests)> start;
        const char* answer;
    };
    const Case cases[] = {
        {"a changed password",
         [](LumoStore& store, AccountRequests requests) {
             auto change = std::make_unique<PasswordChange>(store, std::move(requests));
             change->submit(QStringLiteral("old-one"), QStringLiteral("new-one"));
             return change;
         },
         R"({})"},
        {"a deleted account",
         [](LumoStore& store, AccountRequests requests) {
             auto deletion = std::make_unique<AccountDeletion>(store, std::move(requests));
             deletion->confirm(QStringLiteral("123456"));
             return deletion;
         },
         R"({"error":{"code":0}})"},
        {"a log out",
         [](LumoStore& store, AccountRequests requests) {
             auto logout = std::make_unique<AccountLogout>(store, std::move(requests));
             logout->submit();
             return logout;
         },
         R"({})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        signIn();
        std::unique_ptr<QObject> action = c.start(store, backend.requests());
        // The sheet closes, or the page is left, while the request travels.
        action.reset();
        backend.answer(c.answer);
        EXPECT_TRUE(signedOut());
        EXPECT_EQ(store.route(), Route::landing);
    }
}

TEST_F(SignedIn, EverySheetIsFourHundredWideAndTallEnoughForItsLinesInEveryLanguage)
{
    InterfaceLanguage language;
    QWidget page;
    page.resize(640, 480);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    struct Case
    {
        const char* what;
        std::function<Sheet*()> make;
        // Brings the sheet's message line up: fills it in, sends and answers with a refusal.
        std::function<void(Sheet&)> refuse;
    };
    const QString longRefusal = QStringLiteral("The password is not right.");
    // Writes the same mail address into every field named. At 15 characters it also passes as a
    // password, so one helper serves both kinds of field.
    const auto fill = [](Sheet& sheet, std::initializer_list<const char*> names) {
        for (const char* name : names)
            sheet.findChild<QLineEdit*>(QLatin1String(name))->setText(QStringLiteral("bea@example.com"));
    };
    const auto click = [](Sheet& sheet, const char* name) {
        sheet.findChild<QAbstractButton*>(QLatin1String(name))->click();
    };
    const Case cases[] = {
        {"change password", [&] { return new ChangePasswordSheet(store, backend.requests(), &page); },
         [&](Sheet& sheet) {
             fill(sheet, {"currentPasswordField", "newPasswordField", "confirmPasswordField"});
             click(sheet, "changeButton");
             backend.answer(R"({"error":{"code":401,"message":"The password is not right."}})");
         }},
        {"delete account", [&] { return new DeleteAccountSheet(store, backend.requests(), false, &page); },
         [&](Sheet& sheet) {
             fill(sheet, {"passwordField"});
             // Deleting asks through an alert first, and the queued kDeleteButton answers it. The
             // request leaves after that, so the test waits until the backend has seen arguments
             // before it answers.
             alerts.answers = {AccountDeletion::kDeleteButton, 0};
             click(sheet, "deleteButton");
             EXPECT_TRUE(waitUntil([this] { return !backend.arguments().isEmpty(); }));
             backend.answer(R"({"error":{"code":401,"message":"The password is not right."}})");
         }},
        {"bind email", [&] { return new BindMailSheet(store, backend.requests(), &page); },
         [&](Sheet& sheet) {
             fill(sheet, {"emailField"});
             // The passwords are set apart from the address, as fill() writes nothing but the
             // address.
             for (const char* name : {"passwordField", "confirmPasswordField"})
                 sheet.findChild<QLineEdit*>(QLatin1String(name))->setText(QStringLiteral("secret1"));
             click(sheet, "bindButton");
             backend.answer(R"({"error":{"code":409,"message":"The password is not right."}})");
         }},
        {"forgot password", [&] { return new ForgotPasswordSheet(backend.requests(), &page); }, {}},
    };
    // A Latin script, a Chinese one and a right-to-left one differ in line height, text width and
    // direction, which is where a fixed layout would break first.
    for (const char* code : {"en", "zh-Hans", "ar"}) {
        language.apply(QString::fromLatin1(code));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(code) + ": " + c.what);
            // The sheet has a parent and an owner here. The unique_ptr deletes it at the end of
            // the round, and a destroyed QObject leaves its parent's list, so the page does not
            // delete it again.
            std::unique_ptr<Sheet> sheet(c.make());
            sheet->open();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
            QCoreApplication::processEvents();
            EXPECT_EQ(sheet->width(), Sheet::kWidth);
            expectLaidOutWhole(*sheet);
            if (!c.refuse)
                continue;
            const int before = sheet->height();
            c.refuse(*sheet);
            // The line arrives in the sheet's own height: it grows rather than squeezing its parts.
            EXPECT_TRUE(waitUntil([&sheet, before] { return sheet->height() > before; }));
            EXPECT_EQ(sheet->width(), Sheet::kWidth);
            expectLaidOutWhole(*sheet);
            // The delete case waits for the arguments to be non-empty. Entries left by an earlier
            // case would end that wait at once, and the answer would come before the request.
            backend.clearArguments();
        }
    }
}

// Goes through the account page rather than a sheet of its own, since the page opens the sheet and
// the closing after the sign-out is judged there.
TEST_F(SignedIn, AChangedPasswordIsToldInGreenAndItsSheetClosesWithTheSignOut)
{
    ScriptedAppleIdAuthorizer apple;
    AccountPageView page(store, backend.requests(), apple);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.findChild<QAbstractButton*>(QStringLiteral("changePasswordRow"))->click();
    auto* sheet = qobject_cast<ChangePasswordSheet*>(page.sheet());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    for (const char* name : {"currentPasswordField", "newPasswordField", "confirmPasswordField"})
        sheet->findChild<QLineEdit*>(QLatin1String(name))->setText(QStringLiteral("secret1"));
    auto* line = sheet->findChild<QLabel*>(QStringLiteral("resultLine"));
    ASSERT_TRUE(line);

    sheet->findChild<QAbstractButton*>(QStringLiteral("changeButton"))->click();
    backend.answer(R"({"error":{"code":401,"message":"The password is not right."}})");
    // The colour is read through the label's foreground role, so the check sees what is painted
    // whichever role the label uses.
    EXPECT_EQ(line->palette().color(line->foregroundRole()), Colors::destructiveText(Theme::current()));

    sheet->findChild<QAbstractButton*>(QStringLiteral("changeButton"))->click();
    backend.answer(R"({})");
    EXPECT_EQ(line->text(), QStringLiteral("Password changed successfully"));
    EXPECT_EQ(line->palette().color(line->foregroundRole()), Colors::successLabel(Theme::current()));
    EXPECT_TRUE(signedOut());
    EXPECT_TRUE(waitUntil([sheet] { return !sheet->isVisible(); }));
}

TEST_F(SignedIn, StepTwoOfTheDeleteSheetShowsNoErrorOfStepOne)
{
    DeleteAccountSheet sheet(store, backend.requests(), false);
    sheet.show();
    sheet.findChild<QLineEdit*>(QStringLiteral("passwordField"))->setText(QStringLiteral("wrong-one"));
    auto* line = sheet.findChild<QLabel*>(QStringLiteral("errorLine"));
    auto* remove = sheet.findChild<QAbstractButton*>(QStringLiteral("deleteButton"));

    // The round that is refused queues two alert answers, the one that is accepted just the
    // confirmation.
    alerts.answers = {AccountDeletion::kDeleteButton, 0};
    remove->click();
    ASSERT_TRUE(waitUntil([this] { return backend.arguments().size() == 1; }));
    backend.answer(R"({"error":{"code":401,"message":"The password is not right."}})");
    // Shows that the error really was there; without this the last check would also pass for a
    // line that never appeared.
    EXPECT_TRUE(line->isVisibleTo(&sheet));

    alerts.answers = {AccountDeletion::kDeleteButton};
    remove->click();
    // Two entries mean the second request is out. Waiting for a non-empty list would succeed at
    // once because of the first.
    ASSERT_TRUE(waitUntil([this] { return backend.arguments().size() == 2; }));
    backend.answer(R"({"delete":true})");
    ASSERT_TRUE(sheet.isAtCodeStep());
    EXPECT_FALSE(line->isVisibleTo(&sheet));
}
