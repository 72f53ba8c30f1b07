// The signed-in account page and its sheets driven as a user drives them against the stand-in backend,
// with the stand-in core behind the core control: binding an e-mail to an Apple account, changing the
// password, asking for a reset mail, deleting the account by mailed code or through a scripted Apple
// authorizer, and logging out with the backend up and down.

#include "backend/ApiService.h"
#include "backend/LumoStore.h"
#include "backend/SessionRefresh.h"
#include "BackendTestBed.h"
#include "base/Clock.h"
#include "base/Paths.h"
#include "base/Utils.h"
#include "config/ConfigManager.h"
#include "CoreTestBed.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/doubles/ScriptedAppleIdAuthorizer.h"
#include "support/SecretScan.h"
#include "support/ShowActive.h"
#include "support/StdoutCapture.h"
#include "support/TestEnvironment.h"
#include "views/account/AccountPageView.h"
#include "views/account/AccountSheet.h"
#include "views/account/AccountView.h"
#include "views/account/BindMailSheet.h"
#include "views/account/ChangePasswordSheet.h"
#include "views/account/DeleteAccountSheet.h"
#include "views/account/ForgotPasswordSheet.h"
#include "views/account/LandingView.h"
#include "views/style/ProgressSpinner.h"

#include <gtest/gtest.h>
#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace fw;
using namespace fw::test;

