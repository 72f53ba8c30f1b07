#pragma once

#include <QString>
#include <QUrl>

namespace fw {

// Where an address met in a web document may lead. Only the documentation site is shown inside the
// application, and only over https: its links are followed in the view and its images shown. Every other
// http or https address is the desktop browser's business; any other scheme ("file:", "clash:", "data:",
// …) goes nowhere, so a page can neither read local files into the view nor reach this application's own
// URL handler.
class WebLinkPolicy final
{
public:
    enum class Action
    {
        followInView,
        openInBrowser,
        ignore,
    };

    // `documentationHost`: a host, with a port where the site has one ("docs.example" or
    // "127.0.0.1:8443"); empty: nothing is followed in the view.
    explicit WebLinkPolicy(const QString& documentationHost);

    // With the documentation site of the deployment (Deployment::documentationHost).
    static WebLinkPolicy current();

    Action actionFor(const QUrl& url) const;
    bool followsInView(const QUrl& url) const { return actionFor(url) == Action::followInView; }

private:
    QString m_host;
    int m_port = -1;
};

} // namespace fw
