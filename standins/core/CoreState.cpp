/*
 * Holds one loaded configuration together with the selections, delay histories and provider times
 * that gather around it, and turns them into JSON answers. load() sets the base the rest reads;
 * select() and recordDelay() then change what now() picks, and resolve() follows those picks from
 * group to group. Nodes are written by writeProxy() alone, which draws on history(), now() and
 * idOf(), so a node looks the same in each answer that carries it. Node pointers returned or
 * collected here point into m_config and must not be kept across the next load().
 */
#include "CoreState.h"

#include "CoreLog.h"

#include <algorithm>
#include <map>
#include <QJsonArray>
#include <QUuid>

namespace fw::standin {

namespace {

// Stable per name, so a client that keys on "id" sees the same node after a reload.
const QUuid kIdNamespace = QUuid(QStringLiteral("{6f1d3c52-58b7-4f8e-9a55-2f0c4a1b7e10}"));

// About the length of one node's entry in an answer, to reserve room for the whole answer at once.
constexpr qsizetype kTextPerNode = 320;

// QString's own order, by UTF-16 code units, compared in line: the answers sort thousands of names.
bool isBefore(QStringView a, QStringView b)
{
    // Only the shared length is compared unit by unit; when it is equal the shorter name comes
    // first, so "HK" sorts before "HK 1". Comparing units rather than code points puts an emoji
    // (first unit 0xD83C) before a full-width "A" (0xFF21), although its code point is higher. The
    // "now sorted" keys would differ from QJsonObject's if this changed.
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        if (x[i] != y[i])
            return x[i] < y[i];
    }
    return a.size() < b.size();
}

// Group types that settle on one member at a time. LoadBalance is left out: it has no current
// member, so now() returns empty for it and writeProxy() omits "now", "hidden" and "icon".
bool hasSelection(const QString& type)
{
    return type == QLatin1String("Selector") || type == QLatin1String("URLTest") ||
           type == QLatin1String("Fallback");
}

} // namespace

// The new configuration has to be in place before the selections are checked, because the check
// looks up groups in it. Histories are not pruned, so a node that returns in a later reload still
// has its old results.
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
    // With no times of their own, the providers fall back to m_loadedAt in updatedAt(): a reload
    // counts as an update of them all.
    m_providerUpdatedAt.clear();
    m_ids.clear();
}

// An explicit selection wins for all three types, so it also pins a URLTest or Fallback group
// until clearSelection() removes it. It needs no membership check here, since select() and load()
// keep only listed members.
QString CoreState::now(const ProxyEntry& group) const
{
    if (!group.isGroup || !hasSelection(group.type) || group.members.isEmpty())
        return {};
    const QString selected = m_selected.value(group.name);
    if (!selected.isEmpty())
        return selected;
    // A member's last result is what counts, under the member's own name even if it is a group.
    // With last delays of 120, 0, 80 and 80 the third member wins: 0 means a failed test and is
    // skipped, and the strict comparison keeps the earlier of two equals.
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
    // The first member not known to be down. An untested one counts as up, so with last delays of
    // 0, none and 50 the second member is used. If the last test of every member failed, the first
    // one is returned below.
    if (group.type == QLatin1String("Fallback")) {
        for (const QString& member : group.members) {
            const auto& h = history(member);
            if (h.empty() || h.back().delay > 0)
                return member;
        }
    }
    return group.members.first();
}

// Null when a name along the way is not in the configuration. A group without a current member,
// such as a LoadBalance, is followed through its first member, so a test of it always lands on the
// same node.
const ProxyEntry* CoreState::resolve(const QString& name) const
{
    const ProxyEntry* entry = m_config.proxy(name);
    // The configuration has no loops between groups, but stay bounded all the same.
    for (int depth = 0; entry && entry->isGroup && depth < 64; ++depth) {
        // value(0) gives an empty name for a group without members, where first() would be
        // undefined behaviour.
        const QString next = hasSelection(entry->type) ? now(*entry) : entry->members.value(0);
        entry = m_config.proxy(next);
    }
    return entry;
}

// The selection is stored by name, not by pointer, which is what lets it survive a reload. A
// refused call leaves the previous selection untouched.
QString CoreState::select(const QString& groupName, const QString& member)
{
    const ProxyEntry* group = m_config.proxy(groupName);
    if (!group || !group->members.contains(member))
        return QStringLiteral("proxy not exist");
    m_selected.insert(groupName, member);
    return {};
}

// A delay of 0 or less stands for a failed test wherever the history is read. The newest result is
// at the back; the eleventh one pushes out the oldest.
void CoreState::recordDelay(const QString& name, int delay)
{
    auto& h = m_history[name];
    h.push_back({QDateTime::currentDateTime(), delay});
    while (h.size() > kHistoryLength)
        h.pop_front();
}

// An unknown name gets a shared empty list, so asking never adds an entry. The reference may point
// into m_history and is good only until the next recordDelay(), which can move the hash's
// contents.
const std::deque<CoreState::HistoryEntry>& CoreState::history(const QString& name) const
{
    static const std::deque<HistoryEntry> empty;
    const auto it = m_history.constFind(name);
    return it == m_history.cend() ? empty : *it;
}

