// Real windows as the window manager shows them: the menu-bar window open over the tray (signed out,
// signed in, with its node list open), the settings window at the size it opens with on each of its
// pages, the sheets of the account and about pages filled in and answered, and the alerts that a refused
// sign-in, a region change, a failed log-out and a link without a browser raise over the window.

#include "app/SettingsWindow.h"
#include "backend/LumoStore.h"
#include "ShotRegistry.h"
#include "ShotWindows.h"
#include "views/main/MenuSection.h"
#include "views/main/MenuSectionHeader.h"
#include "views/main/ServerSelect.h"
#include "views/main/TaskMenuBarView.h"

#include <QComboBox>
#include <QJsonObject>
#include <QTest>

namespace {

using namespace fw;
using shots::ShotContext;
using shots::ShotWindows;

// Typed into both the password and the confirmation field where a sheet has the two, so that they
// match.
constexpr auto kPassword = "Secret-1";

// The menu-bar window with a matching pair of states: signed in with the core running, or signed
// out with it stopped. The account enters the store before the window is made, so the window is
// built over the signed-in state.
QWidget* popup(ShotContext& context, bool signedIn)
{
    if (signedIn)
        ShotWindows::signIn(context.store, ShotWindows::emailAccount());
    return ShotWindows::menuBarPopup(context,
                                     signedIn ? MenuBarCore::State::running : MenuBarCore::State::stopped);
}

// The settings window signed in with `account` on `page`.
SettingsWindow* window(ShotContext& context, PageType page,
                       const Account& account = ShotWindows::emailAccount(),
                       AccountRequests requests = ShotWindows::refusingAccountRequests())
{
    // Signing in comes first for the same reason as in popup(): the window opens on a store that
    // already holds the account.
    ShotWindows::signIn(context.store, account);
    return ShotWindows::settingsWindow(context, page, std::move(requests));
}

// A scene per page of the signed-in window.
struct PageScene
{
    const char* name;
    PageType page;
};

// The names become the start of the file names and are what the command line's PREFIX is compared
// with: "window-settings" picks these eight and window-settings-signed-out as well. With six
// variants each, the eight pages make 48 pictures.
constexpr PageScene kPages[] = {
    {"window-settings-general", PageType::setting},           {"window-settings-account", PageType::account},
    {"window-settings-subscription", PageType::subscription}, {"window-settings-help", PageType::help},
    {"window-settings-feedback", PageType::feedback},         {"window-settings-terms", PageType::terms},
    {"window-settings-privacy", PageType::privacy},           {"window-settings-about", PageType::about},
};

// Runs during static initialisation, before main() has made a QApplication, so it may only build
// closures. No widget is made until a closure is called with a context, once for each picture.
const QList<shots::ShotRegistry::WindowRegistration> pages = [] {
    QList<shots::ShotRegistry::WindowRegistration> registrations;
    for (const PageScene& scene : kPages) {
        const PageType page = scene.page;
        registrations.append(shots::ShotRegistry::WindowRegistration{
            {QLatin1String(scene.name),
             [page](ShotContext& context) -> QWidget* { return window(context, page); }}});
    }
    return registrations;
}();

const shots::ShotRegistry::WindowRegistration popupSignedOut{
    {QStringLiteral("window-menu-bar-signed-out"),
     [](ShotContext& context) -> QWidget* { return popup(context, false); }}};

const shots::ShotRegistry::WindowRegistration popupSignedIn{
    {QStringLiteral("window-menu-bar-signed-in"),
     [](ShotContext& context) -> QWidget* { return popup(context, true); }}};

const shots::ShotRegistry::WindowRegistration popupNodeList{
    {QStringLiteral("window-menu-bar-node-list"), [](ShotContext& context) -> QWidget* {
         // If the cast fails the scene returns null. The camera then waits out its settling time,
         // hands back a null image, and the whole run stops at the failed save.
         auto* view = qobject_cast<TaskMenuBarView*>(popup(context, true));
         if (view) {
             QWidget* header = view->serverSelect()->section()->header();
             // A synthesised click in the middle of the header opens the list along the path a
             // user's click takes.
             QTest::mouseClick(header, Qt::LeftButton, {}, header->rect().center());
         }
         return view;
     }}};

// Nothing signs in here, so the window opens on a store without an account.
const shots::ShotRegistry::WindowRegistration signedOut{
    {QStringLiteral("window-settings-signed-out"),
     [](ShotContext& context) -> QWidget* { return ShotWindows::settingsWindow(context); }}};

// Goes through the sign-in form as a user would, with both fields filled before the submit. The
// scene returns the settings window and not the alert: the camera finds the alert by itself among
// the windows that came up.
const shots::ShotRegistry::WindowRegistration signInRefused{
    {QStringLiteral("window-alert-sign-in-refused"), [](ShotContext& context) -> QWidget* {
         SettingsWindow* shown = ShotWindows::settingsWindow(context);
         ShotWindows::click(shown, "signInButton");
         ShotWindows::type(shown, "emailField", QStringLiteral("mei.lin@example.com"));
         ShotWindows::type(shown, "passwordField", QLatin1String(kPassword));
         ShotWindows::click(shown, "submitButton");
         return shown;
     }}};

const shots::ShotRegistry::WindowRegistration regionChange{
    {QStringLiteral("window-alert-region-change"), [](ShotContext& context) -> QWidget* {
         SettingsWindow* shown = window(context, PageType::setting);
         // Without the menu the scene still returns its window, so a picture is written, only with
         // no alert in it.
         if (auto* regions = shown->findChild<QComboBox*>(QStringLiteral("regionMenu"))) {
             regions->setFocus(Qt::OtherFocusReason);
             // On a closed combo box the Down key selects the next entry and counts as the user's
             // choice, emitting activated(); setCurrentIndex() would not emit it.
             QTest::keyClick(regions, Qt::Key_Down);
         }
         return shown;
     }}};

// What the user does in a scene of the signed-in window, in order: clicks a widget, types into a field,
// answers the alert in front with one of its buttons.
struct Step
{
    enum class Kind
    {
        click,
        type,
        answer,
    };
    Kind kind;
    // The widget to act on for click and type, the alert's button for answer.
    const char* name;
    // Set by type() alone and read by play() for that kind alone; it stays null for the other two.
    const char* text = nullptr;
};

Step click(const char* name)
{
    return {Step::Kind::click, name};
}

Step type(const char* name, const char* text)
{
    return {Step::Kind::type, name, text};
}

Step answer(const char* button)
{
    return {Step::Kind::answer, button};
}

struct StepScene
{
    const char* name;
    PageType page;
    // Chooses the account that is signed in: appleAccount() when true, emailAccount() otherwise.
    // The bind-email scene is the one that sets it.
    bool isApple;
    // Whether the backend takes the password of an account deletion and mails the code.
    bool sendsDeletionCode;
    // The order matters, since a step may act on a sheet or an alert that the step before it
    // opened.
    QList<Step> steps;
};

// Has to stay above stepScenes, which reads it during static initialisation: within one source
// file such objects are initialised in the order of their definitions. Where a list stops decides
// what is in front in the picture. window-alert-delete-confirmation ends on deleteButton and
// leaves the question open, while window-sheet-delete-account goes on to answer it with Delete and
// the next alert with OK, which brings the sheet back to the front.
const QList<StepScene> kStepScenes{
    {"window-alert-logout-failed", PageType::account, false, false, {click("logoutRow")}},
    {"window-alert-no-browser", PageType::help, false, false, {click("How to use")}},
    {"window-alert-delete-confirmation",
     PageType::account,
     false,
     false,
     {click("deleteAccountRow"), type("passwordField", kPassword), click("deleteButton")}},
    {"window-sheet-change-password",
     PageType::account,
     false,
     false,
     {click("changePasswordRow"), type("currentPasswordField", kPassword),
      type("newPasswordField", "Secret-2"), type("confirmPasswordField", "Secret-2"), click("changeButton")}},
    {"window-sheet-forgot-password",
     PageType::account,
     false,
     false,
     {click("forgotPasswordRow"), type("emailField", "mei.lin@example.com")}},
    {"window-sheet-delete-account",
     PageType::account,
     false,
     false,
     {click("deleteAccountRow"), type("passwordField", "wrong"), click("deleteButton"), answer("Delete"),
      answer("OK")}},
    {"window-sheet-delete-account-code",
     PageType::account,
     false,
     true,
     {click("deleteAccountRow"), type("passwordField", kPassword), click("deleteButton"), answer("Delete"),
      type("codeField", "482913"), click("confirmButton"), answer("OK")}},
    {"window-sheet-bind-email",
     PageType::account,
     true,
     false,
     {click("bindEmailRow"), type("emailField", "mei.lin@example.com"), type("passwordField", kPassword),
      type("confirmPasswordField", kPassword), click("bindButton")}},
    {"window-sheet-about-description", PageType::about, false, false, {click("logoButton")}},
    {"window-sheet-about-credits", PageType::about, false, false, {click("creditsRow")}},
};

// Opens the scene's window and plays its steps on it. The request handlers must be complete before
// window() is called, because they are moved into it.
QWidget* play(ShotContext& context, const StepScene& scene)
{
    AccountRequests requests = ShotWindows::refusingAccountRequests();
    if (scene.sendsDeletionCode) {
        // Only this handler is replaced; the others stay as refusingAccountRequests() made them.
        // It ignores the password it is given and resolves within the call, with {"delete": true}
        // and status 200.
        requests.deleteAccount = [](JsonResolver resolve, const QString&) {
            resolve(JsonAnswer::fulfilled(QJsonObject{{QStringLiteral("delete"), true}}, 200));
        };
    }
    SettingsWindow* shown =
        window(context, scene.page, scene.isApple ? ShotWindows::appleAccount() : ShotWindows::emailAccount(),
               std::move(requests));
    for (const Step& step : scene.steps) {
        switch (step.kind) {
        case Step::Kind::click:
            ShotWindows::click(shown, step.name);
            break;
        case Step::Kind::type:
            ShotWindows::type(shown, step.name, QString::fromUtf8(step.text));
            break;
        case Step::Kind::answer:
            // Takes no window: the answer goes to the alert in front, not to the settings window.
            ShotWindows::answerAlert(step.name);
            break;
        }
    }
    return shown;
}

const QList<shots::ShotRegistry::WindowRegistration> stepScenes = [] {
    QList<shots::ShotRegistry::WindowRegistration> registrations;
    for (const StepScene& scene : kStepScenes) {
        // The closure keeps its own copy of the scene. That is cheap, as the list of steps is
        // implicitly shared and the names are string literals.
        registrations.append(shots::ShotRegistry::WindowRegistration{
            {QLatin1String(scene.name),
             [scene](ShotContext& context) -> QWidget* { return play(context, scene); }}});
    }
    return registrations;
}();

} // namespace
