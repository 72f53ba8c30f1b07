/*
 * Turns the rule list's answer into shared rules and back, with `fromJson` parsing the bytes for
 * `decode` and `ClashRule::decode` reading each element.
 */
#include "models/ClashRuleResponse.h"

#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kRules = "rules"_L1;

JsonResult<QList<std::shared_ptr<ClashRule>>> decodeRules(const QJsonValue& value)
{
    return json::decodeArray(value, ClashRule::decode);
}

} // namespace

JsonResult<std::shared_ptr<ClashRuleResponse>> ClashRuleResponse::decode(const QJsonValue& value)
{
    auto response = std::make_shared<ClashRuleResponse>();
    JsonObjectReader reader(value);
    reader.readOptional(kRules, response->rules, decodeRules);
    if (!reader)
        return reader.takeError();
    return response;
}

JsonResult<std::shared_ptr<ClashRuleResponse>> ClashRuleResponse::fromJson(const QByteArray& body)
{
    return json::decodeDocument(body, decode);
}

QJsonObject ClashRuleResponse::toJson() const
{
    QJsonObject object;
    // An empty list is still a list: it is written as "rules": [], while an absent one leaves the
    // object without the key, so the two stay distinct.
    if (rules)
        object.insert(kRules, json::encodeArray(*rules));
    return object;
}

} // namespace fw
