/*
 * Converts an external controller to and from JSON with the same four keys, so decode reads back
 * what toJson writes.
 */
#include "system/control/RemoteControl.h"

#include "models/JsonObjectReader.h"

namespace fw {

JsonResult<RemoteControl> RemoteControl::decode(const QJsonValue& value)
{
    JsonObjectReader reader(value);
    RemoteControl control;
    reader.read(QLatin1StringView("name"), control.name);
    reader.read(QLatin1StringView("url"), control.url);
    reader.read(QLatin1StringView("secret"), control.secret);
    reader.read(QLatin1StringView("uuid"), control.uuid);
    // One check after the four reads: a failed read returns the reader's error instead of a partly
    // filled control.
    if (!reader)
        return reader.takeError();
    return control;
}

QJsonObject RemoteControl::toJson() const
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("url"), url},
            {QStringLiteral("secret"), secret},
            {QStringLiteral("uuid"), uuid}};
}

} // namespace fw
