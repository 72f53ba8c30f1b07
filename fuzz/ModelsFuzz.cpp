// Random bytes through the decoders of the core's answers (/proxies, /providers/proxies, /configs,
// /rules, /providers/rules, /connections) and of the backend's and stored records. The answers may come
// from a remote controller, so whatever arrives must decode or fail cleanly. What decodes is put
// together as the REST client does, encoded, and must decode again.
#include "models/Account.h"
#include "models/ClashConfig.h"
#include "models/ClashConnectionSnapShot.h"
#include "models/ClashProviderResp.h"
#include "models/ClashProxyResp.h"
#include "models/ClashRuleProviderResp.h"
#include "models/ClashRuleResponse.h"
#include "models/JsonCoding.h"
#include "models/PlanResponse.h"
#include "models/RemoteConfigModel.h"
#include "models/SavedProxyModel.h"

#include <cstddef>
#include <cstdint>
#include <QJsonDocument>

namespace {

// A decoded record that does not survive its own encoding is a bug worth stopping for.
template<typename Result> void expectDecodes(const Result& result)
{
    if (!result)
        __builtin_trap();
}

template<typename Result> void touchError(const Result& result)
{
    if (!result)
        (void)result.error().description();
}

// The large answers are read in place where they can be; the records must be the ones the whole
// document gives.
void expectSameAsWholeDocument(const QByteArray& body, const fw::ClashProxyResp& proxies,
                               const fw::JsonResult<std::shared_ptr<fw::ClashProviderResp>>& providers)
{
    const auto whole = fw::json::parse(body);
    const auto general = fw::ClashProxyResp::fromAnswer(whole ? *whole : QJsonValue());
    if (proxies.proxies().size() != general->proxies().size())
        __builtin_trap();
    for (qsizetype i = 0; i < proxies.proxies().size(); ++i) {
        if (proxies.proxies()[i]->toJson() != general->proxies()[i]->toJson())
            __builtin_trap();
    }
    const auto generalProviders = fw::json::decodeDocument(
        body, [](const QJsonValue& value) { return fw::ClashProviderResp::decode(value); });
    if (bool(providers) != bool(generalProviders) ||
        (providers && (*providers)->toJson() != (*generalProviders)->toJson()))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    auto proxies = fw::ClashProxyResp::fromData(body);
    auto providers = fw::ClashProviderResp::fromJson(body);
    touchError(providers);
    expectSameAsWholeDocument(body, *proxies, providers);
    if (providers) {
        expectDecodes(fw::ClashProviderResp::decode((*providers)->toJson()));
        proxies->attachProviders(*providers);
    }
    for (const auto& group : proxies->proxyGroups()) {
        for (const auto& member : group->all.value_or(QStringList()))
            (void)proxies->proxiesMap().value(member);
        (void)group->enclosingProvider.lock();
    }
    for (const auto& proxy : proxies->proxies())
        expectDecodes(fw::ClashProxy::decode(proxy->toJson()));

    auto config = fw::ClashConfig::fromJson(body);
    touchError(config);
    if (config && !(*config)->copy())
        __builtin_trap();

    auto rules = fw::ClashRuleResponse::fromJson(body);
    touchError(rules);
    if (rules)
        expectDecodes(fw::ClashRuleResponse::decode((*rules)->toJson()));

    auto ruleProviders = fw::ClashRuleProviderResp::fromJson(body);
    touchError(ruleProviders);
    if (ruleProviders)
        expectDecodes(fw::ClashRuleProviderResp::decode((*ruleProviders)->toJson()));

    touchError(fw::ClashConnectionSnapShot::fromJson(body));

    auto plans = fw::PlanResponse::fromJson(body);
    touchError(plans);
    if (plans) {
        for (const auto& plan : plans->plan) {
            (void)plan.badgeText();
            (void)plan.bulletText();
        }
    }

    auto account = fw::Account::fromJson(body);
    if (account)
        expectDecodes(fw::Account::fromJson(account->toJsonBytes()));
    const QJsonDocument document = QJsonDocument::fromJson(body);
    (void)fw::Account::fromJsonLenient(document.isObject() ? QJsonValue(document.object()) : QJsonValue());

    auto remote = fw::RemoteConfigModel::decodeList(body);
    if (remote)
        expectDecodes(fw::RemoteConfigModel::decodeList(fw::RemoteConfigModel::encodeList(*remote)));
    auto saved = fw::SavedProxyModel::decodeList(body);
    if (saved)
        (void)fw::SavedProxyModel::removingDuplicates(*saved);
    return 0;
}
