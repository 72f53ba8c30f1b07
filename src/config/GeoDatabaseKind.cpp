/*
 * Gives the file name of each geo database kind.
 */
#include "config/GeoDatabaseKind.h"

namespace fw {

QString fileName(GeoDatabaseKind kind)
{
    switch (kind) {
    case GeoDatabaseKind::country:
        return QStringLiteral("country.mmdb");
    case GeoDatabaseKind::geosite:
        return QStringLiteral("geosite.dat");
    case GeoDatabaseKind::geoip:
        return QStringLiteral("geoip.dat");
    }
    // Reached only by a value outside the enumerators, which gets a null string.
    return {};
}

} // namespace fw
