#include "CoreState.h"

#include "CoreLog.h"

#include <QJsonArray>
#include <QUuid>

namespace fw::standin {

namespace {

// Stable per name, so a client that keys on "id" sees the same node after a reload.
const QUuid kIdNamespace = QUuid(QStringLiteral("{6f1d3c52-58b7-4f8e-9a55-2f0c4a1b7e10}"));

bool hasSelection(const QString& type)
{
    return type == QLatin1String("Selector") || type == QLatin1String("URLTest") ||
           type == QLatin1String("Fallback");
}

} // namespace

void CoreState::load(CoreConfig config)
{
    m_config = std::move(config);
    m_loadedAt = QDateTime::currentDateTime();
    // Keep a selection only while its group still lists the member.
    for (auto it = m_selected.begin(); it != m_selected.end();) {
        const ProxyEntry* group = m_config.proxy(it.key());
        if (!group || !group->isGroup || !group->members.contains(it.value()))
            it = m_selected.erase(it);
        else
            ++it;
    }
    m_providerUpdatedAt.clear();
}

QString CoreState::now(const ProxyEntry& group) const
{
    if (!group.isGroup || !hasSelection(group.type) || group.members.isEmpty())
        return {};
    const QString selected = m_selected.value(group.name);
    if (!selected.isEmpty())
        return selected;
    if (group.type == QLatin1String("URLTest")) {
        // The member with the lowest last delay that answered; the first one before any test.
        QString best;
        int bestDelay = 0;
        for (const QString& member : group.members) {
            const auto& h = history(member);
            if (h.empty() || h.back().delay <= 0)
                continue;
            if (best.isEmpty() || h.back().delay < bestDelay) {
                best = member;
                bestDelay = h.back().delay;
            }
        }
        return best.isEmpty() ? group.members.first() : best;
    }
    if (group.type == QLatin1String("Fallback")) {
        for (const QString& member : group.members) {
            const auto& h = history(member);
            if (h.empty() || h.back().delay > 0)
                return member;
        }
    }
    return group.members.first();
}

const ProxyEntry* CoreState::resolve(const QString& name) const
{
    const ProxyEntry* entry = m_config.proxy(name);
    // The configuration has no loops between groups, but stay bounded all the same.
    for (int depth = 0; entry && entry->isGroup && depth < 64; ++depth) {
        const QString next = hasSelection(entry->type) ? now(*entry) : entry->members.value(0);
        entry = m_config.proxy(next);
    }
    return entry;
}

QString CoreState::select(const QString& groupName, const QString& member)
{
    const ProxyEntry* group = m_config.proxy(groupName);
    if (!group || !group->members.contains(member))
        return QStringLiteral("proxy not exist");
    m_selected.insert(groupName, member);
    return {};
}

void CoreState::recordDelay(const QString& name, int delay)
{
    auto& h = m_history[name];
    h.push_back({QDateTime::currentDateTime(), delay});
    while (h.size() > kHistoryLength)
        h.pop_front();
}

const std::deque<CoreState::HistoryEntry>& CoreState::history(const QString& name) const
{
    static const std::deque<HistoryEntry> empty;
    const auto it = m_history.constFind(name);
    return it == m_history.cend() ? empty : *it;
}

QJsonObject CoreState::proxyJson(const ProxyEntry& entry) const
{
    QJsonArray history;
    for (const auto& h : this->history(entry.name))
        history.append(QJsonObject{{"time", goTimeText(h.time)}, {"delay", h.delay}});
    const auto& last = this->history(entry.name);
    QJsonObject object{
        {"name", entry.name},
        {"type", entry.type},
        {"id", QUuid::createUuidV5(kIdNamespace, entry.name).toString(QUuid::WithoutBraces)},
        {"udp", entry.udp},
        {"xudp", entry.xudp},
        {"tfo", entry.tfo},
        {"mptcp", entry.mptcp},
        {"smux", entry.smux},
        {"interface", entry.interfaceName},
        {"dialer-proxy", entry.dialerProxy},
        {"routing-mark", entry.routingMark},
        {"alive", last.empty() || last.back().delay > 0},
        {"history", history},
        {"extra", QJsonObject()},
    };
    if (!entry.isGroup)
        return object;
    QJsonArray all;
    for (const QString& member : entry.members)
        all.append(member);
    if (entry.type == QLatin1String("LoadBalance")) {
        object.insert("all", all.isEmpty() ? QJsonValue() : QJsonValue(all));
    } else {
        object.insert("all", all);
    }
    if (hasSelection(entry.type)) {
        object.insert("now", now(entry));
        object.insert("hidden", entry.hidden);
        object.insert("icon", entry.icon);
    }
    if (entry.type == QLatin1String("URLTest") || entry.type == QLatin1String("Fallback")) {
        object.insert("testUrl", entry.testUrl);
        object.insert("expectedStatus", entry.expectedStatus);
        object.insert("fixed", m_selected.value(entry.name));
    }
    return object;
}

QJsonObject CoreState::proxiesJson() const
{
    QJsonObject proxies;
    for (const auto& entry : m_config.proxies) {
        if (!proxies.contains(entry.name))
            proxies.insert(entry.name, proxyJson(entry));
    }
    return QJsonObject{{"proxies", proxies}};
}

QDateTime CoreState::updatedAt(const QString& provider, bool compatible) const
{
    if (compatible)
        return {};
    return m_providerUpdatedAt.value(provider, m_loadedAt);
}

QJsonObject CoreState::proxyProviderJson(const ProxyProviderEntry& provider) const
{
    const bool compatible = provider.vehicleType == QLatin1String("Compatible");
    // Provider nodes are found under their provider; a same-named top-level entry is another node.
    QHash<QString, const ProxyEntry*> own;
    if (!compatible) {
        for (const auto& entry : m_config.proxies) {
            if (entry.provider == provider.name && !own.contains(entry.name))
                own.insert(entry.name, &entry);
        }
    }
    QJsonArray proxies;
    for (const QString& name : provider.proxies) {
        if (const ProxyEntry* node = compatible ? m_config.proxy(name) : own.value(name))
            proxies.append(proxyJson(*node));
    }
    const QDateTime updated = updatedAt(provider.name, compatible);
    QJsonObject object{
        {"name", provider.name},
        {"type", "Proxy"},
        {"vehicleType", provider.vehicleType},
        {"proxies", proxies},
        {"testUrl", provider.testUrl},
        {"expectedStatus", provider.expectedStatus},
        {"updatedAt", updated.isValid() ? goTimeText(updated) : QStringLiteral("0001-01-01T00:00:00Z")},
    };
    if (provider.vehicleType == QLatin1String("HTTP"))
        object.insert("subscriptionInfo",
                      QJsonObject{{"Upload", 0}, {"Download", 0}, {"Total", 0}, {"Expire", 0}});
    return object;
}

QJsonObject CoreState::proxyProvidersJson() const
{
    QJsonObject providers;
    for (const auto& provider : m_config.proxyProviders)
        providers.insert(provider.name, proxyProviderJson(provider));
    return QJsonObject{{"providers", providers}};
}

QJsonObject CoreState::ruleProvidersJson() const
{
    QJsonObject providers;
    for (const auto& provider : m_config.ruleProviders) {
        providers.insert(provider.name, QJsonObject{
                                            {"behavior", provider.behavior},
                                            {"format", provider.format},
                                            {"name", provider.name},
                                            {"ruleCount", provider.ruleCount},
                                            {"type", "Rule"},
                                            {"vehicleType", provider.vehicleType},
                                            {"updatedAt", goTimeText(updatedAt(provider.name, false))},
                                        });
    }
    return QJsonObject{{"providers", providers}};
}

QJsonObject CoreState::rulesJson() const
{
    QJsonArray rules;
    for (const auto& rule : m_config.rules)
        rules.append(QJsonObject{
            {"type", rule.type}, {"payload", rule.payload}, {"proxy", rule.proxy}, {"size", rule.size}});
    return QJsonObject{{"rules", rules}};
}

QJsonObject CoreState::configsJson() const
{
    const GeneralSettings& g = m_config.general;
    QJsonObject geox;
    for (const auto& [key, value] : g.geoxUrl)
        geox.insert(key, value);
    return QJsonObject{
        {"port", g.port},
        {"socks-port", g.socksPort},
        {"redir-port", g.redirPort},
        {"tproxy-port", g.tproxyPort},
        {"mixed-port", g.mixedPort},
        {"tun",
         QJsonObject{
             {"enable", g.tunEnable},
             {"device", g.tunDevice},
             {"stack", g.tunStack},
             {"dns-hijack", QJsonArray()},
             {"auto-route", false},
             {"auto-detect-interface", false},
         }},
        {"allow-lan", g.allowLan},
        {"bind-address", g.bindAddress},
        {"mode", g.mode},
        {"log-level", g.logLevel},
        {"ipv6", g.ipv6},
        {"interface-name", g.interfaceName},
        {"sniffing", g.sniffing},
        {"geodata-mode", g.geodataMode},
        {"geox-url", geox},
        {"unified-delay", false},
        {"tcp-concurrent", false},
        {"find-process-mode", "strict"},
    };
}

} // namespace fw::standin
