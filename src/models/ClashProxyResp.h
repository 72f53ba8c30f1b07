#pragma once

#include "models/ClashProxy.h"

#include <memory>
#include <mutex>
#include <optional>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace fw {

class ClashProviderResp;
namespace json {
class JsonMembers;
}

// The core's proxies and proxy groups ("/proxies"), with the providers' proxies merged in and the
// groups ordered as the "GLOBAL" group lists them. Owns its proxies; they point back to it weakly.
// Built on any thread; the two cached views are computed once on first read.
class ClashProxyResp final
{
    struct Passkey
    {};

public:
    using ProxyList = QList<std::shared_ptr<ClashProxy>>;

    explicit ClashProxyResp(Passkey);
    Q_DISABLE_COPY_MOVE(ClashProxyResp)

    // Never fails: no body, a body that is not JSON or has no "proxies" object gives an empty record,
    // and every entry that does not decode is left out on its own. The entries are found one at a time
    // (json::JsonMembers) and read in place from the text (ClashProxy::decodeText), or parsed on their
    // own when of another form: a large core's answer runs to megabytes, and as one document to several
    // times that. A body of another form is parsed whole and let go once parsed, when handed over.
    static std::shared_ptr<ClashProxyResp> fromData(std::optional<QByteArray> body);
    // The same from an already parsed answer.
    static std::shared_ptr<ClashProxyResp> fromAnswer(const QJsonValue& answer);

    // Every decoded proxy and group (in name order), then the providers' proxies.
    const ProxyList& proxies() const { return m_proxies; }
    // The same records by name; a provider's proxy replaces an entry of the same name.
    const QHash<QString, std::shared_ptr<ClashProxy>>& proxiesMap() const { return m_proxiesMap; }
    // The records decoded from "/proxies" by their core id, those without one left out: the nodes that
    // the providers' answer lists again (ClashProxy::decodeListed). Made anew at each call, for the
    // decoding of that answer only.
    ClashProxy::Known proxiesById() const;
    const std::shared_ptr<ClashProviderResp>& enclosingProviderResp() const
    {
        return m_enclosingProviderResp;
    }

    // Merges the proxies of every provider that is not Compatible. Call once, right after building
    // and before the cached views are first read: they are not recomputed afterwards.
    void attachProviders(std::shared_ptr<ClashProviderResp> providerResp);

    // Position of each name in the member list of "GLOBAL"; a repeated name keeps its last position.
    const QHash<QString, qsizetype>& proxiesSortMap() const;
    // The groups (Selector, URLTest, Fallback, LoadBalance, Relay) in "GLOBAL" order; groups that
    // "GLOBAL" does not list come first, in list order.
    const ProxyList& proxyGroups() const;

private:
    // The entries of an answer found by json::JsonMembers; none when one of them is not JSON.
    static std::shared_ptr<ClashProxyResp> fromMembers(const json::JsonMembers& members);
    // Decodes one entry into `resp`; an entry that does not decode is left out.
    static void add(const std::shared_ptr<ClashProxyResp>& resp, const QJsonValue& value);
    static void add(const std::shared_ptr<ClashProxyResp>& resp, std::shared_ptr<ClashProxy> proxy);

    void shareMemberNames();

    ProxyList m_proxies;
    QHash<QString, std::shared_ptr<ClashProxy>> m_proxiesMap;
    std::shared_ptr<ClashProviderResp> m_enclosingProviderResp;

    mutable std::once_flag m_sortMapOnce;
    mutable QHash<QString, qsizetype> m_proxiesSortMap;
    mutable std::once_flag m_groupsOnce;
    mutable ProxyList m_proxyGroups;
};

} // namespace fw
