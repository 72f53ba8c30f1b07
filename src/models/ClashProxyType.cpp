#include "models/ClashProxyType.h"

#include <iterator>

namespace fw {

namespace {

// The raw texts in the order of the cases.
constexpr QLatin1StringView kRawTexts[] = {
    QLatin1StringView("URLTest"),     QLatin1StringView("Fallback"),     QLatin1StringView("LoadBalance"),
    QLatin1StringView("Selector"),    QLatin1StringView("Direct"),       QLatin1StringView("Reject"),
    QLatin1StringView("Shadowsocks"), QLatin1StringView("ShadowsocksR"), QLatin1StringView("Socks5"),
    QLatin1StringView("Http"),        QLatin1StringView("Vmess"),        QLatin1StringView("Snell"),
    QLatin1StringView("Trojan"),      QLatin1StringView("Relay"),        QLatin1StringView("Vless"),
    QLatin1StringView("Hysteria"),    QLatin1StringView("Wireguard"),    QLatin1StringView("Tuic"),
    QLatin1StringView("Hysteria2"),   QLatin1StringView("SSH"),          QLatin1StringView("mieru"),
    QLatin1StringView("Pass"),        QLatin1StringView("Unknown"),
};
static_assert(std::size(kRawTexts) == kAllClashProxyTypes.size());

QLatin1StringView rawText(ClashProxyType type)
{
    return kRawTexts[size_t(type)];
}

// The first case whose raw text `equal` finds equal to `text`; texts of another length are passed over
// without comparing (the core's answers carry a type for each of thousands of nodes).
template<typename Equal> std::optional<ClashProxyType> firstMatch(QStringView text, Equal&& equal)
{
    for (size_t i = 0; i < std::size(kRawTexts); ++i) {
        if (kRawTexts[i].size() == text.size() && equal(text, kRawTexts[i]))
            return kAllClashProxyTypes[i];
    }
    return std::nullopt;
}

} // namespace

QString toRaw(ClashProxyType type)
{
    return rawText(type);
}

std::optional<ClashProxyType> clashProxyTypeFromRaw(QStringView raw)
{
    return firstMatch(raw, [](QStringView text, QLatin1StringView candidate) { return text == candidate; });
}

ClashProxyType clashProxyTypeIgnoringCase(QStringView text)
{
    // The exact texts are by far the most common; matching them first spares the case folding.
    if (auto exact = clashProxyTypeFromRaw(text))
        return *exact;
    return firstMatch(text,
                      [](QStringView value, QLatin1StringView candidate) {
                          return value.compare(candidate, Qt::CaseInsensitive) == 0;
                      })
        .value_or(ClashProxyType::unknown);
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
