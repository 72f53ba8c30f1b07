#pragma once

#include "backend/LumoStore.h"
#include "models/Account.h"

#include <optional>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace fw {

// What a handled session answer ({"session": {"profile", "region", "node_translate", "account"}}) holds
// for the store, read leniently: members that are missing or of another kind give their empty forms.
struct SessionAnswer
{
    // The profile as pretty-printed JSON, for the account's configuration file; none unless the profile
    // is an object.
    std::optional<QString> profileText;
    // The profile's "proxies" and "proxy-groups", as they are.
    QJsonValue proxies;
    QJsonValue groups;
    // "region" when it is a text.
    std::optional<QString> region;
    // "node_translate": text values as they are, other values as their JSON text.
    NodeNameDict nodeNames;
    // "account" read leniently; a missing one gives the empty account.
    Account account;
    // The text elements of the account's "support_region", when that is a list.
    std::optional<QStringList> regionList;

    static SessionAnswer read(const QJsonValue& answer);
};

} // namespace fw
