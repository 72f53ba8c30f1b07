#pragma once

#include "models/JsonResult.h"

#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QStringList>
#include <type_traits>

// The JSON rules shared by every record, written once:
// - a value is taken only with its exact JSON kind: texts from strings, Booleans from true/false only,
//   integers only from numbers with an integral value inside the signed 64-bit range (checked before
//   any conversion, so no huge or fractional number is ever narrowed), doubles from any number;
// - lists and maps fail on their first bad element, and the error says which one;
// - dates in the core's answers are RFC 3339 texts; dates in records we store ourselves are seconds
//   since 2001-01-01 00:00:00 UTC as JSON numbers, the form the stored values have always had.
// Nothing here recurses on the input's own structure, so deeply nested input costs only the parser's
// bounded nesting.
namespace fw::json {

JsonResult<QString> decodeString(const QJsonValue& value);
JsonResult<bool> decodeBool(const QJsonValue& value);
JsonResult<qint64> decodeInteger(const QJsonValue& value);
JsonResult<double> decodeNumber(const QJsonValue& value);
JsonResult<QStringList> decodeStringList(const QJsonValue& value);

// The integral value of a JSON number inside the signed 64-bit range; none for anything else.
std::optional<qint64> integralValue(const QJsonValue& value);

// Dates in the core's answers: RFC 3339 texts with 0 to 9 fraction digits.
JsonResult<QDateTime> decodeCoreDate(const QJsonValue& value);
// Written in the same form with milliseconds, so a record encoded here decodes again.
QJsonValue encodeCoreDate(const QDateTime& date);

// Dates in stored records: seconds, with fraction, since 2001-01-01 00:00:00 UTC.
JsonResult<QDateTime> decodeStoredDate(const QJsonValue& value);
QJsonValue encodeStoredDate(const QDateTime& date);
double storedDateSeconds(const QDateTime& date);

// 1970-01-01 00:00:00 UTC, the fallback date of the core's answers.
QDateTime unixEpoch();

// Parses a whole body; a body that is not JSON gives the parser's reason and offset.
JsonResult<QJsonValue> parse(const QByteArray& bytes);

// A raw-text enumeration: a JSON string that `fromRaw` maps to a case; `what` names it in errors.
template<typename FromRaw>
auto decodeRawText(const QJsonValue& value, QStringView what, FromRaw&& fromRaw)
    -> JsonResult<typename std::invoke_result_t<FromRaw&, const QString&>::value_type>
{
    if (!value.isString())
        return JsonDecodeError::wrongType(u"a string", value);
    const QString text = value.toString();
    if (auto decoded = fromRaw(text))
        return *decoded;
    return JsonDecodeError::unknownValue(what, text);
}

template<typename Decode>
using DecodedType = typename std::invoke_result_t<Decode&, const QJsonValue&>::value_type;

// A JSON array whose every element decodes; the first failure fails the list.
template<typename Decode>
JsonResult<QList<DecodedType<Decode>>> decodeArray(const QJsonValue& value, Decode&& decode)
{
    if (!value.isArray())
        return JsonDecodeError::wrongType(u"an array", value);
    const QJsonArray array = value.toArray();
    QList<DecodedType<Decode>> list;
    list.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        auto element = decode(array.at(i));
        if (!element)
            return element.takeError().atIndex(i);
        list.append(element.take());
    }
    return list;
}

// A JSON object whose every member decodes, keyed by member name; the first failure fails the map.
template<typename Decode>
JsonResult<QMap<QString, DecodedType<Decode>>> decodeMap(const QJsonValue& value, Decode&& decode)
{
    if (!value.isObject())
        return JsonDecodeError::wrongType(u"an object", value);
    const QJsonObject object = value.toObject();
    QMap<QString, DecodedType<Decode>> map;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        auto member = decode(it.value());
        if (!member)
            return member.takeError().atKey(it.key());
        map.insert(it.key(), member.take());
    }
    return map;
}

// Parses `bytes` and decodes the top value with `decode`.
template<typename Decode>
auto decodeDocument(const QByteArray& bytes, Decode&& decode)
    -> std::invoke_result_t<Decode&, const QJsonValue&>
{
    auto top = parse(bytes);
    if (!top)
        return top.takeError();
    return decode(*top);
}

// Parses `bytes` as a JSON array whose every element decodes.
template<typename Decode>
JsonResult<QList<DecodedType<Decode>>> decodeArrayDocument(const QByteArray& bytes, Decode&& decode)
{
    auto top = parse(bytes);
    if (!top)
        return top.takeError();
    return decodeArray(*top, decode);
}

// The records' own JSON, for records held by value or by pointer.
template<typename Record> QJsonObject encodeRecord(const Record& record)
{
    if constexpr (requires { record->toJson(); })
        return record->toJson();
    else
        return record.toJson();
}

template<typename List> QJsonArray encodeArray(const List& list)
{
    QJsonArray array;
    for (const auto& record : list)
        array.append(encodeRecord(record));
    return array;
}

template<typename Map> QJsonObject encodeMap(const Map& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), encodeRecord(it.value()));
    return object;
}

// Compact UTF-8 bytes, the form stored values are written in.
QByteArray toBytes(const QJsonArray& array);
QByteArray toBytes(const QJsonObject& object);

// Writes `value` under `key` only when there is one.
template<typename T>
void insertIfPresent(QJsonObject& object, QLatin1StringView key, const std::optional<T>& value)
{
    if (value)
        object.insert(key, QJsonValue(*value));
}

} // namespace fw::json
