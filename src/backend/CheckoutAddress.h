#pragma once

#include <optional>
#include <QString>
#include <QUrl>

namespace fw {

// Which checkout addresses of the plan catalogue may go to the browser. The backend names the page, but
// the desktop's opener would hand any scheme to its handler: a file, a script, this application's own
// "clash:" links. Only a web page on a named host opens.
class CheckoutAddress final
{
public:
    CheckoutAddress() = delete;

    // The address to open: an https address with a host. Plain http only to a loopback address and only
    // where the deployment accepts http for the backend itself (a stand-in backend serving plain HTTP in
    // a test). None for anything else.
    static std::optional<QUrl> openable(const QString& text);
};

} // namespace fw
