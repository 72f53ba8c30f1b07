/*
 * Maps log levels to their raw texts and back, with the switch as the only table: parsing searches
 * it in reverse.
 */
#include "base/ClashLogLevel.h"

namespace fw {

QString toRaw(ClashLogLevel level)
{
    switch (level) {
    case ClashLogLevel::info:
        return QStringLiteral("info");
    case ClashLogLevel::warning:
        return QStringLiteral("warning");
    case ClashLogLevel::error:
        return QStringLiteral("error");
    case ClashLogLevel::debug:
        return QStringLiteral("debug");
    case ClashLogLevel::silent:
        return QStringLiteral("silent");
    case ClashLogLevel::unknow:
        return QStringLiteral("unknown");
    }
    // Reached only by a value cast from outside the enumerators.
    return QStringLiteral("unknown");
}

std::optional<ClashLogLevel> clashLogLevelFromRaw(const QString& raw)
{
    // A level left out of this list could be written but not parsed. The match is case-sensitive,
    // so "Info" gives none.
    for (auto level : {ClashLogLevel::info, ClashLogLevel::warning, ClashLogLevel::error,
                       ClashLogLevel::debug, ClashLogLevel::silent, ClashLogLevel::unknow}) {
        if (toRaw(level) == raw)
            return level;
    }
    return std::nullopt;
}

} // namespace fw
