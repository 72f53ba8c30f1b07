#pragma once

#include "models/ClashProviderSubInfo.h"
#include "models/ClashProviderVehicleType.h"
#include "models/ClashProxy.h"
#include "models/JsonResult.h"

#include <memory>
#include <optional>
#include <QByteArrayView>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace fw {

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
    // "updatedAt" and "subscriptionInfo" fall back to `Unknown`, the 1970 epoch and none. The nodes known
    // from the "/proxies" answer are not decoded again (ClashProxy::decodeListed).
    static JsonResult<std::shared_ptr<ClashProvider>> decode(const QJsonValue& value,
                                                             const ClashProxy::Known* known = nullptr);
    // The same from the provider's JSON text, its nodes read in place (ClashProxy::decodeText); none
    // when the text or any part of it needs `decode`, which then gives the result or the failure.
    static std::optional<std::shared_ptr<ClashProvider>> decodeText(QByteArrayView text,
                                                                    const ClashProxy::Known* known = nullptr);
    // "subscriptionInfo" only when there is one.
    QJsonObject toJson() const;
};

QString toRaw(ClashProvider::ProviderType type);
// Exact, case-sensitive match; any other text gives none.
std::optional<ClashProvider::ProviderType> providerTypeFromRaw(QStringView raw);

} // namespace fw
