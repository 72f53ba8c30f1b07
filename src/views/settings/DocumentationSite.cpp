/*
 * Builds https addresses on the documentation site, setting scheme, host and path separately
 * instead of joining strings by hand.
 */
#include "views/settings/DocumentationSite.h"

namespace fw {

namespace {

constexpr auto kDeploymentHost = "docs.fernwick.example";

} // namespace

QString DocumentationSite::host()
{
    return QString::fromLatin1(kDeploymentHost);
}

QUrl DocumentationSite::page(const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host());
    url.setPath(path);
    return url;
}

} // namespace fw
