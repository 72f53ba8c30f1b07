/*
 * Passes a URL on to the installed opener if it is an http or https address with a host.
 */
#include "system/desktop/WebLink.h"

#include "base/Logger.h"
#include "platform/UrlOpener.h"

namespace fw {

bool WebLink::isWebPage(const QUrl& url)
{
    // QUrl keeps the scheme in lower case, so an address typed with "HTTPS:" matches too.
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
           !url.host().isEmpty();
}

bool WebLink::open(const QUrl& url)
{
    if (!isWebPage(url)) {
        FW_LOG_WARNING(QStringLiteral("not a web page, not opened: ") + url.toString(QUrl::RemoveUserInfo));
        return false;
    }
    return UrlOpener::openUrl(url);
}

} // namespace fw
