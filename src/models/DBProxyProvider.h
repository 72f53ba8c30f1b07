#pragma once

#include "models/ClashProvider.h"
#include "models/ClashProviderVehicleType.h"
#include "models/DBProxy.h"

#include <memory>
#include <QList>
#include <QString>

namespace fw {

// A dashboard entry of one proxy provider; entries are the same provider when their ids are equal.
class DBProxyProvider final
{
public:
    explicit DBProxyProvider(QString id)
        : m_id(std::move(id))
    {}

    const QString& id() const { return m_id; }

    QString name;
    QList<std::shared_ptr<DBProxy>> proxies;
    ClashProvider::ProviderType type = ClashProvider::ProviderType::Unknown;
    ClashProviderVehicleType vehicleType = ClashProviderVehicleType::Unknown;
    QString trafficInfo;
    QString trafficPercentage;
    QString expireDate;
    QString updatedAt;

    bool operator==(const DBProxyProvider& other) const { return m_id == other.m_id; }

private:
    QString m_id;
};

} // namespace fw
