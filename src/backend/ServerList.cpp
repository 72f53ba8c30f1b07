/*
 * Turns the proxies and groups of a profile into the node list in two passes. The first collects
 * possible rows by name and the display order from the groups; the second keeps a row only for
 * names that a "select" group lists. Groups that are not an array simply give an empty list.
 */
#include "backend/ServerList.h"

#include <QJsonArray>
#include <QJsonObject>

namespace fw {

namespace {

constexpr auto kSelectType = "select";
constexpr auto kUrlTestType = "url-test";

} // namespace

std::optional<ServerList> ServerList::fromProfile(const QJsonValue& proxies, const QJsonValue& groups)
{
    if (!proxies.isArray())
        return std::nullopt;

    ServerRows candidates;
    for (const QJsonValue& entry : proxies.toArray()) {
        // An entry that is not an object becomes an empty one here, and the text checks below then
        // drop it.
        const QJsonObject proxy = entry.toObject();
        const QJsonValue name = proxy.value(QLatin1String("name"));
        const QJsonValue type = proxy.value(QLatin1String("type"));
        // A node without its server cannot be dialled, so it gets no row even when a group names it.
        if (!proxy.value(QLatin1String("server")).isString() || !name.isString() || !type.isString())
            continue;
        candidates.insert(name.toString(), ServerItem{name.toString(), type.toString(), 0});
    }

    ServerList list;
    for (const QJsonValue& entry : groups.toArray()) {
        const QJsonObject group = entry.toObject();
        const QJsonValue type = group.value(QLatin1String("type"));
        const QJsonValue name = group.value(QLatin1String("name"));
        if (!type.isString())
            continue;
        if (type.toString() == QLatin1String(kSelectType)) {
            if (name.isString())
                list.groupTag = name.toString();
            // Members of several "select" groups are joined in profile order, while groupTag keeps
            // the last name.
            for (const QJsonValue& member : group.value(QLatin1String("proxies")).toArray()) {
                if (member.isString())
                    list.tags.append(member.toString());
            }
        } else if (type.toString() == QLatin1String(kUrlTestType) && name.isString()) {
            // Shares the map with the proxies, so a group with the same name as a proxy replaces
            // that proxy's row.
            candidates.insert(name.toString(), ServerItem{name.toString(), QLatin1String(kUrlTestType), 0});
            list.serverTag = name.toString();
        }
    }

    // Waits until all groups are read, since a "select" group may name a "url-test" group that
    // comes later. With proxies A and B and a "select" group listing Auto, A and X, where Auto is
    // a "url-test" group, the rows are Auto and A; X stays a tag only, and B gets no row.
    for (const QString& tag : std::as_const(list.tags)) {
        if (const auto found = candidates.constFind(tag); found != candidates.constEnd())
            list.rows.insert(tag, *found);
    }
    return list;
}

} // namespace fw
