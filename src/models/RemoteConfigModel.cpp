/*
 * Converts remote subscriptions to and from their stored JSON, one record at a time or as a list
 * of shared objects. The list functions reuse the single-record form, so both share the same keys
 * and date encoding.
 */
#include "models/RemoteConfigModel.h"

#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kUrl = "url"_L1;
constexpr auto kName = "name"_L1;
constexpr auto kUpdateTime = "updateTime"_L1;

} // namespace

RemoteConfigModel::RemoteConfigModel(QString url, QString name, std::optional<QDateTime> updateTime)
    : url(std::move(url))
    , name(std::move(name))
    , updateTime(std::move(updateTime))
{}

JsonResult<std::shared_ptr<RemoteConfigModel>> RemoteConfigModel::decode(const QJsonValue& value)
{
    // The fields are gathered in locals because the shared object is made only once the reader has
    // reported no error.
    QString url;
    QString name;
    std::optional<QDateTime> updateTime;
    JsonObjectReader reader(value);
    reader.read(kUrl, url);
    reader.read(kName, name);
    reader.readOptional(kUpdateTime, updateTime, json::decodeStoredDate);
    if (!reader)
        return reader.takeError();
    return std::make_shared<RemoteConfigModel>(std::move(url), std::move(name), std::move(updateTime));
}

QJsonObject RemoteConfigModel::toJson() const
{
    // Without an update time the key is left out, not written as null. The two unstored flags are
    // skipped, so a decoded record starts with both false.
    QJsonObject object{{kUrl, url}, {kName, name}};
    if (updateTime)
        object.insert(kUpdateTime, json::encodeStoredDate(*updateTime));
    return object;
}

JsonResult<RemoteConfigModel::List> RemoteConfigModel::decodeList(const QByteArray& bytes)
{
    return json::decodeArrayDocument(bytes, decode);
}

QByteArray RemoteConfigModel::encodeList(const List& list)
{
    return json::toBytes(json::encodeArray(list));
}

} // namespace fw