namespace {

// A road through the stand-in backend and the core (the account's configuration unpacked, checked and
// loaded) takes seconds on a machine busy with other builds and test programs: its waits are generous.
constexpr int kRoadTimeoutMs = 60000;
constexpr auto kEmail = "ann@example.com";
constexpr auto kPassword = "Seeded-Secret-42";
// Seeded as the third part of the user argument, which lets openWith sign in without a login
// request.
constexpr auto kToken = "ann-session-token";
constexpr auto kDeleteCode = "482913";
constexpr auto kAppleUser = "001234.apple.user";
constexpr auto kApplePath = "/client/v1/login/ios/oauth";
constexpr auto kLogoutPath = "/client/v1/logout";
constexpr auto kBindPath = "/client/v1/account/bind";
constexpr auto kPasswordPath = "/client/v1/account/password";
constexpr auto kDeletePath = "/client/v1/account/delete";
constexpr auto kAppleDeletePath = "/client/v1/account/delete/apple";
// Fail-over waits and the sheets' delays of one and two seconds shrink to a fraction; the backend's
// requests keep their real time-out, which no answer of the stand-in comes near however busy the machine.
constexpr double kTimeScale = 0.05;

class AccountPage : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        Clock::setScaleForTesting(kTimeScale);
        Clock::setTimeoutScaleForTesting(1.0);
        server = &standin("A", {"--user", QStringLiteral("%1:%2:%3").arg(kEmail, kPassword, kToken),
                                "--regions", "us,hk", "--delete-code", kDeleteCode});
        storeServers({server->baseUrl()});
        // The core has to run before an account is opened, because openWith waits for the
        // account's configuration file to appear.
        ASSERT_TRUE(core.start());
        core.useCore();
        QDir().mkpath(Paths::configFolderPath());
        store = std::make_unique<LumoStore>();
    }

    void TearDown() override
    {
        // The view was built on the store, so it goes first; both go before the base tear-down.
        view.reset();
        store.reset();
        BackendTestBed::TearDown();
    }

    // Signs in with `token` as the landing screen would, and shows the page.
    void openWith(const QString& token, AccountRequests requests = {})
    {
        // The order matters: the token is stored before the session is fetched with it, and the
        // login flag is raised only after the fetch has succeeded.
        store->setUserToken(token);
        ASSERT_TRUE(QCoro::waitFor(store->sessionRefresh().fetch()).ok);
        store->setIsLogin(true);
        // The file is written some time after the sign-in. Tests that later expect it to be gone
        // need it to have been there first.
        ASSERT_TRUE(waitUntil([this] { return QFile::exists(userFile()); }, kRoadTimeoutMs));
        // A default-made AccountRequests has no signout function, which marks that the caller
        // passed none. A test that wraps one request starts from application(), so its set is
        // complete and kept.
        if (!requests.signout)
            requests = AccountRequests::application(*store);
        view = std::make_unique<AccountView>(*store, std::move(requests), apple);
        view->resize(640, 480);
        ASSERT_TRUE(test::showActive(*view));
        // page() casts and dereferences this face without a check, so a view that still shows the
        // landing screen must fail here.
        ASSERT_EQ(view->currentFace(), view->signedInFace());
    }
    // An account made through the Apple road, signed in.
    void openAppleAccount(AccountRequests requests = {})
    {
        // With the proofs the stand-in's Apple service issued, which the backend checks.
        const QJsonObject proofs = server->control("POST", "/control/apple", {{"apple_id", kAppleUser}});
        const JsonAnswer answer = awaitCall([proofs](JsonResolver resolve) {
            ApiService::shared().appleLogin(std::move(resolve), QLatin1String(kAppleUser), std::nullopt,
                                            std::nullopt, proofs.value("identity_token").toString(),
                                            proofs.value("authorization_code").toString());
        });
        // A fatal assertion returns from this helper only, not from the test. That is why callers
        // wrap it in ASSERT_NO_FATAL_FAILURE, as it does itself with openWith.
        ASSERT_TRUE(answer.isFulfilled());
        ASSERT_NO_FATAL_FAILURE(
            openWith(answer.value.toObject().value("token").toString(), std::move(requests)));
        ASSERT_TRUE(store->account().is_oauth);
    }

    AccountPageView& page() const { return *qobject_cast<AccountPageView*>(view->signedInFace()); }
    template<typename Sheet> Sheet* sheet() const
    {
        // Null when no sheet is there, when it is of another kind, or when it has been closed but
        // still exists.
        auto* open = qobject_cast<Sheet*>(page().sheet());
        return open && open->isVisible() ? open : nullptr;
    }
    QAbstractButton* button(QWidget* in, const char* name) const
    {
        return in->findChild<QAbstractButton*>(QLatin1String(name));
    }
    QLabel* label(QWidget* in, const char* name) const { return in->findChild<QLabel*>(QLatin1String(name)); }
    void click(QWidget* in, const char* name) const
    {
        QAbstractButton* target = button(in, name);
        ASSERT_TRUE(target) << name;
        // A user could not press a hidden button, so the test fails here instead of sending the
        // click anyway.
        ASSERT_TRUE(target->isVisible()) << name;
        QTest::mouseClick(target, Qt::LeftButton);
    }
    void type(QWidget* in, const char* name, const QString& text) const
    {
        auto* input = in->findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_TRUE(input) << name;
        // Cleared first, so a field can be filled again with a new value. Key strokes rather than
        // setText, so the field sees input as a user gives it.
        input->clear();
        QTest::mouseClick(input, Qt::LeftButton);
        QTest::keyClicks(input, text);
    }
    bool signedOut() const
    {
        // All three must hold at the same moment: the flag is down, the landing screen is shown
        // and the token is gone. Waits, because signing out runs on after the click.
        return waitUntil(
            [this] {
                return !store->isLogin() && view->currentFace() == &view->landing() &&
                       store->userToken().isEmpty();
            },
            kRoadTimeoutMs);
    }
    // The count is the total since the test began, not the number of new alerts: a confirmation
    // followed by an error adds two.
    bool alertShown(int count = 1) const
    {
        return waitUntil([this, count] { return alerts.presented().size() >= count; }, kRoadTimeoutMs);
    }
    bool signsInWith(const QString& email, const QString& password)
    {
        // Asks the backend directly and leaves the store alone, so it can probe a password without
        // signing the page in.
        const JsonAnswer answer = awaitCall(
            [&](JsonResolver resolve) { ApiService::shared().login(std::move(resolve), email, password); });
        return answer.isFulfilled() && answer.value.toObject().contains("token");
    }
    QJsonObject lastBody(const char* path, const QString& method = QStringLiteral("POST"))
    {
        QJsonObject found;
        // Runs through to the end without a break, so the last request with this method wins. The
        // result is an empty object when none matches.
        for (const QJsonValue& request : server->requests(QLatin1String(path)))
            if (request.toObject().value("method").toString() == method)
                found = request.toObject().value("body_json").toObject();
        return found;
    }
    QString userFile() const
    {
        // The name is the client ID plus .yaml, appended without a separator, so the folder path
        // has to end with one. Without a client ID the name is just .yaml.
        return Paths::configFolderPath() + Utils::clientID().value_or(QString()) + QStringLiteral(".yaml");
    }

    CoreTestBed core;
    BackendStandin* server = nullptr;
    ScriptedAlertPresenter alerts;
    ScriptedAppleIdAuthorizer apple;
    // Declared after the doubles and the core, so that the view and then the store are destroyed
    // before them.
    std::unique_ptr<LumoStore> store;
    std::unique_ptr<AccountView> view;
};

} // namespace

