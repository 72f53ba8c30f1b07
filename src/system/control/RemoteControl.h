#pragma once

#include "models/JsonResult.h"

#include <QJsonObject>
#include <QString>

namespace fw {

// An external controller: another core's REST interface, reached by its address and secret, that the
// application may steer in place of the core it started. The secret is a credential: it is sent as the
// bearer secret and never logged.
struct RemoteControl
{
    QString name;
    // The REST base address, as text.
    QString url;
    QString secret;
    // The entry's identity, stored as the selection.
    QString uuid;

    // All four keys are required strings.
    static JsonResult<RemoteControl> decode(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const RemoteControl&) const = default;
};

} // namespace fw
