#include "backend/SessionResult.h"

#include <cmath>
#include <limits>
#include <QJsonObject>

namespace fw {

namespace {

// JSON numbers arrive as doubles: only a whole number within int's range counts as an integer code.
std::optional<int> integerCode(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

} // namespace

SessionResult SessionResult::refused(const QJsonValue& error)
{
    const QJsonObject object = error.toObject();
    const QJsonValue message = object.value(QLatin1String("message"));
    return {false, integerCode(object.value(QLatin1String("code"))).value_or(kNoCode),
            message.isString() ? message.toString() : QLatin1String(kServerError)};
}

} // namespace fw
