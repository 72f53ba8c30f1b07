#pragma once

#include "models/JsonResult.h"

#include <array>
#include <optional>
#include <QJsonValue>
#include <QString>

namespace fw {

// The kind of a proxy or proxy group. The raw texts are spelled as the records have always stored
// them ("Wireguard", "SSH", "mieru"); answers are matched ignoring case.
enum class ClashProxyType
{
    urltest,
    fallback,
    loadBalance,
    select,
    direct,
    reject,
    shadowsocks,
    shadowsocksR,
    socks5,
    http,
    vmess,
    snell,
    trojan,
    relay,
    vless,
    hysteria,
    wireguard,
    tuic,
    hysteria2,
    ssh,
    mieru,
    pass,
    unknown,
};

inline constexpr std::array<ClashProxyType, 23> kAllClashProxyTypes = {
    ClashProxyType::urltest,     ClashProxyType::fallback,     ClashProxyType::loadBalance,
    ClashProxyType::select,      ClashProxyType::direct,       ClashProxyType::reject,
    ClashProxyType::shadowsocks, ClashProxyType::shadowsocksR, ClashProxyType::socks5,
    ClashProxyType::http,        ClashProxyType::vmess,        ClashProxyType::snell,
    ClashProxyType::trojan,      ClashProxyType::relay,        ClashProxyType::vless,
    ClashProxyType::hysteria,    ClashProxyType::wireguard,    ClashProxyType::tuic,
    ClashProxyType::hysteria2,   ClashProxyType::ssh,          ClashProxyType::mieru,
    ClashProxyType::pass,        ClashProxyType::unknown,
};

QString toRaw(ClashProxyType type);
// Exact, case-sensitive match; any other text gives none.
std::optional<ClashProxyType> clashProxyTypeFromRaw(QStringView raw);
// The first raw text equal ignoring case, else `unknown`.
ClashProxyType clashProxyTypeIgnoringCase(QStringView text);
// A JSON string, matched ignoring case; only a value that is not a string fails.
JsonResult<ClashProxyType> decodeClashProxyType(const QJsonValue& value);
// Selector, URLTest, Fallback, LoadBalance and Relay.
bool isProxyGroup(ClashProxyType type);

} // namespace fw
