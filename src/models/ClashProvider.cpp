#include "models/ClashProvider.h"

#include "models/ClashProxy.h"
#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kName = "name"_L1;
constexpr auto kProxies = "proxies"_L1;
constexpr auto kType = "type"_L1;
constexpr auto kVehicleType = "vehicleType"_L1;
constexpr auto kUpdatedAt = "updatedAt"_L1;
constexpr auto kSubscriptionInfo = "subscriptionInfo"_L1;

JsonResult<std::optional<ClashProviderSubInfo>> decodeSubInfo(const QJsonValue& value)
{
    auto info = ClashProviderSubInfo::decode(value);
    if (!info)
        return info.takeError();
    return std::optional<ClashProviderSubInfo>(info.take());
}

JsonResult<ClashProvider::ProviderType> decodeProviderType(const QJsonValue& value)
{
    return json::decodeRawText(value, u"provider type", providerTypeFromRaw);
}

} // namespace

QString toRaw(ClashProvider::ProviderType type)
{
    switch (type) {
    case ClashProvider::ProviderType::Proxy:
        return QStringLiteral("Proxy");
    case ClashProvider::ProviderType::String:
        return QStringLiteral("String");
    case ClashProvider::ProviderType::Unknown:
        break;
    }
    return QStringLiteral("Unknown");
}

std::optional<ClashProvider::ProviderType> providerTypeFromRaw(QStringView raw)
{
    using Type = ClashProvider::ProviderType;
    for (auto type : {Type::Proxy, Type::String, Type::Unknown}) {
        if (raw == toRaw(type))
            return type;
    }
    return std::nullopt;
}

JsonResult<std::shared_ptr<ClashProvider>> ClashProvider::decode(const QJsonValue& value,
                                                                 const ClashProxy::Known* known)
{
    auto provider = std::make_shared<ClashProvider>();
    JsonObjectReader reader(value);
    reader.read(kName, provider->name);
    reader.read(kProxies, provider->proxies, [known](const QJsonValue& list) {
        return json::decodeArray(list, [known](const QJsonValue& node) {
            return known ? ClashProxy::decodeListed(node, *known) : ClashProxy::decode(node);
        });
    });
    reader.readOr(kType, provider->type, decodeProviderType, ProviderType::Unknown);
    reader.read(kVehicleType, provider->vehicleType, decodeClashProviderVehicleType);
    reader.readOr(kUpdatedAt, provider->updatedAt, json::decodeCoreDate, json::unixEpoch());
    reader.readOr(kSubscriptionInfo, provider->subscriptionInfo, decodeSubInfo, {});
    if (!reader)
        return reader.takeError();
    return provider;
}

QJsonObject ClashProvider::toJson() const
{
    QJsonObject object{{kName, name},
                       {kProxies, json::encodeArray(proxies)},
                       {kType, toRaw(type)},
                       {kVehicleType, toRaw(vehicleType)},
                       {kUpdatedAt, json::encodeCoreDate(updatedAt)}};
    if (subscriptionInfo)
        object.insert(kSubscriptionInfo, subscriptionInfo->toJson());
    return object;
}

} // namespace fw
