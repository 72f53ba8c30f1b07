#pragma once

#include "models/JsonResult.h"
#include "models/Plan.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

namespace fw {

// The backend's plan catalogue, in the backend's order.
struct PlanResponse
{
    QList<Plan> plan;

    // "plan" is required; one bad plan fails the catalogue. Other members ("error") are ignored.
    static JsonResult<PlanResponse> decode(const QJsonValue& value);
    static JsonResult<PlanResponse> fromJson(const QByteArray& body);
    QJsonObject toJson() const;
};

} // namespace fw
