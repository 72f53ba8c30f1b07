/*
 * Decodes one rule provider from a parsed JSON value and encodes it again, turning the date and
 * the vehicle type into typed values on the way in and back into text on the way out.
 */
#include "models/ClashRuleProvider.h"

#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kName = "name"_L1;
constexpr auto kRuleCount = "ruleCount"_L1;
constexpr auto kBehavior = "behavior"_L1;
constexpr auto kType = "type"_L1;
constexpr auto kUpdatedAt = "updatedAt"_L1;
constexpr auto kVehicleType = "vehicleType"_L1;

} // namespace

JsonResult<std::shared_ptr<ClashRuleProvider>> ClashRuleProvider::decode(const QJsonValue& value)
{
    std::shared_ptr<ClashRuleProvider> provider(new ClashRuleProvider);
    JsonObjectReader reader(value);
    reader.read(kName, provider->name);
    reader.read(kRuleCount, provider->ruleCount);
    reader.read(kBehavior, provider->behavior);
    reader.read(kType, provider->type);
    reader.read(kVehicleType, provider->vehicleType, decodeClashProviderVehicleType);
    // A bad date alone does not cost the provider: the epoch stands in, and `toJson` then writes
    // it as "1970-01-01T00:00:00.000Z", no longer distinguishable from a real date.
    reader.readOr(kUpdatedAt, provider->updatedAt, json::decodeCoreDate, json::unixEpoch());
    if (!reader)
        return reader.takeError();
    return provider;
}

QJsonObject ClashRuleProvider::toJson() const
{
    return {{kName, name},
            {kRuleCount, ruleCount},
            {kBehavior, behavior},
            {kType, type},
            {kUpdatedAt, json::encodeCoreDate(updatedAt)},
            {kVehicleType, toRaw(vehicleType)}};
}

} // namespace fw