TEST_F(AccountPage, RowsFollowTheKindOfAccount)
{
    ASSERT_NO_FATAL_FAILURE(openWith(QLatin1String(kToken)));
    EXPECT_TRUE(label(&page(), "accountEmail")->isVisible());
    EXPECT_EQ(label(&page(), "accountEmail")->text(), kEmail);
    EXPECT_TRUE(button(&page(), "changePasswordRow")->isVisible());
    EXPECT_TRUE(button(&page(), "forgotPasswordRow")->isVisible());
    EXPECT_FALSE(button(&page(), "bindEmailRow")->isVisible());
    EXPECT_TRUE(button(&page(), "deleteAccountRow")->isVisible());

    // An Apple account: no address, the bind row alone.
    Account appleAccount = store->account();
    // Changing the stored account is enough: the open page follows without being built again.
    appleAccount.is_oauth = true;
    store->setAccount(appleAccount);
    EXPECT_FALSE(label(&page(), "accountEmail")->isVisible());
    EXPECT_FALSE(button(&page(), "changePasswordRow")->isVisible());
    EXPECT_FALSE(button(&page(), "forgotPasswordRow")->isVisible());
    EXPECT_TRUE(button(&page(), "bindEmailRow")->isVisible());
    EXPECT_TRUE(button(&page(), "deleteAccountRow")->isVisible());
    EXPECT_FALSE(label(&page(), "appleDeletionUnavailable")->isVisible());

    // Without an Apple provider no dead button: the page says why the account cannot be deleted here.
    apple.available = false;
    // Turning the flag off tells the page nothing. The empty account in between makes the next
    // line a real change, so the rows are worked out again with no Apple provider.
    store->setAccount(Account());
    store->setAccount(appleAccount);
    EXPECT_FALSE(button(&page(), "deleteAccountRow")->isVisible());
    EXPECT_TRUE(label(&page(), "appleDeletionUnavailable")->isVisible());
    EXPECT_FALSE(label(&page(), "appleDeletionUnavailable")->text().isEmpty());
}

TEST_F(AccountPage, BindingAnEmailTurnsTheAppleAccountIntoAnEmailAccount)
{
    // Another account holds the first address the user tries.
    server->control("POST", "/control/users",
                    {{"email", "taken@example.com"}, {"password", "Taken-Secret-1"}});
    AccountRequests requests = AccountRequests::application(*store);
    int bindRequests = 0;
    // The wrapper counts the call and then forwards it. The real function is copied into send
    // before the member is replaced; otherwise the wrapper would call itself.
    requests.bindMail = [&bindRequests, send = requests.bindMail](JsonResolver resolve, const QString& email,
                                                                  const QString& password) {
        ++bindRequests;
        send(std::move(resolve), email, password);
    };
    ASSERT_NO_FATAL_FAILURE(openAppleAccount(std::move(requests)));
    click(&page(), "bindEmailRow");
    BindMailSheet* bind = sheet<BindMailSheet>();
    ASSERT_TRUE(bind);
    QAbstractButton* bindButton = button(bind, "bindButton");
    type(bind, "emailField", QStringLiteral("taken@example.com"));
    type(bind, "passwordField", QStringLiteral("Bound-Secret-9"));
    // Shorter than the password by its last two characters, so the button must stay disabled until
    // the repetition matches.
    type(bind, "confirmPasswordField", QStringLiteral("Bound-Secret"));
    EXPECT_FALSE(bindButton->isEnabled());
    type(bind, "confirmPasswordField", QStringLiteral("Bound-Secret-9"));
    ASSERT_TRUE(bindButton->isEnabled());
    // Return sends nothing: once the key and the work it queued are handled, no request was handed to the
    // backend client (the stand-in might not have a mistaken one yet).
    QTest::keyClick(bind->findChild<QLineEdit*>("confirmPasswordField"), Qt::Key_Return);
    ASSERT_TRUE(drainMainQueue());
    EXPECT_EQ(bindRequests, 0);

    click(bind, "bindButton");
    // Read straight after the click, before the event loop runs: the request is handed over and
    // the label changes within the click itself.
    EXPECT_EQ(bindRequests, 1);
    EXPECT_EQ(bindButton->text(), "Binding...");
    QLabel* error = label(bind, "errorLine");
    ASSERT_TRUE(waitUntil([error] { return error->isVisible(); }));
    // The sheet stays open after the refusal, and the account must still be the Apple one.
    EXPECT_EQ(error->text(), "An account with this email address exists already.");
    EXPECT_TRUE(store->account().is_oauth);
    // The confirmation never travels.
    EXPECT_EQ(lastBody(kBindPath),
              QJsonObject({{"email", "taken@example.com"}, {"password", "Bound-Secret-9"}}));

    // Only the address is typed again; both password fields keep their text from the refused
    // attempt.
    type(bind, "emailField", QStringLiteral("bound@example.com"));
    click(bind, "bindButton");
    QLabel* success = label(bind, "successLine");
    ASSERT_TRUE(waitUntil([success] { return success->isVisible(); }));
    EXPECT_FALSE(error->isVisible());
    EXPECT_EQ(store->account().email, "bound@example.com");
    EXPECT_FALSE(store->account().is_oauth);
    // A second later the sheet closes, and the page shows the e-mail account's rows.
    ASSERT_TRUE(waitUntil([bind] { return !bind->isVisible(); }));
    EXPECT_TRUE(button(&page(), "changePasswordRow")->isVisible());
    EXPECT_EQ(label(&page(), "accountEmail")->text(), "bound@example.com");
    // The store shows only this side of the binding. A login with the new address and password
    // shows that the backend took it over.
    EXPECT_TRUE(signsInWith(QStringLiteral("bound@example.com"), QStringLiteral("Bound-Secret-9")));
}

