#pragma once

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

    QJsonObject proxyJson(const ProxyEntry& entry) const;
    QJsonObject proxiesJson() const;
    QJsonObject proxyProviderJson(const ProxyProviderEntry& provider) const;
    QJsonObject proxyProvidersJson() const;
    QJsonObject ruleProvidersJson() const;
    QJsonObject rulesJson() const;
    // "/configs": the running general settings; `ports` are those actually listening.
    QJsonObject configsJson() const;

private:
    QDateTime updatedAt(const QString& provider, bool compatible) const;

    CoreConfig m_config;
    QHash<QString, QString> m_selected;
    QHash<QString, std::deque<HistoryEntry>> m_history;
    QHash<QString, QDateTime> m_providerUpdatedAt;
    QDateTime m_loadedAt;
};

} // namespace fw::standin
