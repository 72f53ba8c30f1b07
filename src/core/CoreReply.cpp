/*
 * Makes a core reply readable for diagnostics: the status code decides between success and
 * failure, and the body is parsed only to find a message to append.
 */
#include "core/CoreReply.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace fw {

std::optional<QString> CoreReply::message() const
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // A body that is not JSON, or holds an array, gives an empty object here; the lookup then
    // yields an undefined value and the result is none.
    const QJsonValue value = document.object().value(QLatin1String("message"));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QString CoreReply::description() const
{
    if (!statusCode)
        return QStringLiteral("failure(") + errorText + QLatin1Char(')');
    QString detail = QString::number(*statusCode);
    if (const auto text = message())
        detail += QLatin1Char(' ') + *text;
    // The whole 2xx range counts, wider than isNoContent(): a 200 without a message reads
    // success(200).
    const bool success = *statusCode >= 200 && *statusCode < 300;
    return (success ? QStringLiteral("success(") : QStringLiteral("failure(")) + detail + QLatin1Char(')');
}

CoreReply CoreReply::failure(QString reason)
{
    CoreReply reply;
    reply.errorText = std::move(reason);
    return reply;
}

} // namespace fw