TEST_F(AccountPage, ABindingAnswerWithoutAnAccountKeepsTheStoredOne)
{
    // This opens a view with the usual requests; it signs the account in and is replaced below by
    // one with the altered binding.
    ASSERT_NO_FATAL_FAILURE(openAppleAccount());
    AccountRequests requests = AccountRequests::application(*store);
    // The backend's answer reaches the sheet without its "account" member.
    requests.bindMail = [](JsonResolver resolve, const QString& email, const QString& password) {
        ApiService::shared().bindMail(
            [resolve](const JsonAnswer& answer) {
                // Only a fulfilled answer is altered, and it keeps its status; a refusal goes
                // through as it came.
                QJsonObject body = answer.value.toObject();
                body.remove("account");
                resolve(answer.isFulfilled() ? JsonAnswer::fulfilled(body, answer.httpStatus) : answer);
            },
            email, password);
    };
    view = std::make_unique<AccountView>(*store, requests, apple);
    view->show();
    // Taken after the sign-in and before the binding, to compare the whole account afterwards.
    const Account before = store->account();

    click(&page(), "bindEmailRow");
    BindMailSheet* bind = sheet<BindMailSheet>();
    ASSERT_TRUE(bind);
    type(bind, "emailField", QStringLiteral("kept@example.com"));
    type(bind, "passwordField", QStringLiteral("Bound-Secret-9"));
    type(bind, "confirmPasswordField", QStringLiteral("Bound-Secret-9"));
    click(bind, "bindButton");
    QLabel* success = label(bind, "successLine");
    ASSERT_TRUE(waitUntil([success] { return success->isVisible(); }));
    // The backend did bind the address, and the sheet reports success, but with no account in the
    // answer the stored one must not be overwritten or emptied.
    EXPECT_EQ(store->account(), before);
    EXPECT_TRUE(store->isLogin());
}

