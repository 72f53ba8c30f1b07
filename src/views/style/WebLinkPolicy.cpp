/*
 * Sorts addresses into those followed in the view, those for the desktop's browser and those
 * ignored, by comparing them with one documentation host and port. A setting the constructor
 * rejects leaves the host empty, and then no address is followed in the view.
 */
#include "views/style/WebLinkPolicy.h"

#include "base/Deployment.h"

namespace fw {

namespace {

constexpr int kHttpsPort = 443;

} // namespace

WebLinkPolicy::WebLinkPolicy(const QString& documentationHost)
{
    if (documentationHost.isEmpty())
        return;
    const QUrl site(QStringLiteral("https://") + documentationHost, QUrl::StrictMode);
    // Anything beyond a host and a port (a path, a user, a query) means the setting is not a host.
    if (!site.isValid() || site.host().isEmpty() || !site.userInfo().isEmpty() || !site.path().isEmpty() ||
        site.hasQuery() || site.hasFragment())
        return;
    m_host = site.host();
    m_port = site.port(kHttpsPort);
}

WebLinkPolicy WebLinkPolicy::current()
{
    return WebLinkPolicy(Deployment::current().documentationHost());
}

WebLinkPolicy::Action WebLinkPolicy::actionFor(const QUrl& url) const
{
    if (!url.isValid() || url.host().isEmpty())
        return Action::ignore;
    const QString scheme = url.scheme().toLower();
    // Both ports default to 443, so the setting "docs.example" matches an address that spells out
    // ":443", but not one with ":8443".
    if (scheme == QLatin1String("https") && !m_host.isEmpty() &&
        url.host().compare(m_host, Qt::CaseInsensitive) == 0 && url.port(kHttpsPort) == m_port)
        return Action::followInView;
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        return Action::openInBrowser;
    return Action::ignore;
}

} // namespace fw
