#include "base/CertificateRefusal.h"

#include "base/Logger.h"

#include <QNetworkReply>

namespace fw {

namespace {
// Qt's own words before the reason; the reason alone reads better after our prefix.
constexpr auto kQtPrefix = "SSL handshake failed: ";
} // namespace

std::optional<QString> CertificateRefusal::logged(const QNetworkReply& reply)
{
    if (reply.error() != QNetworkReply::SslHandshakeFailedError)
        return std::nullopt;
    QString reason = reply.errorString();
    if (reason.startsWith(QLatin1String(kQtPrefix)))
        reason.remove(0, qsizetype(qstrlen(kQtPrefix)));
    const QUrl url = reply.url();
    const QString server =
        url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
    const QString text = QStringLiteral("TLS handshake with %1 failed: %2").arg(server, reason);
    FW_LOG_WARNING(text);
    return text;
}

} // namespace fw
