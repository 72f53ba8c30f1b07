/*
 * Decodes one provider of the core, with its nodes, from a parsed value or straight from JSON
 * text, and encodes it again. `decode` reads every field and carries the errors. `decodeText` cuts
 * the node list out of the text, hands the remaining members to `decode`, then reads the nodes one
 * by one, giving none where it cannot finish. Both need the vehicle type before the nodes, because
 * it settles through `listedAs` whether a known node is copied or shared.
 */
#include "models/ClashProvider.h"

#include "models/ClashProxy.h"
#include "models/JsonObjectReader.h"
#include "models/JsonScanner.h"

#include <QJsonArray>

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kName = "name"_L1;
constexpr auto kProxies = "proxies"_L1;
constexpr auto kType = "type"_L1;
constexpr auto kVehicleType = "vehicleType"_L1;
constexpr auto kUpdatedAt = "updatedAt"_L1;
constexpr auto kSubscriptionInfo = "subscriptionInfo"_L1;

// Wraps the decoded figures in an optional, the type of the field that `readOr` fills, so that "no
// subscription" can be the fallback. A decoding error is passed on unchanged.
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

// A Compatible provider's list is never merged into the proxy list, and a configuration's proxies all
// stand in it: its known nodes are the records of "/proxies" themselves, not copies of each.
ClashProxy::Listed listedAs(ClashProviderVehicleType vehicleType)
{
    return vehicleType == ClashProviderVehicleType::Compatible ? ClashProxy::Listed::shared
                                                               : ClashProxy::Listed::copy;
}

} // namespace

// `Unknown` leaves the switch and meets the final return, as would a value outside the
// enumerators, so there is a text for whatever comes in.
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

// Searches by comparing with `toRaw`, so the two directions cannot drift apart. "Proxy" gives
// `Proxy` and "Unknown" gives `Unknown`, but "proxy" gives none. A new enumerator has to be added
// to this list as well as to the switch.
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
    // Looked at ahead of its turn: the nodes are read before it.
    const auto vehicleType = decodeClashProviderVehicleType(value.toObject().value(kVehicleType));
    // An undecodable vehicle type counts as `Unknown` here, which means copies. Its error is not
    // lost: the required read of the same key below meets it again.
    const auto listed = listedAs(vehicleType ? *vehicleType : ClashProviderVehicleType::Unknown);
    JsonObjectReader reader(value);
    reader.read(kName, provider->name);
    // With `known` null every node is decoded in full; otherwise a node whose id is known takes
    // over the existing record.
    reader.read(kProxies, provider->proxies, [known, listed](const QJsonValue& list) {
        return json::decodeArray(list, [known, listed](const QJsonValue& node) {
            return known ? ClashProxy::decodeListed(node, *known, listed) : ClashProxy::decode(node);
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

std::optional<std::shared_ptr<ClashProvider>> ClashProvider::decodeText(QByteArrayView text,
                                                                        const ClashProxy::Known* known)
{
    using json::JsonScanner;
    // The list of nodes is read in place; the provider's few other members are parsed and read by
    // `decode`, with an empty list in place of the nodes.
    std::optional<QByteArrayView> list;
    QJsonObject others;
    // Sorts the members as they pass: the node list is only remembered as a view into `text`, the
    // five named ones are parsed into `others`, and the rest are skipped. If a key is repeated,
    // the later value replaces the earlier one in both places.
    const bool scanned = JsonScanner::forEachMember(text, [&](QByteArrayView name, QByteArrayView value) {
        const QLatin1StringView key(name.data(), name.size());
        if (key == kProxies) {
            list = value;
            return true;
        }
        for (const auto other : {kName, kType, kVehicleType, kUpdatedAt, kSubscriptionInfo}) {
            if (key == other) {
                const QJsonValue parsed = JsonScanner::parsed(value);
                others.insert(other, parsed);
                // A member whose text does not parse ends the attempt, so that `decode` can judge
                // the provider instead.
                return !parsed.isUndefined();
            }
        }
        return true;
    });
    if (!scanned || !list)
        return std::nullopt;
    // `decode` requires "proxies"; without this empty array it would refuse the object. The real
    // nodes are appended below.
    others.insert(kProxies, QJsonArray());
    auto decoded = decode(others);
    if (!decoded)
        return std::nullopt;

    auto provider = decoded.take();
    // Taken only now, when all members have been seen, so it is right even if "vehicleType"
    // follows "proxies" in the text.
    const auto listed = listedAs(provider->vehicleType);
    // Nodes are appended in the order of the text, whichever of the two ways reads them.
    const bool read = JsonScanner::forEachElement(*list, [&](QByteArrayView node) {
        auto proxy =
            known ? ClashProxy::decodeListedText(node, *known, listed) : ClashProxy::decodeText(node);
        if (proxy) {
            provider->proxies.append(std::move(*proxy));
            return true;
        }
        // A node of another form alone takes the general way.
        const QJsonValue value = JsonScanner::parsed(node);
        // If this way fails too, the whole provider gives none, even when earlier nodes were read.
        // A later `decode` of the provider then names the error.
        auto general = known ? ClashProxy::decodeListed(value, *known, listed) : ClashProxy::decode(value);
        if (general)
            provider->proxies.append(general.take());
        return bool(general);
    });
    if (!read)
        return std::nullopt;
    return provider;
}

QJsonObject ClashProvider::toJson() const
{
    // Fallback values are written like real ones: a provider that came without "type" and
    // "updatedAt" is encoded with "Unknown" and the epoch date.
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