TEST_F(AccountPage, ChangingThePasswordSignsOutAndTheNewOneWorks)
{
    ASSERT_NO_FATAL_FAILURE(openWith(QLatin1String(kToken)));
    click(&page(), "changePasswordRow");
    ChangePasswordSheet* change = sheet<ChangePasswordSheet>();
    ASSERT_TRUE(change);
    QAbstractButton* changeButton = button(change, "changeButton");
    // Each of the first three rows breaks one rule: no current password, a new one of five
    // characters, a repetition that differs in its last character. The fourth, with six matching
    // characters, is the shortest accepted form.
    const struct
    {
        const char* current;
        const char* next;
        const char* confirm;
        bool enabled;
    } forms[] = {
        {"", "Fresh-Secret-7", "Fresh-Secret-7", false},
        {"x", "12345", "12345", false},
        {"x", "123456", "123457", false},
        {"x", "123456", "123456", true},
    };
    for (const auto& form : forms) {
        type(change, "currentPasswordField", QLatin1String(form.current));
        type(change, "newPasswordField", QLatin1String(form.next));
        type(change, "confirmPasswordField", QLatin1String(form.confirm));
        EXPECT_EQ(changeButton->isEnabled(), form.enabled) << form.current << " " << form.next;
    }

    // Long enough and matching, so the form can be sent; only the backend can tell that the
    // current password is wrong.
    type(change, "currentPasswordField", QStringLiteral("Not-The-Password"));
    type(change, "newPasswordField", QStringLiteral("Fresh-Secret-7"));
    type(change, "confirmPasswordField", QStringLiteral("Fresh-Secret-7"));
    click(change, "changeButton");
    QLabel* result = label(change, "resultLine");
    ASSERT_TRUE(waitUntil([result] { return result->isVisible(); }));
    EXPECT_EQ(result->text(), "The password is not right.");
    EXPECT_TRUE(store->isLogin());

    // The new password and its repetition are still in their fields, so only the current one is
    // typed.
    type(change, "currentPasswordField", QLatin1String(kPassword));
    click(change, "changeButton");
    // Waits for the text, not for visibility: the line is already visible from the refusal above.
    ASSERT_TRUE(waitUntil([result] { return result->text() == "Password changed successfully"; }));
    // Compared as a whole object, so a repetition sent along with the two passwords would fail
    // here.
    EXPECT_EQ(lastBody(kPasswordPath),
              QJsonObject({{"password", kPassword}, {"new_password", "Fresh-Secret-7"}}));
    // A second later this machine signs out: the account's configuration goes, the core is back on
    // "config".
    ASSERT_TRUE(signedOut());
    EXPECT_EQ(store->route(), Route::landing);
    EXPECT_FALSE(QFile::exists(userFile()));
    EXPECT_EQ(ConfigManager::selectConfigName(), "config");
    // Checked on the backend as well: the old password is refused and the new one accepted.
    EXPECT_FALSE(signsInWith(QLatin1String(kEmail), QLatin1String(kPassword)));
    EXPECT_TRUE(signsInWith(QLatin1String(kEmail), QStringLiteral("Fresh-Secret-7")));
}

TEST_F(AccountPage, TheResetSheetMailsALinkAndClosesWithItsAlert)
{
    ASSERT_NO_FATAL_FAILURE(openWith(QLatin1String(kToken)));
    const struct
    {
        QString typed;
        QString title;
        QString message;
    } cases[] = {
        {QStringLiteral(" \tann@example.com "), "Success", "Password reset email sent successfully"},
        {QStringLiteral("nobody@example.com"), "Error", "No account uses this email address."},
    };
    int shown = 0;
    for (const auto& sent : cases) {
        click(&page(), "forgotPasswordRow");
        ForgotPasswordSheet* reset = sheet<ForgotPasswordSheet>();
        ASSERT_TRUE(reset);
        type(reset, "emailField", sent.typed);
        click(reset, "sendButton");
        // A second click while the first runs sends nothing.
        click(reset, "sendButton");
        // Raised by one each round, because alertShown counts from the start of the test.
        ASSERT_TRUE(alertShown(++shown));
        EXPECT_EQ(alerts.presented().last().messageText, sent.title);
        EXPECT_EQ(alerts.presented().last().informativeText, sent.message);
        // "OK" closes the sheet as well; nobody is signed out.
        ASSERT_TRUE(waitUntil([reset] { return !reset->isVisible(); }));
        EXPECT_TRUE(store->isLogin());
    }
    // Four clicks on the send button in two rounds, but two requests.
    EXPECT_EQ(server->requests("/client/v1/account/forget").size(), 2);
    const QJsonArray mail = server->control("GET", "/control/mail").value("mail").toArray();
    // Only the known address gets a mail; the refused request leaves none.
    ASSERT_EQ(mail.size(), 1);
    EXPECT_EQ(mail.first().toObject().value("email").toString(), kEmail);
}

