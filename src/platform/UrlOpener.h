#pragma once

#include <QUrl>

namespace fw {

// Opens addresses in the user's default application (the browser for web pages). The application
// installs the desktop's opener (DesktopUrlOpener in the GUI library) at launch; tests install a
// RecordingUrlOpener.
//
// An address that nothing could open is never dropped silently: the user gets an alert that says so and
// shows the address, to be copied into a browser by hand.
class UrlOpener
{
public:
    // The texts of that alert (keys of the interface language's tables); the address follows the
    // informative text on a line of its own.
    static constexpr auto kNotOpenedTitle = "The Browser Could Not Be Opened";
    static constexpr auto kNotOpenedMessage = "Copy this address into a browser:";

    virtual ~UrlOpener();

    // True when the desktop accepted the address. An opener that learns only later that it failed
    // calls reportFailure() then.
    virtual bool open(const QUrl& url) = 0;

    // The installed opener, or nullptr.
    static UrlOpener* shared();
    // Installs the application's opener (nullptr removes it). The caller keeps ownership.
    static void setShared(UrlOpener* opener);
    // Opens `url` through the installed opener. Without one, or when it refuses, logs that nothing was
    // opened, tells the user (reportFailure) and answers false.
    static bool openUrl(const QUrl& url);
    // Logs that `url` could not be opened and shows the alert with the address, through the installed
    // AlertPresenter, in the interface language.
    static void reportFailure(const QUrl& url);
};

} // namespace fw
