#include "models/ClashProxyType.h"

namespace fw {

namespace {

QLatin1StringView rawText(ClashProxyType type)
{
    switch (type) {
    case ClashProxyType::urltest:
        return QLatin1StringView("URLTest");
    case ClashProxyType::fallback:
        return QLatin1StringView("Fallback");
    case ClashProxyType::loadBalance:
        return QLatin1StringView("LoadBalance");
    case ClashProxyType::select:
        return QLatin1StringView("Selector");
    case ClashProxyType::direct:
        return QLatin1StringView("Direct");
    case ClashProxyType::reject:
        return QLatin1StringView("Reject");
    case ClashProxyType::shadowsocks:
        return QLatin1StringView("Shadowsocks");
    case ClashProxyType::shadowsocksR:
        return QLatin1StringView("ShadowsocksR");
    case ClashProxyType::socks5:
        return QLatin1StringView("Socks5");
    case ClashProxyType::http:
        return QLatin1StringView("Http");
    case ClashProxyType::vmess:
        return QLatin1StringView("Vmess");
    case ClashProxyType::snell:
        return QLatin1StringView("Snell");
    case ClashProxyType::trojan:
        return QLatin1StringView("Trojan");
    case ClashProxyType::relay:
        return QLatin1StringView("Relay");
    case ClashProxyType::vless:
        return QLatin1StringView("Vless");
    case ClashProxyType::hysteria:
        return QLatin1StringView("Hysteria");
    case ClashProxyType::wireguard:
        return QLatin1StringView("Wireguard");
    case ClashProxyType::tuic:
        return QLatin1StringView("Tuic");
    case ClashProxyType::hysteria2:
        return QLatin1StringView("Hysteria2");
    case ClashProxyType::ssh:
        return QLatin1StringView("SSH");
    case ClashProxyType::mieru:
        return QLatin1StringView("mieru");
    case ClashProxyType::pass:
        return QLatin1StringView("Pass");
    case ClashProxyType::unknown:
        break;
    }
    return QLatin1StringView("Unknown");
}

} // namespace

QString toRaw(ClashProxyType type)
{
    return rawText(type);
}

std::optional<ClashProxyType> clashProxyTypeFromRaw(QStringView raw)
{
    for (auto type : kAllClashProxyTypes) {
        if (raw == rawText(type))
            return type;
    }
    return std::nullopt;
}

ClashProxyType clashProxyTypeIgnoringCase(QStringView text)
{
    // The exact texts are by far the most common; matching them first spares the case folding.
    if (auto exact = clashProxyTypeFromRaw(text))
        return *exact;
    for (auto type : kAllClashProxyTypes) {
        if (text.compare(rawText(type), Qt::CaseInsensitive) == 0)
            return type;
    }
    return ClashProxyType::unknown;
}

JsonResult<ClashProxyType> decodeClashProxyType(const QJsonValue& value)
{
    if (!value.isString())
        return JsonDecodeError::wrongType(u"a string", value);
    return clashProxyTypeIgnoringCase(value.toString());
}

bool isProxyGroup(ClashProxyType type)
{
    switch (type) {
    case ClashProxyType::urltest:
    case ClashProxyType::fallback:
    case ClashProxyType::loadBalance:
    case ClashProxyType::select:
    case ClashProxyType::relay:
        return true;
    default:
        return false;
    }
}

} // namespace fw
