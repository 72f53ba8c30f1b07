#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

namespace fw {

// The kernel's IPv4 routing table as /proc/net/route shows it. The primary interface is the one that
// carries the default route: the interface a new connection to the Internet leaves through.
class RouteTable final
{
public:
    RouteTable() = delete;

    static constexpr auto kProcRoutePath = "/proc/net/route";

    // The interface of the usable IPv4 default route with the lowest metric (the first one on a tie);
    // none when the table has no default route that is up.
    static std::optional<QString> primaryInterface(const QByteArray& table);
    // The same for the table read from kProcRoutePath (or the path set for testing); none when it
    // cannot be read.
    static std::optional<QString> readPrimaryInterface();

    // Reads the table from `path` instead; an empty path restores kProcRoutePath.
    static void setPathForTesting(const QString& path);
};

} // namespace fw
