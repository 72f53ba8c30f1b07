#include "models/ClashProxySpeedHistory.h"

#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

JsonResult<ClashProxySpeedHistory> ClashProxySpeedHistory::decode(const QJsonValue& value)
{
    ClashProxySpeedHistory entry;
    JsonObjectReader reader(value);
    reader.read("time"_L1, entry.time, json::decodeCoreDate);
    reader.read("delay"_L1, entry.delay);
    reader.readOptional("meanDelay"_L1, entry.meanDelay);
    if (!reader)
        return reader.takeError();
    return entry;
}

QJsonObject ClashProxySpeedHistory::toJson() const
{
    QJsonObject object{{"time"_L1, json::encodeCoreDate(time)}, {"delay"_L1, delay}};
    json::insertIfPresent(object, "meanDelay"_L1, meanDelay);
    return object;
}

} // namespace fw
