#pragma once

#include "models/ClashProviderVehicleType.h"
#include "models/JsonResult.h"

#include <memory>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace fw {

// One rule provider of the core ("/providers/rules"). Made only by decoding.
class ClashRuleProvider final
{
public:
    QString name;
    qint64 ruleCount = 0;
    // The core's own texts, kept unchanged.
    QString behavior;
    QString type;
    QDateTime updatedAt;
    ClashProviderVehicleType vehicleType = ClashProviderVehicleType::Unknown;

    // All keys are required except "updatedAt", whose failure of any kind gives the 1970 epoch.
    static JsonResult<std::shared_ptr<ClashRuleProvider>> decode(const QJsonValue& value);
    QJsonObject toJson() const;

private:
    ClashRuleProvider() = default;
};

} // namespace fw