// Fills the cache from const methods, so two threads may not write answers at the same time
// without a lock of their own. The reference holds until the next new name is inserted.
const QString& CoreState::idOf(const QString& name) const
{
    auto it = m_ids.constFind(name);
    if (it == m_ids.cend())
        it = m_ids.insert(name, QUuid::createUuidV5(kIdNamespace, name).toString(QUuid::WithoutBraces));
    return *it;
}

// Keys are written in the order of the calls and nothing sorts them afterwards, so a new key has
// to go in at its alphabetical place. The conditional blocks are split up for that reason:
// "fixed", "hidden" and "icon" depend on the group's type but have other keys between them.
void CoreState::writeProxy(CompactJson& json, const ProxyEntry& entry) const
{
    // The members in QJsonObject's order: sorted by key.
    const auto& history = this->history(entry.name);
    const bool selection = entry.isGroup && hasSelection(entry.type);
    const bool tested =
        entry.isGroup && (entry.type == QLatin1String("URLTest") || entry.type == QLatin1String("Fallback"));
    json.beginObject();
    json.key("alive");
    // An untested node counts as alive, the same reading of the history that the Fallback choice
    // in now() uses.
    json.boolean(history.empty() || history.back().delay > 0);
    if (entry.isGroup) {
        json.key("all");
        // Only an empty LoadBalance gives null here; any other empty group gives an empty array,
        // and a plain node has no "all" at all.
        if (entry.members.isEmpty() && entry.type == QLatin1String("LoadBalance")) {
            json.null();
        } else {
            json.beginArray();
            for (const QString& member : entry.members)
                json.string(member);
            json.endArray();
        }
    }
    json.key("dialer-proxy");
    json.string(entry.dialerProxy);
    if (tested) {
        json.key("expectedStatus");
        json.string(entry.expectedStatus);
    }
    json.key("extra");
    json.beginObject();
    json.endObject();
    if (tested) {
        json.key("fixed");
        // The pinned member, or an empty text while the group chooses by itself. "now" further
        // down shows the outcome in both cases, so the two differ when nothing is pinned.
        json.string(m_selected.value(entry.name));
    }
    if (selection) {
        json.key("hidden");
        json.boolean(entry.hidden);
    }
    json.key("history");
    json.beginArray();
    for (const auto& h : history) {
        json.beginObject();
        json.key("delay");
        json.integer(h.delay);
        json.key("time");
        json.string(goTimeText(h.time));
        json.endObject();
    }
    json.endArray();
    if (selection) {
        json.key("icon");
        json.string(entry.icon);
    }
    json.key("id");
    json.string(idOf(entry.name));
    json.key("interface");
    json.string(entry.interfaceName);
    json.key("mptcp");
    json.boolean(entry.mptcp);
    json.key("name");
    json.string(entry.name);
    if (selection) {
        json.key("now");
        json.string(now(entry));
    }
    json.key("routing-mark");
    json.integer(entry.routingMark);
    json.key("smux");
    json.boolean(entry.smux);
    if (tested) {
        json.key("testUrl");
        json.string(entry.testUrl);
    }
    json.key("tfo");
    json.boolean(entry.tfo);
    json.key("type");
    json.string(entry.type);
    json.key("udp");
    json.boolean(entry.udp);
    json.key("xudp");
    json.boolean(entry.xudp);
    json.endObject();
}

// The same text that proxiesText() puts under the node's name, without the outer object.
QByteArray CoreState::proxyText(const ProxyEntry& entry) const
{
    CompactJson json;
    writeProxy(json, entry);
    return json.take();
}

QByteArray CoreState::proxiesText() const
{
    // The first entry of each name (the one found by name), under keys in QJsonObject's order.
    std::vector<const ProxyEntry*> entries;
    entries.reserve(m_config.proxies.size());
    for (const auto& entry : m_config.proxies) {
        // The lookup by name returns one entry per name, so comparing addresses drops the other
        // entries of that name. Without it the answer would hold the same key twice.
        if (m_config.proxy(entry.name) == &entry)
            entries.push_back(&entry);
    }
    // Pointers are sorted, not entries, so the configuration keeps its own order for groupsText().
    std::sort(entries.begin(), entries.end(),
              [](const ProxyEntry* a, const ProxyEntry* b) { return isBefore(a->name, b->name); });
    // An estimate only: 1000 entries reserve 320,000 bytes.
    CompactJson json(qsizetype(entries.size()) * kTextPerNode);
    json.beginObject();
    json.key("proxies");
    json.beginObject();
    for (const ProxyEntry* entry : entries) {
        json.key(entry->name);
        writeProxy(json, *entry);
    }
    json.endObject();
    json.endObject();
    return json.take();
}

