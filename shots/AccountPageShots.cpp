// The signed-in account page at the settings window's size, for an e-mail account and for one made through
// Apple (no Apple provider exists here, so the page says why such an account cannot be deleted), while a
// log-out runs and with the alert of one that could not reach the server; and each of its sheets, filled
// in as a user fills them, with its error shown. The sheets ask canned backends.

#include "backend/LumoStore.h"
#include "CannedAnswers.h"
#include "PageFrame.h"
#include "platform/AppleIdAuthorizer.h"
#include "ShotRegistry.h"
#include "views/account/AccountDeletion.h"
#include "views/account/AccountLogout.h"
#include "views/account/AccountView.h"
#include "views/account/BindMailSheet.h"
#include "views/account/ChangePasswordSheet.h"
#include "views/account/DeleteAccountSheet.h"
#include "views/account/ForgotPasswordSheet.h"
#include "views/style/Tr.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLineEdit>

namespace {

using namespace fw;

// The page shots use this size twice: the frame is built with it, and its width is registered as
// the shot's width, so 640 reaches both from one place.
constexpr QSize kWindowSize{640, 480};
constexpr int kSheetWidth = AccountSheet::kWidth;
constexpr auto kEmail = "mei.lin@example.com";

// Every request fails as a network failure would, so each sheet shows "Server Error" in its language.
AccountRequests failingRequests()
{
    // The answers come from inside the request call itself, with no timer or network wait. A shot
    // that needs another outcome changes its own copy of the returned set and leaves the others
    // failing.
    AccountRequests requests;
    const auto fail = [](JsonResolver resolve) { resolve(JsonAnswer::rejected(QStringLiteral("offline"))); };
    requests.bindMail = [fail](JsonResolver resolve, const QString&, const QString&) {
        fail(std::move(resolve));
    };
    // Both requests take a resolver and two strings, so one handler serves both; the four
    // one-string requests share forgotPassword's in the same way.
    requests.changePassword = requests.bindMail;
    requests.forgotPassword = [fail](JsonResolver resolve, const QString&) { fail(std::move(resolve)); };
    requests.deleteAccount = requests.forgotPassword;
    requests.confirmDelete = requests.forgotPassword;
    requests.deleteAppleAccount = requests.forgotPassword;
    // A log-out passes the resolver alone, which is already the signature of `fail`.
    requests.signout = fail;
    return requests;
}

// Looks through all descendants by object name. A name that matches no line edit is skipped
// silently, so after a field is renamed the picture shows it empty instead of the build or the run
// failing.
void fill(QWidget* sheet, const char* name, const QString& text)
{
    if (auto* field = sheet->findChild<QLineEdit*>(QLatin1String(name)))
        field->setText(text);
}

// click() does nothing on a disabled button, so the fields a sheet requires must be filled before
// this is called.
void press(QWidget* sheet, const char* name)
{
    if (auto* button = sheet->findChild<QAbstractButton*>(QLatin1String(name)))
        button->click();
}

// Signs the pictures' store in with `account` for as long as `widget` lives.
QWidget* signedIn(LumoStore& store, const Account& account, QWidget* widget)
{
    // The account is set before the login flag, so whoever reacts to the flag already finds the
    // account; the sign-out below goes in the reverse order.
    store.setAccount(account);
    store.setIsLogin(true);
    // A QWidget deletes its children before QObject emits destroyed, so the views inside are gone
    // when the store is reset. With the store as context, the connection ends if the store goes
    // first. Shots that share a store must not overlap: destroying an earlier widget late would
    // sign out the account of the later one.
    QObject::connect(widget, &QObject::destroyed, &store, [&store] {
        store.setIsLogin(false);
        store.setAccount(Account());
    });
    return widget;
}

Account emailAccount()
{
    Account account;
    account.email = QLatin1String(kEmail);
    return account;
}

// Has no e-mail address, only the OAuth mark, which also makes it the account for the sheet that
// binds one.
Account appleAccount()
{
    Account account;
    account.is_oauth = true;
    return account;
}

QWidget* page(shots::ShotContext& context, const Account& account, std::function<AlertRequest()> alert = {})
{
    // The view is built before signedIn() sets the account, so it has to follow the store's
    // changes to show it.
    auto* view = new AccountView(context.store, failingRequests(), AppleIdAuthorizer::shared());
    return signedIn(context.store, account, new shots::PageFrame(view, kWindowSize, std::move(alert)));
}

// Constructing the constant registers the shot during static initialization; the lambda builds the
// widget only when it is called. The constants it uses are constexpr and therefore ready by then.
const shots::ShotRegistry::Registration emailPage{
    {QStringLiteral("account-page-email"),
     [](shots::ShotContext& context) -> QWidget* { return page(context, emailAccount()); },
     kWindowSize.width()}};

const shots::ShotRegistry::Registration applePage{
    {QStringLiteral("account-page-apple"),
     [](shots::ShotContext& context) -> QWidget* { return page(context, appleAccount()); },
     kWindowSize.width()}};

const shots::ShotRegistry::Registration logoutError{{QStringLiteral("account-page-logout-error"),
                                                     [](shots::ShotContext& context) -> QWidget* {
                                                         // No log-out runs here: the alert is handed to the
                                                         // frame directly. Its message is AccountLogout's own
                                                         // constant, so the picture follows a change of that
                                                         // wording.
                                                         return page(context, emailAccount(), [] {
                                                             return AlertRequest{
                                                                 fw::tr("Log out"),
                                                                 fw::tr(AccountLogout::kServerUnreachable),
                                                                 {fw::tr("OK")},
                                                                 AlertStyle::warning};
                                                         });
                                                     },
                                                     kWindowSize.width()}};

const shots::ShotRegistry::Registration loggingOut{
    {QStringLiteral("account-page-logging-out"),
     [](shots::ShotContext& context) -> QWidget* {
         AccountRequests requests = failingRequests();
         // Keeping the resolver unanswered leaves the log-out pending. The failing default would
         // answer during the click below, and the running state would be over before the picture.
         requests.signout = [](JsonResolver resolve) { shots::heldResolvers().append(std::move(resolve)); };
         auto* view = new AccountView(context.store, requests, AppleIdAuthorizer::shared());
         QWidget* shot = signedIn(context.store, emailAccount(), new shots::PageFrame(view, kWindowSize));
         // Clicked after signedIn(), so that the log-out starts from a signed-in store.
         view->findChild<QAbstractButton*>(QStringLiteral("logoutRow"))->click();
         return shot;
     },
     kWindowSize.width()}};

const shots::ShotRegistry::Registration bindError{
    {QStringLiteral("account-sheet-bind-error"),
     [](shots::ShotContext& context) -> QWidget* {
         auto* sheet = new BindMailSheet(context.store, failingRequests());
         fill(sheet, "emailField", QLatin1String(kEmail));
         fill(sheet, "passwordField", QStringLiteral("Secret-1"));
         // Equal to the password above, so the error shown comes from the refused request and not
         // from a mismatch.
         fill(sheet, "confirmPasswordField", QStringLiteral("Secret-1"));
         press(sheet, "bindButton");
         return signedIn(context.store, appleAccount(), sheet);
     },
     kSheetWidth}};

const shots::ShotRegistry::Registration passwordError{
    {QStringLiteral("account-sheet-password-error"),
     [](shots::ShotContext& context) -> QWidget* {
         auto* sheet = new ChangePasswordSheet(context.store, failingRequests());
         fill(sheet, "currentPasswordField", QStringLiteral("Secret-1"));
         fill(sheet, "newPasswordField", QStringLiteral("Secret-2"));
         fill(sheet, "confirmPasswordField", QStringLiteral("Secret-2"));
         press(sheet, "changeButton");
         return signedIn(context.store, emailAccount(), sheet);
     },
     kSheetWidth}};

const shots::ShotRegistry::Registration resetError{
    {QStringLiteral("account-sheet-reset-error"),
     [](shots::ShotContext& context) -> QWidget* {
         auto* sheet = new ForgotPasswordSheet(failingRequests());
         fill(sheet, "emailField", QStringLiteral("nobody@example.com"));
         // The sheet sends nothing here; the frame supplies the alert, since failingRequests() can
         // only answer "offline", not that an account is unknown. The frame takes its height from
         // the sheet's size hint.
         auto* frame = new shots::PageFrame(sheet, {kSheetWidth, sheet->sizeHint().height()}, [] {
             return AlertRequest{
                 fw::tr("Error"), fw::tr("Account not found"), {fw::tr("OK")}, AlertStyle::warning};
         });
         // The frame is the outermost widget, so the sign-in is tied to it and not to the sheet.
         return signedIn(context.store, emailAccount(), frame);
     },
     kSheetWidth}};

const shots::ShotRegistry::Registration deleteError{
    {QStringLiteral("account-sheet-delete-error"),
     [](shots::ShotContext& context) -> QWidget* {
         auto* sheet = new DeleteAccountSheet(context.store, failingRequests(), false);
         // Only fills the field for the picture; the call below passes the password itself.
         fill(sheet, "passwordField", QStringLiteral("Secret-1"));
         // Past the confirmation, which the pictures do not answer.
         sheet->findChild<AccountDeletion*>()->requestCode(QStringLiteral("Secret-1"));
         return signedIn(context.store, emailAccount(), sheet);
     },
     kSheetWidth}};

const shots::ShotRegistry::Registration deleteCode{
    {QStringLiteral("account-sheet-delete-code"),
     [](shots::ShotContext& context) -> QWidget* {
         AccountRequests requests = failingRequests();
         // Only this request succeeds, which takes the sheet on to the code step; confirmDelete
         // still fails.
         requests.deleteAccount = [](JsonResolver resolve, const QString&) {
             resolve(JsonAnswer::fulfilled(QJsonObject{{QStringLiteral("delete"), true}}, 200));
         };
         auto* sheet = new DeleteAccountSheet(context.store, requests, false);
         sheet->findChild<AccountDeletion*>()->requestCode(QStringLiteral("Secret-1"));
         // Filled once the request has been answered, in the order a user meets the step. The code
         // is never submitted, so no error appears.
         fill(sheet, "codeField", QStringLiteral("482913"));
         return signedIn(context.store, emailAccount(), sheet);
     },
     kSheetWidth}};

} // namespace
