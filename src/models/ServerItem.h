#pragma once

#include <QString>

namespace fw {

// One node row of the state store.
struct ServerItem
{
    QString name;
    // The proxy protocol's text.
    QString type;
    // The last measured delay; 0 while not measured. The only field changed in place.
    qint64 delay = 0;

    bool operator==(const ServerItem&) const = default;
};

} // namespace fw
