#pragma once

#include "models/JsonResult.h"

#include <memory>
#include <optional>
#include <QJsonObject>
#include <QString>

namespace fw {

// One routing rule of the core ("/rules"). Made only by decoding; a list tells rules apart by object.
class ClashRule final
{
public:
    // The rule's kind as the core names it ("DomainSuffix", "GeoIP", "Match", ...).
    QString type;
    std::optional<QString> payload;
    // The proxy or group that matching traffic goes to.
    std::optional<QString> proxy;
    qint64 size = 0;

    // "type" and "size" are required, "payload" and "proxy" optional.
    static JsonResult<std::shared_ptr<ClashRule>> decode(const QJsonValue& value);
    QJsonObject toJson() const;

private:
    ClashRule() = default;
};

} // namespace fw
