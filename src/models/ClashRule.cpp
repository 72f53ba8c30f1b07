/*
 * Reads one rule from a parsed JSON value and writes it back under the same four keys, so that
 * what `toJson` gives can be decoded again.
 */
#include "models/ClashRule.h"

#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kType = "type"_L1;
constexpr auto kPayload = "payload"_L1;
constexpr auto kProxy = "proxy"_L1;
constexpr auto kSize = "size"_L1;

} // namespace

JsonResult<std::shared_ptr<ClashRule>> ClashRule::decode(const QJsonValue& value)
{
    // The constructor is private, which `std::make_shared` could not reach; a plain `new` inside
    // the member can.
    std::shared_ptr<ClashRule> rule(new ClashRule);
    JsonObjectReader reader(value);
    reader.read(kType, rule->type);
    reader.readOptional(kPayload, rule->payload);
    reader.readOptional(kProxy, rule->proxy);
    reader.read(kSize, rule->size);
    if (!reader)
        return reader.takeError();
    return rule;
}

QJsonObject ClashRule::toJson() const
{
    QJsonObject object{{kType, type}, {kSize, size}};
    json::insertIfPresent(object, kPayload, payload);
    json::insertIfPresent(object, kProxy, proxy);
    return object;
}

} // namespace fw
