#pragma once

#include "models/JsonResult.h"

#include <optional>
#include <QDateTime>
#include <QJsonObject>

namespace fw {

// One delay test of one proxy.
struct ClashProxySpeedHistory
{
    QDateTime time;
    // As the core reports it; 0 for a failed test.
    qint64 delay = 0;
    std::optional<qint64> meanDelay;

    // "time" (a core date) and "delay" are required, "meanDelay" is optional.
    static JsonResult<ClashProxySpeedHistory> decode(const QJsonValue& value);
    QJsonObject toJson() const;
};

} // namespace fw
