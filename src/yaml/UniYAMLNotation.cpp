/*
 * Converts notations to names and back; names match by exact case, so "JSON" gives none rather
 * than a default.
 */
#include "yaml/UniYAMLNotation.h"

namespace fw {

QString toRaw(UniYAMLNotation notation)
{
    return notation == UniYAMLNotation::json ? QStringLiteral("json") : QStringLiteral("yaml");
}

std::optional<UniYAMLNotation> uniYAMLNotationFromRaw(const QString& raw)
{
    if (raw == QLatin1String("json"))
        return UniYAMLNotation::json;
    if (raw == QLatin1String("yaml"))
        return UniYAMLNotation::yaml;
    return std::nullopt;
}

} // namespace fw
