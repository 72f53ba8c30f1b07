#pragma once

#include <optional>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace fw {

class UserApi;

// One backend request as it leaves the request description: the URL as text (its server entry may
// still hold the "*" wildcard, which the retrier replaces), method, headers in order and body.
struct ApiEndpoint
{
    QString url;
    QByteArray method;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The case's path, for plugins and log lines.
    QString path;

    std::optional<QByteArray> header(const QByteArray& name) const;
    // Sets `name`, replacing a header of the same name (compared without case).
    void setHeader(const QByteArray& name, const QByteArray& value);
};

// The server entry requests are built on: the first stored "apiServer" entry, else the first built-in.
QString userApiBaseUrl();

// "Fernwick <version>; Linux <major.minor.patch>" of the running kernel.
QString userApiUserAgent();

// The request for `api`: URL on the current base entry, the case's method, body and headers ("token"
// holds `storedToken` when one is stored, also an empty one), then "User-Agent" and "Accept-Language".
ApiEndpoint userApiEndpointMapping(const UserApi& api, const std::optional<QString>& storedToken);

} // namespace fw
