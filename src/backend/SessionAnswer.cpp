/*
 * Reads a session answer leniently into typed values and reports no errors. Stepping into a
 * missing or wrongly typed member gives an empty object, so the lookups below it find nothing and
 * the fields keep their defaults. Text that has to be made from JSON, the profile and any
 * translation that is not a string, goes through one helper.
 */
#include "backend/SessionAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fw {

namespace {

// Any JSON value as text, pretty-printed where it has members. A lone value is written as the only
// element of a compact list, whose brackets are then taken off.
QString jsonText(const QJsonValue& value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented));
    // Caught before the wrapping, because an undefined value placed in a QJsonArray turns into
    // null.
    if (value.isUndefined())
        return QStringLiteral("unknown");
    // QJsonDocument takes only an object or a list at its top. The number 5 becomes [5], and
    // cutting the first and last byte leaves 5.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

} // namespace

SessionAnswer SessionAnswer::read(const QJsonValue& answer)
{
    const QJsonObject session = answer.toObject().value(QLatin1String("session")).toObject();
    SessionAnswer read;

    const QJsonValue profile = session.value(QLatin1String("profile"));
    if (profile.isObject()) {
        read.profileText = jsonText(profile);
        read.proxies = profile.toObject().value(QLatin1String("proxies"));
        read.groups = profile.toObject().value(QLatin1String("proxy-groups"));
    }

    if (const QJsonValue region = session.value(QLatin1String("region")); region.isString())
        read.region = region.toString();

    const QJsonObject translations = session.value(QLatin1String("node_translate")).toObject();
    for (auto it = translations.constBegin(); it != translations.constEnd(); ++it)
        read.nodeNames.insert(it.key(), it->isString() ? it->toString() : jsonText(*it));

    const QJsonValue account = session.value(QLatin1String("account"));
    read.account = Account::fromJsonLenient(account);
    if (const QJsonValue regions = account.toObject().value(QLatin1String("support_region"));
        regions.isArray()) {
        // An empty list is not the same as none: SessionRefresh::apply sets the store's region
        // list to an empty one but leaves it alone when there is none.
        read.regionList = QStringList();
        for (const QJsonValue& region : regions.toArray()) {
            if (region.isString())
                read.regionList->append(region.toString());
        }
    }
    return read;
}

} // namespace fw
