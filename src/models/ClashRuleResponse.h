#pragma once

#include "models/ClashRule.h"
#include "models/JsonResult.h"

#include <memory>
#include <optional>
#include <QByteArray>
#include <QJsonObject>
#include <QList>

namespace fw {

// The core's rule list ("/rules").
class ClashRuleResponse final
{
public:
    // None when the answer has no list; one bad rule fails the whole answer.
    std::optional<QList<std::shared_ptr<ClashRule>>> rules;

    static JsonResult<std::shared_ptr<ClashRuleResponse>> decode(const QJsonValue& value);
    static JsonResult<std::shared_ptr<ClashRuleResponse>> fromJson(const QByteArray& body);
    // "rules" only when there is a list.
    QJsonObject toJson() const;
};

} // namespace fw
