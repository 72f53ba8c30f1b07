/*
 * Converts the routing mode to its raw text and back. The reverse lookup compares with `toRaw`, so
 * both directions follow one table, and a new mode must be added to the switch and to the list.
 */
#include "models/ClashProxyMode.h"

#include "models/JsonCoding.h"

namespace fw {

QString toRaw(ClashProxyMode mode)
{
    switch (mode) {
    case ClashProxyMode::rule:
        return QStringLiteral("rule");
    case ClashProxyMode::global:
        return QStringLiteral("global");
    case ClashProxyMode::direct:
        return QStringLiteral("direct");
    }
    // A value outside the three enumerators is written as "rule".
    return QStringLiteral("rule");
}

std::optional<ClashProxyMode> clashProxyModeFromRaw(const QString& raw)
{
    for (auto mode : {ClashProxyMode::rule, ClashProxyMode::global, ClashProxyMode::direct}) {
        if (toRaw(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

JsonResult<ClashProxyMode> decodeClashProxyMode(const QJsonValue& value)
{
    return json::decodeRawText(value, u"mode", clashProxyModeFromRaw);
}

} // namespace fw
