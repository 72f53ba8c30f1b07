/*
 * Converts between a reply value and its single JSON line, which carries either a "reply" or an
 * "error" member.
 */
#include "system/helper/HelperReply.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace fw {

namespace {
constexpr auto kReplyKey = "reply";
constexpr auto kErrorKey = "error";
} // namespace

QByteArray HelperReply::encode() const
{
    QJsonObject line;
    // An undefined value becomes null because inserting undefined into a QJsonObject removes the
    // key, and decode() would then reject the bare {}.
    if (error)
        line.insert(QLatin1String(kErrorKey), *error);
    else
        line.insert(QLatin1String(kReplyKey), value.isUndefined() ? QJsonValue(QJsonValue::Null) : value);
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<HelperReply> HelperReply::decode(const QByteArray& line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue error = object.value(QLatin1String(kErrorKey));
    // A string error wins over a reply in the same line.
    if (error.isString())
        return ofError(error.toString());
    // Tests for the key, not the value, so {"reply": null} is accepted as a null reply while {} is
    // not a reply line.
    if (!object.contains(QLatin1String(kReplyKey)))
        return std::nullopt;
    return ofValue(object.value(QLatin1String(kReplyKey)));
}

std::optional<QString> HelperReply::optionalString(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace fw