TEST_F(AccountPage, DeletingByMailedCodeSignsOutAndTheAccountIsGone)
{
    AccountRequests requests = AccountRequests::application(*store);
    int codeRequests = 0;
    // Counts and forwards, as in the binding test, so a cancelled confirmation can be shown to
    // hand over nothing.
    requests.deleteAccount = [&codeRequests, send = requests.deleteAccount](JsonResolver resolve,
                                                                            const QString& password) {
        ++codeRequests;
        send(std::move(resolve), password);
    };
    ASSERT_NO_FATAL_FAILURE(openWith(QLatin1String(kToken), std::move(requests)));
    click(&page(), "deleteAccountRow");
    DeleteAccountSheet* remove = sheet<DeleteAccountSheet>();
    ASSERT_TRUE(remove);
    EXPECT_FALSE(button(remove, "deleteButton")->isEnabled());
    type(remove, "passwordField", QStringLiteral("Not-The-Password"));
    // "Cancel" in the confirmation sends nothing: once its answer has been delivered, no request was
    // handed to the backend client and the sheet is idle.
    alerts.answers = {0};
    click(remove, "deleteButton");
    ASSERT_TRUE(alertShown(1));
    EXPECT_EQ(alerts.presented().last().messageText, "Confirm Account Deletion");
    ASSERT_TRUE(drainMainQueue());
    EXPECT_EQ(codeRequests, 0);
    EXPECT_TRUE(button(remove, "deleteButton")->isEnabled());

    // The 1 confirms, the 0 closes the alert with the refusal. With the cancelled confirmation
    // before, that makes three alerts.
    alerts.answers = {1, 0};
    click(remove, "deleteButton");
    ASSERT_TRUE(alertShown(3));
    EXPECT_EQ(alerts.presented().last().informativeText, "The password is not right.");
    EXPECT_EQ(label(remove, "errorLine")->text(), "The password is not right.");
    EXPECT_FALSE(remove->isAtCodeStep());

    // The refusal left the sheet at its password step, so the right password is typed into the
    // same sheet.
    type(remove, "passwordField", QLatin1String(kPassword));
    alerts.answers = {1};
    click(remove, "deleteButton");
    ASSERT_TRUE(waitUntil([remove] { return remove->isAtCodeStep(); }));
    EXPECT_TRUE(button(remove, "confirmButton")->isVisible());
    EXPECT_FALSE(remove->findChild<QLineEdit*>("passwordField")->isVisible());
    // Exactly six characters of any kind.
    const std::pair<const char*, bool> codes[] = {{"48291", false}, {"4829134", false}, {"abcde ", true}};
    for (const auto& [code, enabled] : codes) {
        type(remove, "codeField", QLatin1String(code));
        EXPECT_EQ(button(remove, "confirmButton")->isEnabled(), enabled) << code;
    }

    // The right length but the wrong code, so the button works and the backend refuses.
    type(remove, "codeField", QStringLiteral("000000"));
    click(remove, "confirmButton");
    // The fourth alert was the confirmation that led to the code step, the fifth is this refusal.
    ASSERT_TRUE(alertShown(5));
    EXPECT_EQ(alerts.presented().last().informativeText, "This verification code is not right.");
    EXPECT_TRUE(store->isLogin());

    type(remove, "codeField", QLatin1String(kDeleteCode));
    click(remove, "confirmButton");
    // The DELETE reaches the stand-in some time after the click: the sign-out that its answer brings
    // says it has arrived.
    ASSERT_TRUE(signedOut());
    // Filtered by method, because lastBody looks for POST unless told otherwise.
    EXPECT_EQ(lastBody(kDeletePath, QStringLiteral("DELETE")), QJsonObject({{"auth_code", kDeleteCode}}));
    EXPECT_FALSE(remove->isVisible());
    EXPECT_FALSE(QFile::exists(userFile()));
    EXPECT_FALSE(signsInWith(QLatin1String(kEmail), QLatin1String(kPassword)));
}

TEST_F(AccountPage, LoggingOutWithTheBackendUpSignsOutSilently)
{
    ASSERT_NO_FATAL_FAILURE(openWith(QLatin1String(kToken)));
    // No confirmation is asked for: the click alone starts the logout.
    click(&page(), "logoutRow");
    ASSERT_TRUE(signedOut());
    EXPECT_EQ(server->requests(QLatin1String(kLogoutPath)).size(), 1);
    EXPECT_EQ(store->route(), Route::landing);
    EXPECT_FALSE(QFile::exists(userFile()));
    // The row's text must be back to normal after the sign-out, ready for the next account.
    EXPECT_EQ(button(&page(), "logoutRow")->text(), "Log out");
    // Work still queued could bring an alert late; it is handled first, so an empty list means
    // something.
    ASSERT_TRUE(drainMainQueue());
    EXPECT_TRUE(alerts.presented().isEmpty());
    // The session has ended on the server too.
    EXPECT_EQ(
        server->control("POST", "/control/sessions/expire", {{"token", kToken}}).value("expired").toInt(), 0);
}

