/*
 * Builds the three kinds of backend answer, giving the members a kind does not use neutral values,
 * and tells whether a JSON value holds elements.
 */
#include "backend/JsonAnswer.h"

#include <QJsonArray>
#include <QJsonObject>

namespace fw {

JsonAnswer JsonAnswer::fulfilled(const QJsonValue& value, int httpStatus)
{
    return {Status::Fulfilled, value, QString(), httpStatus};
}

JsonAnswer JsonAnswer::rejected(const QString& error)
{
    // No HTTP status is passed in, so httpStatus stays 0 here even when a server did reply.
    return {Status::Rejected, QJsonValue(), error, 0};
}

JsonAnswer JsonAnswer::cancelled()
{
    return {Status::Cancelled, QJsonValue(), QStringLiteral("cancelled"), 0};
}

bool jsonIsEmpty(const QJsonValue& value)
{
    if (value.isObject())
        return value.toObject().isEmpty();
    if (value.isArray())
        return value.toArray().isEmpty();
    return true;
}

} // namespace fw
