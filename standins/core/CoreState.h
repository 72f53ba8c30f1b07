#pragma once

#include "CompactJson.h"
#include "CoreConfig.h"

#include <deque>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>

namespace fw::standin {

// The running core's state: the loaded configuration plus what changes while it runs (group
// selections, delay histories, general settings changed through PATCH, provider update times).
// Selections and histories outlive a reload for the names that remain.
class CoreState final
{
public:
    struct HistoryEntry
    {
        QDateTime time;
        int delay = 0;
    };

    // The core keeps this many delay results per node.
    static constexpr size_t kHistoryLength = 10;

    const CoreConfig& config() const { return m_config; }
    GeneralSettings& general() { return m_config.general; }
    const GeneralSettings& general() const { return m_config.general; }

    // Replaces the configuration; the listener ports are the caller's business.
    void load(CoreConfig config);

    // The member a Selector/URLTest/Fallback group uses now; empty for other entries.
    QString now(const ProxyEntry& group) const;
    // Follows groups' selections down to a leaf; the entry itself when it is no group.
    const ProxyEntry* resolve(const QString& name) const;
    // Empty on success, else the core's reason ("proxy not exist").
    QString select(const QString& group, const QString& member);
    // Back to the group's own choice (URLTest and Fallback pick by delay again).
    void clearSelection(const QString& group) { m_selected.remove(group); }

    void recordDelay(const QString& name, int delay);
    const std::deque<HistoryEntry>& history(const QString& name) const;
    void markProviderUpdated(const QString& name)
    {
        m_providerUpdatedAt.insert(name, QDateTime::currentDateTime());
    }

    // The answers that carry nodes, as compact JSON text: they run to thousands of nodes, so they are
    // written straight out (see CompactJson) rather than built as QJsonObjects.
    // "/proxies/<name>": one entry.
    QByteArray proxyText(const ProxyEntry& entry) const;
    // "/proxies": {"proxies": {<name>: <entry>, ...}}, the first entry of each name.
    QByteArray proxiesText() const;
    // "/group": {"proxies": [<group>, ...]}, in the configuration's order.
    QByteArray groupsText() const;
    QByteArray proxyProviderText(const ProxyProviderEntry& provider) const;
    QByteArray proxyProvidersText() const;
    QJsonObject ruleProvidersJson() const;
    QJsonObject rulesJson() const;
    // "/configs": the running general settings; `ports` are those actually listening.
    QJsonObject configsJson() const;

private:
    // Nodes of File, HTTP and Inline providers by provider and name, the first of each name.
    using ProviderNodes = QHash<QString, QHash<QString, const ProxyEntry*>>;

    QDateTime updatedAt(const QString& provider, bool compatible) const;
    ProviderNodes providerNodes() const;
    // A node's "id": a name-based UUID, worked out once per name and configuration.
    const QString& idOf(const QString& name) const;
    void writeProxy(CompactJson& json, const ProxyEntry& entry) const;
    void writeProxyProvider(CompactJson& json, const ProxyProviderEntry& provider,
                            const ProviderNodes& nodes) const;

    CoreConfig m_config;
    QHash<QString, QString> m_selected;
    QHash<QString, std::deque<HistoryEntry>> m_history;
    QHash<QString, QDateTime> m_providerUpdatedAt;
    mutable QHash<QString, QString> m_ids;
    QDateTime m_loadedAt;
};

} // namespace fw::standin