TEST_F(AccountPage, LoggingOutWithTheBackendDownSignsOutAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(openWith(QLatin1String(kToken)));
    // Stopped only now, because signing in needs the backend.
    server->stop();
    click(&page(), "logoutRow");
    // Read straight after the click, while the logout is still under way; later the row has its
    // usual text again.
    EXPECT_EQ(button(&page(), "logoutRow")->text(), "Logging out...");
    EXPECT_TRUE(page().findChild<ProgressSpinner*>("logoutRowSpinner")->isVisible());
    // This machine signs out although the backend never answers; the alert comes in addition and
    // does not hold it back.
    ASSERT_TRUE(signedOut());
    EXPECT_FALSE(QFile::exists(userFile()));
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(alerts.presented().last().messageText, "Log out");
    EXPECT_TRUE(alerts.presented().last().informativeText.contains("could not be reached"));
}

TEST_F(AccountPage, AnAppleAccountIsDeletedAfterSigningInWithAppleAgain)
{
    AccountRequests requests = AccountRequests::application(*store);
    int deletionRequests = 0;
    // Counts the deletion requests and forwards them, to show below that "Cancel" hands over none.
    requests.deleteAppleAccount = [&deletionRequests, send = requests.deleteAppleAccount](
                                      JsonResolver resolve, const QString& appleId) {
        ++deletionRequests;
        send(std::move(resolve), appleId);
    };
    ASSERT_NO_FATAL_FAILURE(openAppleAccount(std::move(requests)));
    AppleIdCredential credential;
    // Only the user identifier is filled in; it is what the deletion sends as apple_id.
    credential.user = QLatin1String(kAppleUser);
    // The Apple dialog cancelled: nothing follows.
    apple.outcomes = {AppleAuthorization::failed(QStringLiteral("cancelled"))};
    click(&page(), "deleteAccountRow");
    // A cancelled dialog leaves no alert or sheet to wait for, so the recorded authorization
    // request tells that the click took effect.
    ASSERT_TRUE(waitUntil([this] { return apple.requests().size() == 1; }));
    EXPECT_EQ(apple.requests().first(), QList<AppleIdScope>({AppleIdScope::fullName, AppleIdScope::email}));
    ASSERT_TRUE(drainMainQueue());
    EXPECT_TRUE(alerts.presented().isEmpty());
    // The Apple road opens no sheet of its own, only the Apple dialog and then an alert.
    EXPECT_EQ(page().sheet(), nullptr);

    // A credential, then "Cancel": the identifier is kept, nothing is handed to the backend client once
    // the answer has been delivered.
    apple.outcomes = {AppleAuthorization::apple(credential)};
    alerts.answers = {0};
    click(&page(), "deleteAccountRow");
    ASSERT_TRUE(alertShown(1));
    EXPECT_EQ(alerts.presented().last().messageText, "Confirm Account Deletion");
    // Kept as soon as the credential arrives, before the user has confirmed anything.
    EXPECT_EQ(store->appleId(), QString::fromLatin1(kAppleUser));
    ASSERT_TRUE(drainMainQueue());
    EXPECT_EQ(deletionRequests, 0);

    // An identifier the backend does not know: its message in an alert, still signed in.
    credential.user = QStringLiteral("someone.else");
    apple.outcomes = {AppleAuthorization::apple(credential)};
    // One to confirm, one to close the alert with the refusal: with the cancelled confirmation,
    // three alerts in all.
    alerts.answers = {1, 0};
    click(&page(), "deleteAccountRow");
    ASSERT_TRUE(alertShown(3));
    EXPECT_EQ(alerts.presented().last().informativeText, "This Apple ID does not belong to the account.");
    EXPECT_TRUE(store->isLogin());

    credential.user = QLatin1String(kAppleUser);
    apple.outcomes = {AppleAuthorization::apple(credential)};
    alerts.answers = {1};
    click(&page(), "deleteAccountRow");
    ASSERT_TRUE(signedOut());
    // The last body sent, so it holds the right identifier and not the unknown one refused before.
    EXPECT_EQ(lastBody(kAppleDeletePath), QJsonObject({{"apple_id", kAppleUser}}));
    EXPECT_FALSE(QFile::exists(userFile()));
    // The identifier kept since the cancelled attempt goes with the sign-out.
    EXPECT_FALSE(store->appleId().has_value());
    // The one request is the sign-in that opened this test. Authorizing again for a deletion does
    // not go through the login road.
    EXPECT_EQ(server->requests(QLatin1String(kApplePath)).size(), 1);
}

