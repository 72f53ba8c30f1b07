/*
 * Builds the list and the name map of the core's proxies from its answer, and derives sort
 * positions and ordered groups from them on first request. `fromData` reads member by member and
 * falls back to parsing the whole body. `attachProviders` then adds the providers' nodes; it has
 * to run before `proxyGroups` or `proxiesSortMap` is first called, because their results are kept
 * from that moment on.
 */
#include "models/ClashProxyResp.h"

#include "models/ClashProviderResp.h"
#include "models/JsonCoding.h"
#include "models/JsonMembers.h"

#include <algorithm>

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kGlobalGroup = "GLOBAL"_L1;
constexpr auto kProxies = "proxies"_L1;

} // namespace

ClashProxyResp::ClashProxyResp(Passkey) {}

std::shared_ptr<ClashProxyResp> ClashProxyResp::fromData(std::optional<QByteArray> body)
{
    if (!body)
        return std::make_shared<ClashProxyResp>(Passkey{});
    if (const auto members = json::JsonMembers::of(*body, kProxies)) {
        if (auto resp = fromMembers(*members))
            return resp;
    }
    auto answer = json::parse(*body);
    // The parsed answer takes over from here, so the text is let go before the records are built.
    body.reset();
    // A body that does not parse becomes a null value, which yields a record without proxies, just
    // as a missing body does.
    return fromAnswer(answer ? *answer : QJsonValue());
}

std::shared_ptr<ClashProxyResp> ClashProxyResp::fromMembers(const json::JsonMembers& members)
{
    auto resp = std::make_shared<ClashProxyResp>(Passkey{});
    resp->m_proxies.reserve(members.members().size());
    resp->m_proxiesMap.reserve(members.members().size());
    for (const auto& member : members.members()) {
        if (auto proxy = ClashProxy::decodeText(members.text(member))) {
            add(resp, std::move(*proxy));
            continue;
        }
        const std::optional<QJsonValue> value = members.value(member);
        // Text that cannot be parsed abandons the partial record, and `fromData` starts again with
        // the whole body. A member that parses but does not decode is merely left out by `add`.
        if (!value)
            return nullptr;
        add(resp, *value);
    }
    resp->shareMemberNames();
    return resp;
}

std::shared_ptr<ClashProxyResp> ClashProxyResp::fromAnswer(const QJsonValue& answer)
{
    auto resp = std::make_shared<ClashProxyResp>(Passkey{});
    // If "proxies" is missing or not an object, this is an empty object and the record stays
    // empty.
    const QJsonObject members = answer.toObject().value(kProxies).toObject();
    resp->m_proxies.reserve(members.size());
    resp->m_proxiesMap.reserve(members.size());
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        add(resp, it.value());
    resp->shareMemberNames();
    return resp;
}

void ClashProxyResp::add(const std::shared_ptr<ClashProxyResp>& resp, const QJsonValue& value)
{
    // A proxy that fails to decode is dropped without a trace in the result, and the others stay.
    if (auto proxy = ClashProxy::decode(value))
        add(resp, proxy.take());
}

void ClashProxyResp::add(const std::shared_ptr<ClashProxyResp>& resp, std::shared_ptr<ClashProxy> proxy)
{
    proxy->enclosingResp = resp;
    // Must come before the move below, which empties `proxy`. With a repeated name the map keeps
    // the later record, while the list keeps both.
    resp->m_proxiesMap.insert(proxy->name, proxy);
    resp->m_proxies.append(std::move(proxy));
}

// Runs after all members are added, since a group may name proxies that come later in the answer.
void ClashProxyResp::shareMemberNames()
{
    // A group lists its members by name, and the groups of a large configuration list thousands: the
    // names share the texts of the members' own records instead of holding copies for as long as the
    // list is kept.
    for (const auto& proxy : std::as_const(m_proxies)) {
        if (!proxy->all)
            continue;
        for (QString& member : *proxy->all) {
            const auto found = m_proxiesMap.constFind(member);
            // A name without a record keeps its own text.
            if (found != m_proxiesMap.cend())
                member = found.value()->name;
        }
    }
}

void ClashProxyResp::attachProviders(std::shared_ptr<ClashProviderResp> providerResp)
{
    m_enclosingProviderResp = std::move(providerResp);
    if (!m_enclosingProviderResp)
        return;
    // The Compatible providers are left out of this map. Their nodes can be the very records
    // already in `m_proxies`, which would then be listed twice.
    const auto& providers = m_enclosingProviderResp->providers();
    // Counted first so that the list grows once: 10 proxies and providers with 3 and 4 nodes
    // reserve 17.
    qsizetype merged = m_proxies.size();
    for (const auto& provider : providers)
        merged += provider->proxies.size();
    m_proxies.reserve(merged);
    for (auto it = providers.cbegin(); it != providers.cend(); ++it) {
        for (const auto& proxy : it.value()->proxies) {
            proxy->enclosingProvider = it.value();
            // A provider's node replaces an earlier entry of the same name in the map; the list
            // keeps both.
            m_proxiesMap.insert(proxy->name, proxy);
            m_proxies.append(proxy);
        }
    }
}

ClashProxy::Known ClashProxyResp::proxiesById() const
{
    ClashProxy::Known byId;
    byId.reserve(m_proxies.size());
    for (const auto& proxy : m_proxies) {
        // A node attached from a provider may be a copy with the same id as its original. Skipping
        // it keeps the original as the known record for that id.
        if (proxy->id && !proxy->id->isEmpty() && !proxy->enclosingProvider.lock())
            byId.insert(*proxy->id, proxy);
    }
    return byId;
}

const QHash<QString, qsizetype>& ClashProxyResp::proxiesSortMap() const
{
    std::call_once(m_sortMapOnce, [this] {
        const auto global = m_proxiesMap.constFind(kGlobalGroup);
        // Without the global group or its member list the map stays empty for good, as the once
        // flag is then used up.
        if (global == m_proxiesMap.cend() || !global.value()->all)
            return;
        const QStringList& members = *global.value()->all;
        m_proxiesSortMap.reserve(members.size());
        // Members "A", "B" give A 0 and B 1; a repeated name keeps its last position.
        for (qsizetype position = 0; position < members.size(); ++position)
            m_proxiesSortMap.insert(members[position], position);
    });
    return m_proxiesSortMap;
}

const ClashProxyResp::ProxyList& ClashProxyResp::proxyGroups() const
{
    std::call_once(m_groupsOnce, [this] {
        // Safe to call inside this `call_once`, because the sort map has a flag of its own.
        const auto& sortMap = proxiesSortMap();
        QList<std::pair<qsizetype, std::shared_ptr<ClashProxy>>> keyed;
        for (const auto& proxy : m_proxies) {
            if (isProxyGroup(proxy->type))
                keyed.append({sortMap.value(proxy->name, -1), proxy});
        }
        // Keys 4, -1, 2, -1 become -1, -1, 2, 4. The stable sort keeps the two with -1 in the
        // order of `m_proxies`.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& left, const auto& right) { return left.first < right.first; });
        m_proxyGroups.reserve(keyed.size());
        for (auto& [key, proxy] : keyed)
            m_proxyGroups.append(std::move(proxy));
    });
    return m_proxyGroups;
}

} // namespace fw
