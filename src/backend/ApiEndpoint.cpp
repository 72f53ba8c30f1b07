/*
 * Builds the backend request for one API case: the base entry, path and optional region form the
 * URL, then method, JSON body and headers are filled in. The stored server list is read anew on
 * each call, so a changed list affects the next request, while the user agent is worked out once
 * per process. Header names are unique without regard to case, which setHeader() ensures.
 */
#include "backend/ApiEndpoint.h"

#include "backend/PreferredLanguage.h"
#include "backend/UserApi.h"
#include "base/Deployment.h"
#include "models/ServerEntry.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

namespace fw {

namespace {

// The running kernel's version as three decimal numbers ("6.1.0" of "6.1.0-18-amd64").
QString kernelVersionNumbers()
{
    // The second and third numbers are optional; a group that did not take part captures as empty.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = numbers.match(QSysInfo::kernelVersion());
    QStringList parts;
    for (int i = 1; i <= 3; ++i) {
        const QString part = match.captured(i);
        // Missing parts count as 0, so "6.1" gives "6.1.0" and text without a leading number gives
        // "0.0.0". The numeric round trip also drops leading zeros.
        parts.append(part.isEmpty() ? QStringLiteral("0") : QString::number(part.toULongLong()));
    }
    return parts.join(QLatin1Char('.'));
}

} // namespace

std::optional<QByteArray> ApiEndpoint::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// A replaced header moves to the end of the list, because the old entry is removed before the new
// one is appended.
void ApiEndpoint::setHeader(const QByteArray& name, const QByteArray& value)
{
    headers.removeIf(
        [&name](const auto& entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
    headers.append({name, value});
}

QString userApiBaseUrl()
{
    const QStringList stored = ServerEntry::storedList();
    if (!stored.isEmpty())
        return stored.constFirst();
    // value(0) yields an empty string instead of failing when there is no built-in entry.
    return Deployment::current().builtInApiServers().value(0);
}

QString userApiUserAgent()
{
    static const QString agent =
        QStringLiteral("Fernwick %1; Linux %2").arg(QStringLiteral(FERNWICK_VERSION), kernelVersionNumbers());
    return agent;
}

ApiEndpoint userApiEndpointMapping(const UserApi& api, const std::optional<QString>& storedToken)
{
    ApiEndpoint endpoint;
    QString base = userApiBaseUrl();
    // All trailing slashes go, so that a path starting with "/" does not end up behind a double
    // one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    endpoint.path = api.path();
    endpoint.url = base + endpoint.path;
    // Percent-encoding keeps a region such as "a&b" one query value, "a%26b".
    if (const auto region = api.region())
        endpoint.url += QStringLiteral("?region=") + QString::fromLatin1(QUrl::toPercentEncoding(*region));
    endpoint.method = api.method();
    // Without parameters the body stays empty, which the header choice below relies on; an empty
    // object still gives "{}" and so counts as a body.
    if (const auto parameters = api.jsonParameters())
        endpoint.body = QJsonDocument(*parameters).toJson(QJsonDocument::Compact);

    if (api.usesStandardHeaders()) {
        endpoint.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
        if (storedToken)
            endpoint.setHeader(QByteArrayLiteral("token"), storedToken->toUtf8());
    } else if (!endpoint.body.isEmpty()) {
        // JSON parameters always travel with their content type, even on the cases without session headers.
        endpoint.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    }
    // Set after both branches, so requests without session headers carry these two as well.
    endpoint.setHeader(QByteArrayLiteral("User-Agent"), userApiUserAgent().toUtf8());
    endpoint.setHeader(QByteArrayLiteral("Accept-Language"),
                       PreferredLanguage::preferredLanguageCode().toUtf8());
    return endpoint;
}

} // namespace fw
