#pragma once

#include "models/JsonResult.h"

#include <optional>
#include <QJsonValue>
#include <QString>

namespace fw {

// The core's routing mode, coded as its raw text.
enum class ClashProxyMode
{
    rule,
    global,
    direct
};

QString toRaw(ClashProxyMode mode);
// Exact, case-sensitive match of the raw text; any other text gives none.
std::optional<ClashProxyMode> clashProxyModeFromRaw(const QString& raw);
JsonResult<ClashProxyMode> decodeClashProxyMode(const QJsonValue& value);

} // namespace fw
