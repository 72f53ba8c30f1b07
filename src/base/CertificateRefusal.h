#pragma once

#include <optional>
#include <QString>

class QNetworkReply;

namespace fw {

// The backend, discovery and update-feed requests trust the system's authorities and the deployment's.
// A server whose certificate is refused (another authority, another host, expired) ends the request
// like a network failure; this turns that end into a text that names the server and the reason, and
// writes it to the log, once per refused reply.
class CertificateRefusal final
{
public:
    CertificateRefusal() = delete;

    // "TLS handshake with HOST:PORT failed: REASON" when `reply` ended in a failed handshake, else none.
    static std::optional<QString> logged(const QNetworkReply& reply);
};

} // namespace fw
