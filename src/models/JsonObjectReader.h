#pragma once

#include "models/JsonCoding.h"

#include <QJsonObject>
#include <QLatin1StringView>

#include <optional>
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
class JsonObjectReader final
{
public:
    // A value that is not an object fails the reader at once.
    explicit JsonObjectReader(const QJsonValue& value);

    explicit operator bool() const { return !m_error; }
    JsonDecodeError takeError() { return std::move(*m_error); }

    void read(QLatin1StringView key, QString& out) { read(key, out, json::decodeString); }
    void read(QLatin1StringView key, bool& out) { read(key, out, json::decodeBool); }
    void read(QLatin1StringView key, qint64& out) { read(key, out, json::decodeInteger); }
    void read(QLatin1StringView key, double& out) { read(key, out, json::decodeNumber); }
    void read(QLatin1StringView key, QStringList& out) { read(key, out, json::decodeStringList); }

    void readOptional(QLatin1StringView key, std::optional<QString>& out)
    {
        readOptional(key, out, json::decodeString);
    }
    void readOptional(QLatin1StringView key, std::optional<bool>& out)
    {
        readOptional(key, out, json::decodeBool);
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
        if (m_error)
            return;
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined()) {
            fail(JsonDecodeError::missingKey(), key);
            return;
        }
        take(key, decode(value), out);
    }

    // An optional key: missing or null leaves `out` empty; any other value must decode.
    template<typename T, typename Decode>
    void readOptional(QLatin1StringView key, std::optional<T>& out, Decode&& decode)
    {
        out.reset();
        if (m_error)
            return;
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined() || value.isNull())
            return;
        take(key, decode(value), out);
    }

    // A key with a fallback: missing, null or undecodable gives `fallback` and is no failure.
    template<typename T, typename Decode>
    void readOr(QLatin1StringView key, T& out, Decode&& decode, T fallback)
    {
        if (m_error)
            return;
        auto decoded = decode(m_object.value(key));
        out = decoded ? decoded.take() : std::move(fallback);
    }

    // The raw member, for the few records that decode a value by hand.
    QJsonValue value(QLatin1StringView key) const { return m_object.value(key); }

    // Records a failure of the caller's own at `key` (the reader stops).
    void fail(JsonDecodeError error, QLatin1StringView key);

private:
    template<typename Result, typename T> void take(QLatin1StringView key, Result&& decoded, T& out)
    {
        if (decoded)
            out = decoded.take();
        else
            fail(decoded.takeError(), key);
    }

    QJsonObject m_object;
    std::optional<JsonDecodeError> m_error;
};

} // namespace fw
