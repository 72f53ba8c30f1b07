/*
 * Converts the plan catalogue between JSON and records. Decoding goes from the whole body to the
 * object, then through decodePlans to Plan::decode for the elements.
 */
#include "models/PlanResponse.h"

#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kPlan = "plan"_L1;

// Binds Plan::decode to the array helper, giving the reader a decoder that takes just the value.
JsonResult<QList<Plan>> decodePlans(const QJsonValue& value)
{
    return json::decodeArray(value, Plan::decode);
}

} // namespace

JsonResult<PlanResponse> PlanResponse::decode(const QJsonValue& value)
{
    PlanResponse response;
    JsonObjectReader reader(value);
    reader.read(kPlan, response.plan, decodePlans);
    if (!reader)
        return reader.takeError();
    return response;
}

JsonResult<PlanResponse> PlanResponse::fromJson(const QByteArray& body)
{
    return json::decodeDocument(body, decode);
}

QJsonObject PlanResponse::toJson() const
{
    return {{kPlan, json::encodeArray(plan)}};
}

} // namespace fw
