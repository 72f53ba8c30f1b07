#pragma once

#include <QString>

namespace fw {

// The geo databases that the core's rule matching needs in its working folder. The bundle carries each
// as a resource named after its file with the type "gz".
enum class GeoDatabaseKind
{
    country = 0,
    geosite = 1,
    geoip = 2
};

// "country.mmdb", "geosite.dat", "geoip.dat".
QString fileName(GeoDatabaseKind kind);

} // namespace fw
