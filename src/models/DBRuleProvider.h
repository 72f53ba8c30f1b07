#pragma once

#include "models/ClashProviderVehicleType.h"

#include <QDateTime>
#include <QString>

namespace fw {

// A dashboard entry of one rule provider; entries are the same provider when their ids are equal.
class DBRuleProvider final
{
public:
    explicit DBRuleProvider(QString id)
        : m_id(std::move(id))
    {}

    const QString& id() const { return m_id; }

    QString name;
    qint64 ruleCount = 0;
    QString behavior;
    QString type;
    ClashProviderVehicleType vehicleType = ClashProviderVehicleType::Unknown;
    QDateTime updatedAt;

    bool operator==(const DBRuleProvider& other) const { return m_id == other.m_id; }

private:
    QString m_id;
};

} // namespace fw
