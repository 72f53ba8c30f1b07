#pragma once

#include "models/JsonResult.h"

#include <memory>
#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace fw {

// One remote subscription: a configuration file downloaded from `url`. The subscription manager's
// list holds these by reference and stores the list under "kRemoteConfigs".
class RemoteConfigModel final
{
public:
    using List = QList<std::shared_ptr<RemoteConfigModel>>;

    static constexpr auto kSettingsKey = "kRemoteConfigs";

    RemoteConfigModel(QString url, QString name, std::optional<QDateTime> updateTime = std::nullopt);

    QString url;
    QString name;
    // Empty until the first successful update.
    std::optional<QDateTime> updateTime;
    // Not stored: true while the manager downloads this subscription.
    bool updating = false;
    // Not stored: the manager may replace `name` by the file name a download suggests.
    bool isPlaceHolderName = false;

    // "url" and "name" required; "updateTime" optional, seconds since 2001-01-01 UTC.
    static JsonResult<std::shared_ptr<RemoteConfigModel>> decode(const QJsonValue& value);
    QJsonObject toJson() const;

    // The stored form: the UTF-8 bytes of a JSON array of records. One bad element fails the list.
    static JsonResult<List> decodeList(const QByteArray& bytes);
    static QByteArray encodeList(const List& list);

    // Equal when name and url are equal; the other fields take no part.
    bool operator==(const RemoteConfigModel& other) const { return name == other.name && url == other.url; }
};

} // namespace fw
