#pragma once

#include "models/JsonCoding.h"

#include <optional>
#include <QJsonObject>
#include <QLatin1StringView>
#include <utility>

namespace fw {

// Reads the members of one JSON object into a record. Each read names a key and a destination; a
// required key must be present with the right kind, an optional key may also be missing or null (the
// destination stays empty), and a key with a fallback takes the fallback on any failure. The first
// failure is kept with its key and ends the reading: later reads do nothing. Typical use:
//
//     JsonObjectReader reader(value);
//     reader.read("name"_L1, rule->type);
//     reader.readOptional("payload"_L1, rule->payload);
//     if (!reader)
//         return reader.takeError();
//
// The core's answers carry thousands of records, read key by key, so two things are spared: each key is
// read once, and once every member of the object has been read, the keys still asked for are known to
// be missing without a look-up; and texts and Booleans of the expected kind are read in place, without
// a value made of them first (any other kind goes through the shared decoder, for its error).
class JsonObjectReader final
{
public:
    // A value that is not an object fails the reader at once.
    explicit JsonObjectReader(const QJsonValue& value);

    explicit operator bool() const { return !m_error; }
    JsonDecodeError takeError() { return std::move(*m_error); }

    void read(QLatin1StringView key, QString& out)
    {
        readInPlace(key, out, StringInPlace(), json::decodeString);
    }
    void read(QLatin1StringView key, bool& out) { readInPlace(key, out, BoolInPlace(), json::decodeBool); }
    void read(QLatin1StringView key, qint64& out) { read(key, out, json::decodeInteger); }
    void read(QLatin1StringView key, double& out) { read(key, out, json::decodeNumber); }
    void read(QLatin1StringView key, QStringList& out) { read(key, out, json::decodeStringList); }

    void readOptional(QLatin1StringView key, std::optional<QString>& out)
    {
        readOptionalInPlace(key, out, StringInPlace(), json::decodeString);
    }
    void readOptional(QLatin1StringView key, std::optional<bool>& out)
    {
        readOptionalInPlace(key, out, BoolInPlace(), json::decodeBool);
    }
    void readOptional(QLatin1StringView key, std::optional<qint64>& out)
    {
        readOptional(key, out, json::decodeInteger);
    }
    void readOptional(QLatin1StringView key, std::optional<QStringList>& out)
    {
        readOptional(key, out, json::decodeStringList);
    }

    // A required key whose value `decode` turns into the destination's type.
    template<typename T, typename Decode> void read(QLatin1StringView key, T& out, Decode&& decode)
    {
        readInPlace(key, out, NoneInPlace<T>(), std::forward<Decode>(decode));
    }

    // An optional key: missing or null leaves `out` empty; any other value must decode.
    template<typename T, typename Decode>
    void readOptional(QLatin1StringView key, std::optional<T>& out, Decode&& decode)
    {
        readOptionalInPlace(key, out, NoneInPlace<T>(), std::forward<Decode>(decode));
    }

    // A key with a fallback: missing, null or undecodable gives `fallback` and is no failure.
    template<typename T, typename Decode>
    void readOr(QLatin1StringView key, T& out, Decode&& decode, T fallback)
    {
        if (m_error)
            return;
        const auto found = member(key);
        auto decoded = decode(found ? QJsonValue(*found) : QJsonValue(QJsonValue::Undefined));
        out = decoded ? decoded.take() : std::move(fallback);
    }

    // The raw member, for the few records that decode a value by hand.
    QJsonValue value(QLatin1StringView key) const { return m_object.value(key); }

    // Records a failure of the caller's own at `key` (the reader stops).
    void fail(JsonDecodeError error, QLatin1StringView key);

private:
    // Readers of a member in place: the value when the member has the kind, none otherwise.
    struct StringInPlace
    {
        std::optional<QString> operator()(const QJsonValueConstRef& value) const
        {
            return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
        }
    };
    struct BoolInPlace
    {
        std::optional<bool> operator()(const QJsonValueConstRef& value) const
        {
            return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
        }
    };
    template<typename T> struct NoneInPlace
    {
        std::optional<T> operator()(const QJsonValueConstRef&) const { return std::nullopt; }
    };

    // The member `key`, none when missing; counts the members read so far.
    std::optional<QJsonValueConstRef> member(QLatin1StringView key)
    {
        if (m_membersRead == m_memberCount)
            return std::nullopt;
        const auto found = m_object.constFind(key);
        if (found == m_object.constEnd())
            return std::nullopt;
        ++m_membersRead;
        return *found;
    }

    template<typename T, typename InPlace, typename Decode>
    void readInPlace(QLatin1StringView key, T& out, InPlace&& inPlace, Decode&& decode)
    {
        if (m_error)
            return;
        const auto found = member(key);
        if (!found) {
            fail(JsonDecodeError::missingKey(), key);
            return;
        }
        if (std::optional<T> value = inPlace(*found)) {
            out = std::move(*value);
            return;
        }
        take(key, decode(QJsonValue(*found)), out);
    }

    template<typename T, typename InPlace, typename Decode>
    void readOptionalInPlace(QLatin1StringView key, std::optional<T>& out, InPlace&& inPlace, Decode&& decode)
    {
        out.reset();
        if (m_error)
            return;
        const auto found = member(key);
        if (!found || found->isNull() || found->isUndefined())
            return;
        if (std::optional<T> value = inPlace(*found)) {
            out = std::move(value);
            return;
        }
        take(key, decode(QJsonValue(*found)), out);
    }

    template<typename Result, typename T> void take(QLatin1StringView key, Result&& decoded, T& out)
    {
        if (decoded)
            out = decoded.take();
        else
            fail(decoded.takeError(), key);
    }

    QJsonObject m_object;
    qsizetype m_memberCount = 0;
    qsizetype m_membersRead = 0;
    std::optional<JsonDecodeError> m_error;
};

} // namespace fw