// After a changed password, a binding and a deletion by code, no file of the test's HOME and XDG folders,
// no log line and no line on the standard output holds a password, the code or a session token.
TEST_F(AccountPage, NoPasswordCodeOrTokenIsLeftInAFileOrALog)
{
    // Started before the first sign-in, so the output of all three accounts' steps is searched.
    StdoutCapture output;
    const QString newPassword = QStringLiteral("Fresh-Secret-7");
    ASSERT_NO_FATAL_FAILURE(openWith(QLatin1String(kToken)));
    click(&page(), "changePasswordRow");
    ChangePasswordSheet* change = sheet<ChangePasswordSheet>();
    ASSERT_TRUE(change);
    type(change, "currentPasswordField", QLatin1String(kPassword));
    type(change, "newPasswordField", newPassword);
    type(change, "confirmPasswordField", newPassword);
    click(change, "changeButton");
    ASSERT_TRUE(signedOut());

    // Changing the password signed the account out, so a new login is needed; its token joins the
    // list of secrets below.
    const JsonAnswer login = awaitCall([&](JsonResolver resolve) {
        ApiService::shared().login(std::move(resolve), QLatin1String(kEmail), newPassword);
    });
    const QString token = login.value.toObject().value("token").toString();
    ASSERT_FALSE(token.isEmpty());
    ASSERT_NO_FATAL_FAILURE(openWith(token));
    click(&page(), "deleteAccountRow");
    DeleteAccountSheet* remove = sheet<DeleteAccountSheet>();
    ASSERT_TRUE(remove);
    type(remove, "passwordField", newPassword);
    // The confirmation's "go on"; the code step opens only after it.
    alerts.answers = {1};
    click(remove, "deleteButton");
    ASSERT_TRUE(waitUntil([remove] { return remove->isAtCodeStep(); }));
    type(remove, "codeField", QLatin1String(kDeleteCode));
    click(remove, "confirmButton");
    ASSERT_TRUE(signedOut());

    // The e-mail account is deleted by now, so an Apple account is opened for the binding.
    ASSERT_NO_FATAL_FAILURE(openAppleAccount());
    // Read from the store before the binding, while it is certain to be the token the Apple
    // sign-in brought.
    const QString appleToken = store->userToken();
    click(&page(), "bindEmailRow");
    BindMailSheet* bind = sheet<BindMailSheet>();
    ASSERT_TRUE(bind);
    type(bind, "emailField", QStringLiteral("bound@example.com"));
    type(bind, "passwordField", QStringLiteral("Bound-Secret-9"));
    type(bind, "confirmPasswordField", QStringLiteral("Bound-Secret-9"));
    click(bind, "bindButton");
    // The store's account stops being an Apple one when the binding's answer has been taken in, so
    // the request has been made and answered by then.
    ASSERT_TRUE(waitUntil([this] { return !store->account().is_oauth; }));

    const QString printed = output.finish();
    // The requests were printed, without what they carried.
    EXPECT_TRUE(printed.contains(QLatin1String(kPasswordPath)));
    // Everything the three roads typed or received that must not be left behind: three passwords,
    // the deletion code and three session tokens.
    const QList<QByteArray> secrets{QByteArray(kPassword),
                                    newPassword.toUtf8(),
                                    QByteArray(kDeleteCode),
                                    QByteArray(kToken),
                                    token.toUtf8(),
                                    appleToken.toUtf8(),
                                    QByteArrayLiteral("Bound-Secret-9")};
    for (const QByteArray& secret : secrets)
        EXPECT_FALSE(printed.contains(QString::fromUtf8(secret))) << "printed: " << secret.constData();
    // Counts what the scan looked at. More than two is required, because a scan of nothing would
    // find nothing and pass.
    int scanned = 0;
    const QStringList found = placesHolding(secrets, {}, &scanned);
    // On a failure the message lists the places where a secret was found, one on each line.
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(scanned, 2);
}
