#pragma once

#include "models/ClashProxyType.h"

#include <QString>

namespace fw {

// A dashboard row of one proxy.
class DBProxy final
{
public:
    explicit DBProxy(QString id)
        : m_id(std::move(id))
    {}

    const QString& id() const { return m_id; }

    QString name;
    ClashProxyType type = ClashProxyType::unknown;
    QString udpString;
    bool tfo = false;
    qint64 delay = 0;
    QString delayString;
    // 0xAARRGGBB; the model library links no GUI colour type.
    quint32 delayColor = 0;

private:
    QString m_id;
};

} // namespace fw
