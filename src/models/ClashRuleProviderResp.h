#pragma once

#include "models/ClashRuleProvider.h"
#include "models/JsonResult.h"

#include <memory>
#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace fw {

// The core's rule providers by name ("/providers/rules").
class ClashRuleProviderResp final
{
public:
    using ProviderMap = QMap<QString, std::shared_ptr<ClashRuleProvider>>;

    // Keyed by the names the core uses, which need not equal each provider's own name.
    ProviderMap allProviders;

    // "providers" is required and all or nothing.
    static JsonResult<std::shared_ptr<ClashRuleProviderResp>> decode(const QJsonValue& value);
    static JsonResult<std::shared_ptr<ClashRuleProviderResp>> fromJson(const QByteArray& body);
    QJsonObject toJson() const;
};

} // namespace fw
