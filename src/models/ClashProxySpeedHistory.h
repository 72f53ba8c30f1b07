#pragma once

#include "models/JsonResult.h"

#include <optional>
#include <QByteArrayView>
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
    // The same from the entry's JSON text, for the plain form alone (json::JsonScanner); none for
    // anything else, which `decode` then reads.
    static std::optional<ClashProxySpeedHistory> decodeText(QByteArrayView text);
    QJsonObject toJson() const;
};

} // namespace fw
