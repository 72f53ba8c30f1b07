/*
 * Writes the start record as JSON and reads it back under the same three keys, so a renamed key
 * changes both directions at once.
 */
#include "core/MetaServer.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace fw {

namespace {
constexpr auto kExternalController = "externalController";
constexpr auto kSecret = "secret";
constexpr auto kLog = "log";
} // namespace

QString MetaServer::toJson() const
{
    const QJsonObject object{{kExternalController, externalController}, {kSecret, secret}, {kLog, log}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

std::optional<MetaServer> MetaServer::fromJson(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Text that does not parse leaves a null document, so malformed JSON and a top-level array are
    // both turned away here.
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue controller = object.value(kExternalController);
    const QJsonValue secret = object.value(kSecret);
    const QJsonValue log = object.value(kLog);
    // A missing key gives an undefined value, which is not a string either; an empty string
    // passes.
    if (!controller.isString() || !secret.isString() || !log.isString())
        return std::nullopt;
    return MetaServer{controller.toString(), secret.toString(), log.toString()};
}

} // namespace fw
