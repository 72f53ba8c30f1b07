#pragma once

#include "models/ClashProxyType.h"
#include "models/DBProxy.h"

#include <memory>
#include <optional>
#include <QList>
#include <QString>

namespace fw {

// A dashboard entry of one proxy group; groups are the same group when their ids are equal.
class DBProxyGroup final
{
public:
    explicit DBProxyGroup(QString id)
        : m_id(std::move(id))
    {}

    const QString& id() const { return m_id; }

    QString name;
    ClashProxyType type = ClashProxyType::unknown;
    // The selected member's name.
    std::optional<QString> now;
    QList<std::shared_ptr<DBProxy>> proxies;
    std::shared_ptr<DBProxy> currentProxy;
    bool hidden = false;

    bool operator==(const DBProxyGroup& other) const { return m_id == other.m_id; }

private:
    QString m_id;
};

} // namespace fw
