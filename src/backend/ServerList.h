#pragma once

#include "backend/LumoStore.h"

#include <optional>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace fw {

// The node list a session profile describes: a row for every proxy with a text "server", "name" and
// "type" and for every "url-test" group; the members of the "select" groups as the display order; the
// last "select" group as the selected group and the last "url-test" group as the selected server.
struct ServerList
{
    ServerRows rows;
    // Every text member of every "select" group, in order; a tag without a row keeps its place.
    QStringList tags;
    std::optional<QString> groupTag;
    std::optional<QString> serverTag;

    // None when `proxies` is not a list: the store then keeps its node list. A later proxy of the same
    // name replaces an earlier one; malformed proxies and groups are skipped one by one.
    static std::optional<ServerList> fromProfile(const QJsonValue& proxies, const QJsonValue& groups);
};

} // namespace fw
