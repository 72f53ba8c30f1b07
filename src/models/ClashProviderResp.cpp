/*
 * Turns the core's answer about providers into a map by name and derives a second map without the
 * Compatible ones. `fromJson` first tries to read provider by provider, and hands the body to
 * `decode` as a whole if that does not cover them all. The full map is const once constructed,
 * which lets `providers` build the filtered one a single time and return it by reference.
 */
#include "models/ClashProviderResp.h"

#include "models/JsonMembers.h"
#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kProviders = "providers"_L1;

} // namespace

ClashProviderResp::ClashProviderResp(ProviderMap allProviders)
    : m_allProviders(std::move(allProviders))
{}

std::shared_ptr<ClashProviderResp> ClashProviderResp::empty()
{
    return std::make_shared<ClashProviderResp>();
}

JsonResult<std::shared_ptr<ClashProviderResp>> ClashProviderResp::decode(const QJsonValue& value,
                                                                         const ClashProxy::Known* known)
{
    // Filled outside the record, which is made only after the reader has succeeded, so a failure
    // never yields a half-filled answer.
    ProviderMap providers;
    JsonObjectReader reader(value);
    reader.read(kProviders, providers, [known](const QJsonValue& map) {
        return json::decodeMap(
            map, [known](const QJsonValue& provider) { return ClashProvider::decode(provider, known); });
    });
    if (!reader)
        return reader.takeError();
    return std::make_shared<ClashProviderResp>(std::move(providers));
}

JsonResult<std::shared_ptr<ClashProviderResp>> ClashProviderResp::fromJson(const QByteArray& body,
                                                                           const ClashProxy::Known* known)
{
    // One provider at a time, read in place from the text, else parsed on its own. Anything short of
    // success goes the whole-document way, whose errors say where the body or a provider is wrong.
    if (const auto members = json::JsonMembers::of(body, kProviders)) {
        ProviderMap providers;
        for (const auto& member : members->members()) {
            if (auto provider = ClashProvider::decodeText(members->text(member), known)) {
                providers.insert(member.key, std::move(*provider));
                continue;
            }
            // Reached when the quick way gave none for this provider. Both breaks below leave
            // `providers` short, which the size check then notices.
            const std::optional<QJsonValue> value = members->value(member);
            if (!value)
                break;
            auto provider = ClashProvider::decode(*value, known);
            if (!provider)
                break;
            providers.insert(member.key, provider.take());
        }
        // Equal sizes mean that each member got its own entry. If the second of three fails, the
        // map has 1 entry against 3 members; two members under one key would leave 1 against 2.
        // Either way the whole document is decoded instead.
        if (providers.size() == members->members().size())
            return std::make_shared<ClashProviderResp>(std::move(providers));
    }
    return json::decodeDocument(body, [known](const QJsonValue& value) { return decode(value, known); });
}

QJsonObject ClashProviderResp::toJson() const
{
    return {{kProviders, json::encodeMap(m_allProviders)}};
}

const ClashProviderResp::ProviderMap& ClashProviderResp::providers() const
{
    // Threads that arrive during the first call wait for it to finish, so none sees a partly
    // filled map. The entries point to the same provider records as `m_allProviders`, which must
    // therefore hold no null pointer. A vehicle type changed after this point has no effect on the
    // result.
    std::call_once(m_providersOnce, [this] {
        for (auto it = m_allProviders.cbegin(); it != m_allProviders.cend(); ++it) {
            if (it.value()->vehicleType != ClashProviderVehicleType::Compatible)
                m_providers.insert(it.key(), it.value());
        }
    });
    return m_providers;
}

} // namespace fw
