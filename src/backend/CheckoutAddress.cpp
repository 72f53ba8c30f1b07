/*
 * Reduces an address text to a URL that may be opened, judged by scheme, host and deployment
 * settings.
 */
#include "backend/CheckoutAddress.h"

#include "base/Deployment.h"

#include <QHostAddress>

namespace fw {

namespace {

const QString kHttps = QStringLiteral("https");
const QString kHttp = QStringLiteral("http");

} // namespace

std::optional<QUrl> CheckoutAddress::openable(const QString& text)
{
    const QUrl url(text);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme();
    if (scheme == kHttps)
        return url;
    if (scheme == kHttp && QHostAddress(url.host()).isLoopback() &&
        Deployment::current().acceptedSchemes().contains(kHttp))
        return url;
    return std::nullopt;
}

} // namespace fw
