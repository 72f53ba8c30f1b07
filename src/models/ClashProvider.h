#pragma once

#include "models/ClashProviderSubInfo.h"
#include "models/ClashProviderVehicleType.h"
#include "models/JsonResult.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace fw {

class ClashProxy;

// One proxy provider of the core ("/providers/proxies"): a list of proxies loaded from elsewhere.
class ClashProvider final
{
public:
    enum class ProviderType
    {
        Proxy,
        String,
        Unknown
    };

    QString name;
    QList<std::shared_ptr<ClashProxy>> proxies;
    ProviderType type = ProviderType::Unknown;
    ClashProviderVehicleType vehicleType = ClashProviderVehicleType::Unknown;
    QDateTime updatedAt;
    std::optional<ClashProviderSubInfo> subscriptionInfo;

    // "name", "proxies" and "vehicleType" are required (a bad proxy fails the provider); "type",
    // "updatedAt" and "subscriptionInfo" fall back to `Unknown`, the 1970 epoch and none.
    static JsonResult<std::shared_ptr<ClashProvider>> decode(const QJsonValue& value);
    // "subscriptionInfo" only when there is one.
    QJsonObject toJson() const;
};

QString toRaw(ClashProvider::ProviderType type);
// Exact, case-sensitive match; any other text gives none.
std::optional<ClashProvider::ProviderType> providerTypeFromRaw(QStringView raw);

} // namespace fw
