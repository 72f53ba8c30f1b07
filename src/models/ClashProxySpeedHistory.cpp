/*
 * Converts one delay test between JSON and its record by two reading paths: `decodeText` takes the
 * plain form straight from the text and gives none for anything else, while `decode` reads a
 * parsed value and can say what was wrong.
 */
#include "models/ClashProxySpeedHistory.h"

#include "base/CoreDateParser.h"
#include "models/JsonObjectReader.h"
#include "models/JsonScanner.h"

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

std::optional<ClashProxySpeedHistory> ClashProxySpeedHistory::decodeText(QByteArrayView text)
{
    using json::JsonScanner;
    // The enumerators index both `kNames` and `values`, so their order must match the names:
    // `values[delay]` is slot 1, the text found for "delay".
    enum Member
    {
        time,
        delay,
        meanDelay
    };
    static constexpr std::array<QByteArrayView, 3> kNames{"time", "delay", "meanDelay"};
    std::array<std::optional<QByteArrayView>, 3> values;
    if (!JsonScanner::pickMembers(text, kNames, values) || !values[time] || !values[delay])
        return std::nullopt;
    const auto timeText = JsonScanner::string(*values[time]);
    const auto date = timeText ? CoreDateParser::parse(*timeText) : std::nullopt;
    const auto delayValue = JsonScanner::integer(*values[delay]);
    ClashProxySpeedHistory entry;
    // `date` and `delayValue` are tested before being dereferenced below; a failure here yields no
    // entry at all, never a half-filled one.
    if (!date || !delayValue ||
        !JsonScanner::readOptional(values[meanDelay], entry.meanDelay, JsonScanner::integer))
        return std::nullopt;
    entry.time = *date;
    entry.delay = *delayValue;
    return entry;
}

QJsonObject ClashProxySpeedHistory::toJson() const
{
    QJsonObject object{{"time"_L1, json::encodeCoreDate(time)}, {"delay"_L1, delay}};
    json::insertIfPresent(object, "meanDelay"_L1, meanDelay);
    return object;
}

} // namespace fw
