#pragma once

#include "models/PageType.h"
#include "models/Account.h"
#include "views/account/AccountRequests.h"
#include "views/main/MenuBarCore.h"

#include <optional>
#include <QString>

class QWidget;

namespace fw {

class SettingsWindow;

namespace shots {

struct ShotContext;

// The application's real windows for window scenes (see WindowScene), built as the application builds
// them, with canned answers where they would ask the backend and nothing that leaves the machine.
class ShotWindows final
{
public:
    ShotWindows() = delete;

    // The menu-bar window as the popup of the tray icon, open, over a core in `state`. No tray host runs
    // on the pictures' display, so it opens at the screen's top-right corner, as on such desktops.
    static QWidget* menuBarPopup(ShotContext& context, MenuBarCore::State state);

    // The settings window at the size it opens with, in the store's language, centred and in front,
    // showing `page` (none: the page it opens on). The documentation pages come from a local server, the
    // plan catalogue is canned, feedback is never answered; `account` answers the account page.
    static SettingsWindow* settingsWindow(ShotContext& context, std::optional<PageType> page = std::nullopt,
                                          AccountRequests account = refusingAccountRequests());

    // Every account request refused by the backend with "Server Error" (the session ones) or, for
    // sign-in, sign-up and password reset, with the backend's own messages.
    static AccountRequests refusingAccountRequests();

    // The store signed in with `account`, a session of six nodes loaded and an update known.
    static void signIn(LumoStore& store, const Account& account);
    static Account emailAccount();
    static Account appleAccount();

    // Types `text` into the line edit named `name` below `root`, as a user would fill it.
    static void type(QWidget* root, const char* name, const QString& text);
    // Clicks the widget named `name` below `root` (a button, a row) with the left mouse button.
    static void click(QWidget* root, const char* name);
    // Clicks the button titled `title` (as translated) of the alert in front, as the user answers it.
    static void answerAlert(const char* title);
    // Lets the event loop run until `done` holds, for at most `timeoutMs`; false when it never did.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs);
};

} // namespace shots
} // namespace fw
