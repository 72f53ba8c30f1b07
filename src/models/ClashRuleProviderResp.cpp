/*
 * Turns the rule providers' answer into a map and back; `fromJson` parses the bytes and passes the
 * value to `decode`, which leaves each entry to `ClashRuleProvider::decode`.
 */
#include "models/ClashRuleProviderResp.h"

#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kProviders = "providers"_L1;

// Wraps the map decoding with its element decoder bound, giving the one-argument form that
// `reader.read` is handed in `decode`.
JsonResult<ClashRuleProviderResp::ProviderMap> decodeProviderMap(const QJsonValue& value)
{
    return json::decodeMap(value, ClashRuleProvider::decode);
}

} // namespace

JsonResult<std::shared_ptr<ClashRuleProviderResp>> ClashRuleProviderResp::decode(const QJsonValue& value)
{
    auto response = std::make_shared<ClashRuleProviderResp>();
    JsonObjectReader reader(value);
    reader.read(kProviders, response->allProviders, decodeProviderMap);
    if (!reader)
        return reader.takeError();
    return response;
}

JsonResult<std::shared_ptr<ClashRuleProviderResp>> ClashRuleProviderResp::fromJson(const QByteArray& body)
{
    return json::decodeDocument(body, decode);
}

QJsonObject ClashRuleProviderResp::toJson() const
{
    return {{kProviders, json::encodeMap(allProviders)}};
}

} // namespace fw