// An array has no keys that could clash, so unlike in proxiesText() groups are neither sorted nor
// checked for repeated names.
QByteArray CoreState::groupsText() const
{
    CompactJson json;
    json.beginObject();
    json.key("proxies");
    json.beginArray();
    for (const auto& entry : m_config.proxies) {
        if (entry.isGroup)
            writeProxy(json, entry);
    }
    json.endArray();
    json.endObject();
    return json.take();
}

// An invalid time for a Compatible provider, which writeProxyProvider() turns into the zero time
// of year 1. Others get their last marked update, else the time of loading.
QDateTime CoreState::updatedAt(const QString& provider, bool compatible) const
{
    if (compatible)
        return {};
    return m_providerUpdatedAt.value(provider, m_loadedAt);
}

// Built in one pass over the nodes, so that writing a provider needs a hash lookup per node
// instead of a search through the whole configuration. Compatible providers get no table, because
// their names refer to top-level entries.
CoreState::ProviderNodes CoreState::providerNodes() const
{
    // Provider nodes are found under their provider; a same-named top-level entry is another node.
    ProviderNodes nodes;
    for (const auto& provider : m_config.proxyProviders) {
        if (provider.vehicleType != QLatin1String("Compatible"))
            nodes.insert(provider.name, {});
    }
    for (const auto& entry : m_config.proxies) {
        const auto own = nodes.find(entry.provider);
        // A node is skipped when its provider has no table, and a repeated name keeps the first
        // node.
        if (own != nodes.end() && !own->contains(entry.name))
            own->insert(entry.name, &entry);
    }
    return nodes;
}

// `nodes` must come from providerNodes() under the present configuration, since it holds pointers
// into it.
void CoreState::writeProxyProvider(CompactJson& json, const ProxyProviderEntry& provider,
                                   const ProviderNodes& nodes) const
{
    const bool compatible = provider.vehicleType == QLatin1String("Compatible");
    const QHash<QString, const ProxyEntry*> own =
        compatible ? QHash<QString, const ProxyEntry*>() : nodes.value(provider.name);
    const QDateTime updated = updatedAt(provider.name, compatible);
    json.beginObject();
    json.key("expectedStatus");
    json.string(provider.expectedStatus);
    json.key("name");
    json.string(provider.name);
    json.key("proxies");
    json.beginArray();
    for (const QString& name : provider.proxies) {
        // A Compatible provider looks its names up among all entries, the others only among their
        // own nodes. A name that leads to no node is left out of the array.
        if (const ProxyEntry* node = compatible ? m_config.proxy(name) : own.value(name))
            writeProxy(json, *node);
    }
    json.endArray();
    if (provider.vehicleType == QLatin1String("HTTP")) {
        json.key("subscriptionInfo");
        json.beginObject();
        json.key("Download");
        json.integer(0);
        json.key("Expire");
        json.integer(0);
        json.key("Total");
        json.integer(0);
        json.key("Upload");
        json.integer(0);
        json.endObject();
    }
    json.key("testUrl");
    json.string(provider.testUrl);
    json.key("type");
    json.string("Proxy");
    json.key("updatedAt");
    json.string(updated.isValid() ? goTimeText(updated) : QStringLiteral("0001-01-01T00:00:00Z"));
    json.key("vehicleType");
    json.string(provider.vehicleType);
    json.endObject();
}

// Builds the table for all providers to write one; proxyProvidersText() builds it once and shares
// it.
QByteArray CoreState::proxyProviderText(const ProxyProviderEntry& provider) const
{
    CompactJson json(qsizetype(provider.proxies.size()) * kTextPerNode);
    writeProxyProvider(json, provider, providerNodes());
    return json.take();
}

QByteArray CoreState::proxyProvidersText() const
{
    // A later provider of the same name takes the earlier one's place, as in a QJsonObject.
    std::map<QString, const ProxyProviderEntry*> byName;
    qsizetype nodeCount = 0;
    for (const auto& provider : m_config.proxyProviders) {
        byName.insert_or_assign(provider.name, &provider);
        // Counts replaced providers as well, so the reserved room may be larger than needed, which
        // does no harm.
        nodeCount += provider.proxies.size();
    }
    const ProviderNodes nodes = providerNodes();
    CompactJson json(nodeCount * kTextPerNode);
    json.beginObject();
    json.key("providers");
    json.beginObject();
    for (const auto& [name, provider] : byName) {
        json.key(name);
        writeProxyProvider(json, *provider, nodes);
    }
    json.endObject();
    json.endObject();
    return json.take();
}

// Small enough for QJsonObject, which sorts the keys itself; here too a later provider of the same
// name replaces the earlier one.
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

// An array, because the order of the rules carries over from the configuration.
QJsonObject CoreState::rulesJson() const
{
    QJsonArray rules;
    for (const auto& rule : m_config.rules)
        rules.append(QJsonObject{
            {"type", rule.type}, {"payload", rule.payload}, {"proxy", rule.proxy}, {"size", rule.size}});
    return QJsonObject{{"rules", rules}};
}

// Reads m_config.general at the time of the call, so changes made through general() show at once.
// The values written as literals are fixed and follow no setting.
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
