#pragma once

#include <QUrl>

namespace fw {

// Opens addresses in the user's default application (the browser for web pages). The application
// installs the desktop's opener (DesktopUrlOpener in the GUI library) at launch; tests install a
// RecordingUrlOpener.
class UrlOpener
{
public:
    virtual ~UrlOpener();

    // True when the desktop accepted the address.
    virtual bool open(const QUrl& url) = 0;

    // The installed opener, or nullptr.
    static UrlOpener* shared();
    // Installs the application's opener (nullptr removes it). The caller keeps ownership.
    static void setShared(UrlOpener* opener);
    // Opens `url` through the installed opener; without one, logs that nothing was opened and
    // answers false.
    static bool openUrl(const QUrl& url);
};

} // namespace fw
