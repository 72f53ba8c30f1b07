#pragma once

#include <optional>
#include <QString>

namespace fw {

// The core's log levels, which are also the levels of the application's own log lines. The sixth case
// keeps its historical name `unknow`; its raw text is "unknown".
enum class ClashLogLevel
{
    info,
    warning,
    error,
    debug,
    silent,
    unknow
};

QString toRaw(ClashLogLevel level);
std::optional<ClashLogLevel> clashLogLevelFromRaw(const QString& raw);

} // namespace fw
