#pragma once

#include "models/ClashProxySpeedHistory.h"
#include "models/ClashProxyType.h"
#include "models/JsonResult.h"

#include <memory>
#include <optional>
#include <QByteArrayView>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace fw {

class ClashProvider;
class ClashProxyResp;

// One proxy or proxy group of the running core. Held by its answer record (`ClashProxyResp`) or by its
// provider's list; it points back to them only weakly, so no ownership cycle arises.
class ClashProxy final
{
public:
    // A speed-test target: a proxy, a provider's proxy or a group, by name.
    struct SpeedtestAbleItem
    {
        enum class Kind
        {
            proxy,
            provider,
            group
        };
        Kind kind = Kind::proxy;
        QString name;
        // Only for `provider`.
        QString providerName;
    };

    std::optional<QString> id;
    QString name;
    ClashProxyType type = ClashProxyType::unknown;
    // A group's member names, in the core's order.
    std::optional<QStringList> all;
    QList<ClashProxySpeedHistory> history;
    // A group's selected member.
    std::optional<QString> now;
    std::optional<bool> alive;
    std::optional<bool> hidden;
    bool udp = false;
    bool xudp = false;
    bool tfo = false;

    // The answer record that decoded it, and the provider whose list holds it; assigned once while the
    // records are put together, before anyone else reads them.
    std::weak_ptr<ClashProxyResp> enclosingResp;
    std::weak_ptr<ClashProvider> enclosingProvider;

    // "type", "history", "name", "udp", "xudp" and "tfo" are required; "type" is matched ignoring case
    // (unmatched: `unknown`). A history entry that does not decode is left out on its own: one
    // unreadable test result must not cost the whole proxy, or a provider's whole list.
    static JsonResult<std::shared_ptr<ClashProxy>> decode(const QJsonValue& value);

    // Records already decoded from the core's "/proxies" answer, by their core id.
    using Known = QHash<QString, std::shared_ptr<ClashProxy>>;
    // What a provider's node that is a known record becomes: a copy with back references of its own (the
    // nodes that ClashProxyResp::attachProviders adds to the list), or the known record itself (the nodes
    // of a Compatible provider, the core's own list of the configuration's proxies, which is never
    // merged and whose nodes get no back references).
    enum class Listed
    {
        copy,
        shared
    };
    // A node of a provider ("/providers/proxies"), which the core also lists in "/proxies": when its
    // non-empty core id is the id of a known record (the core gives every node it builds an id of its
    // own), it is that node, and its record is the known one as `listed` says; a copy shares the known
    // record's texts and lists. Any other node is decoded. The id alone is read: a node's name is a text
    // that costs a conversion, and thousands of nodes come this way.
    static JsonResult<std::shared_ptr<ClashProxy>> decodeListed(const QJsonValue& value, const Known& known,
                                                                Listed listed = Listed::copy);

    // The two above from the object's JSON text, for the plain form alone (json::JsonScanner): the core's
    // answers carry thousands of proxies, and no document of them need be built. None for anything
    // else, which the two above then read, failures included.
    static std::optional<std::shared_ptr<ClashProxy>> decodeText(QByteArrayView text);
    static std::optional<std::shared_ptr<ClashProxy>>
    decodeListedText(QByteArrayView text, const Known& known, Listed listed = Listed::copy);

    // The keys that have a value, "type" as its raw text.
    QJsonObject toJson() const;

private:
    // The record of a listed node that is the known `record`: the record itself, or a copy sharing its
    // texts and lists, without its back references.
    static std::shared_ptr<ClashProxy> listedRecord(const std::shared_ptr<ClashProxy>& record, Listed listed);
};

} // namespace fw
