#include "models/ClashProxy.h"

#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kType = "type"_L1;
constexpr auto kAll = "all"_L1;
constexpr auto kHistory = "history"_L1;
constexpr auto kNow = "now"_L1;
constexpr auto kName = "name"_L1;
constexpr auto kUdp = "udp"_L1;
constexpr auto kXudp = "xudp"_L1;
constexpr auto kTfo = "tfo"_L1;
constexpr auto kId = "id"_L1;
constexpr auto kAlive = "alive"_L1;
constexpr auto kHidden = "hidden"_L1;

JsonResult<QList<ClashProxySpeedHistory>> decodeHistory(const QJsonValue& value)
{
    if (!value.isArray())
        return JsonDecodeError::wrongType(u"an array", value);
    const QJsonArray array = value.toArray();
    QList<ClashProxySpeedHistory> history;
    history.reserve(array.size());
    for (const QJsonValue entry : array) {
        if (auto decoded = ClashProxySpeedHistory::decode(entry))
            history.append(decoded.take());
    }
    return history;
}

} // namespace

JsonResult<std::shared_ptr<ClashProxy>> ClashProxy::decode(const QJsonValue& value)
{
    auto proxy = std::make_shared<ClashProxy>();
    JsonObjectReader reader(value);
    reader.read(kType, proxy->type, decodeClashProxyType);
    reader.readOptional(kAll, proxy->all);
    reader.read(kHistory, proxy->history, decodeHistory);
    reader.readOptional(kNow, proxy->now);
    reader.read(kName, proxy->name);
    reader.read(kUdp, proxy->udp);
    reader.read(kXudp, proxy->xudp);
    reader.read(kTfo, proxy->tfo);
    reader.readOptional(kId, proxy->id);
    reader.readOptional(kAlive, proxy->alive);
    reader.readOptional(kHidden, proxy->hidden);
    if (!reader)
        return reader.takeError();
    return proxy;
}

JsonResult<std::shared_ptr<ClashProxy>> ClashProxy::decodeListed(const QJsonValue& value, const Known& known)
{
    const QJsonValue id = value.toObject().value(kId);
    const auto record = id.isString() ? known.constFind(id.toString()) : known.cend();
    if (record == known.cend())
        return decode(value);
    auto copy = std::make_shared<ClashProxy>(*record.value());
    copy->enclosingResp.reset();
    copy->enclosingProvider.reset();
    return copy;
}

QJsonObject ClashProxy::toJson() const
{
    QJsonObject object{{kType, toRaw(type)}, {kHistory, json::encodeArray(history)},
                       {kName, name},        {kUdp, udp},
                       {kXudp, xudp},        {kTfo, tfo}};
    if (all)
        object.insert(kAll, QJsonArray::fromStringList(*all));
    json::insertIfPresent(object, kNow, now);
    json::insertIfPresent(object, kId, id);
    json::insertIfPresent(object, kAlive, alive);
    json::insertIfPresent(object, kHidden, hidden);
    return object;
}

} // namespace fw
