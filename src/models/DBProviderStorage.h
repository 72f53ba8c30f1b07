#pragma once

#include "models/DBProxyProvider.h"
#include "models/DBRuleProvider.h"

#include <memory>
#include <QList>

namespace fw {

// The dashboard's proxy and rule providers.
struct DBProviderStorage
{
    QList<std::shared_ptr<DBProxyProvider>> proxyProviders;
    QList<std::shared_ptr<DBRuleProvider>> ruleProviders;
};

} // namespace fw
