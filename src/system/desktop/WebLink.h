#pragma once

#include <QUrl>

namespace fw {

// The links of the settings pages that lead out of the application (the documentation site, the refund
// page): they open in the user's browser through the installed UrlOpener, and only when they are web
// pages. The desktop's opener would hand any other scheme to its handler (a file, a script, this
// application's own "clash:" links), and a deployment file can name any address.
class WebLink final
{
public:
    WebLink() = delete;

    // An http or https address with a host.
    static bool isWebPage(const QUrl& url);
    // Opens `url` when it is a web page; true when the opener accepted it.
    static bool open(const QUrl& url);
};

} // namespace fw
