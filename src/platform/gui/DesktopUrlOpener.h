#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QPointer>

class QProcess;

namespace fw {

// Addresses open through the desktop: xdg-open where it is installed (the desktop's own handler, the
// user's default browser for web pages), QDesktopServices otherwise (the XDG portal, $BROWSER or a
// browser found on the PATH). xdg-open tells only when it ends whether it found anything to open the
// address with: an xdg-open that ends with an error reports the failure then, so the user learns of it
// (UrlOpener::reportFailure). The application installs one at launch with UrlOpener::setShared.
class DesktopUrlOpener final : public UrlOpener
{
public:
    DesktopUrlOpener() = default;
    // xdg-open runs some browsers in its own process until they end: one still running when the opener
    // goes is left to run, so quitting the application does not close the user's browser.
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    bool open(const QUrl& url) override;

    // The xdg-open processes that have not ended yet.
    int runningLaunchers() const;

private:
    QList<QPointer<QProcess>> m_launchers;
};

} // namespace fw
