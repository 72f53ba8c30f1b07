#include "models/JsonCoding.h"

#include "base/CoreDateParser.h"

#include <cmath>
#include <limits>
#include <QJsonDocument>

namespace fw::json {

namespace {

// 2001-01-01 00:00:00 UTC in milliseconds since 1970.
constexpr qint64 kReferenceDateMsecs = 978'307'200'000;
// Stored dates beyond about thirty million years are damage, not dates; the bound keeps the
// millisecond arithmetic far inside 64 bits.
constexpr double kStoredDateLimitSeconds = 1e15;

} // namespace

JsonResult<QString> decodeString(const QJsonValue& value)
{
    if (!value.isString())
        return JsonDecodeError::wrongType(u"a string", value);
    return value.toString();
}

JsonResult<bool> decodeBool(const QJsonValue& value)
{
    if (!value.isBool())
        return JsonDecodeError::wrongType(u"a Boolean", value);
    return value.toBool();
}

std::optional<qint64> integralValue(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // toInteger() gives the exact value of numbers the parser kept as integers and of doubles that
    // are whole and in range, and the default for everything else; the default is a legitimate value
    // only when the number really is -2^63.
    constexpr qint64 kNotIntegral = std::numeric_limits<qint64>::min();
    const qint64 integer = value.toInteger(kNotIntegral);
    if (integer != kNotIntegral || value.toDouble() == -0x1p63)
        return integer;
    return std::nullopt;
}

JsonResult<qint64> decodeInteger(const QJsonValue& value)
{
    if (auto integer = integralValue(value))
        return *integer;
    return JsonDecodeError::wrongType(u"an integer", value);
}

JsonResult<double> decodeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return JsonDecodeError::wrongType(u"a number", value);
    return value.toDouble();
}

JsonResult<QStringList> decodeStringList(const QJsonValue& value)
{
    if (!value.isArray())
        return JsonDecodeError::wrongType(u"an array", value);
    const QJsonArray array = value.toArray();
    QStringList list;
    list.reserve(array.size());
    // Read in place, without a value made of each element: a group's members run to thousands of names.
    for (const QJsonValueConstRef element : array) {
        if (!element.isString())
            return JsonDecodeError::wrongType(u"a string", QJsonValue(element)).atIndex(list.size());
        list.append(element.toString());
    }
    return list;
}

JsonResult<QDateTime> decodeCoreDate(const QJsonValue& value)
{
    if (!value.isString())
        return JsonDecodeError::wrongType(u"a date text", value);
    const QString text = value.toString();
    if (auto date = CoreDateParser::parse(text))
        return *date;
    return JsonDecodeError::unknownValue(u"date form", text);
}

QJsonValue encodeCoreDate(const QDateTime& date)
{
    return date.toUTC().toString(Qt::ISODateWithMs);
}

JsonResult<QDateTime> decodeStoredDate(const QJsonValue& value)
{
    if (!value.isDouble())
        return JsonDecodeError::wrongType(u"a date in seconds", value);
    const double seconds = value.toDouble();
    if (!std::isfinite(seconds) || std::abs(seconds) > kStoredDateLimitSeconds)
        return JsonDecodeError(QStringLiteral("date out of range"));
    const auto msecs = qint64(std::llround(seconds * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(kReferenceDateMsecs + msecs, Qt::UTC);
}

double storedDateSeconds(const QDateTime& date)
{
    return double(date.toMSecsSinceEpoch() - kReferenceDateMsecs) / 1000.0;
}

QJsonValue encodeStoredDate(const QDateTime& date)
{
    return storedDateSeconds(date);
}

QDateTime unixEpoch()
{
    return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
}

QByteArray toBytes(const QJsonArray& array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QByteArray toBytes(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

JsonResult<QJsonValue> parse(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return JsonDecodeError::notJson(error);
    if (document.isObject())
        return QJsonValue(document.object());
    return QJsonValue(document.array());
}

} // namespace fw::json
