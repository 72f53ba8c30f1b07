/*
 * Sets a reader up on one value and files its failures; for a non-object the member count stays
 * zero, so look-ups find nothing.
 */
#include "models/JsonObjectReader.h"

namespace fw {

JsonObjectReader::JsonObjectReader(const QJsonValue& value)
{
    if (!value.isObject()) {
        m_error = JsonDecodeError::wrongType(u"an object", value);
        return;
    }
    m_object = value.toObject();
    m_memberCount = m_object.size();
}

void JsonObjectReader::fail(JsonDecodeError error, QLatin1StringView key)
{
    if (!m_error)
        m_error = std::move(error).atKey(QString(key));
}

} // namespace fw
