#pragma once

#include "models/JsonResult.h"

#include <QJsonObject>

namespace fw {

// A provider's subscription figures, as the core reports them under capitalised keys.
struct ClashProviderSubInfo
{
    qint64 upload = 0;
    qint64 download = 0;
    qint64 total = 0;
    qint64 expire = 0;

    // All four keys are required.
    static JsonResult<ClashProviderSubInfo> decode(const QJsonValue& value);
    QJsonObject toJson() const;
};

} // namespace fw
