#pragma once

#include "models/DBProxyGroup.h"

#include <memory>
#include <QList>

namespace fw {

// The dashboard's proxy groups.
struct DBProxyStorage
{
    QList<std::shared_ptr<DBProxyGroup>> groups;
};

} // namespace fw
