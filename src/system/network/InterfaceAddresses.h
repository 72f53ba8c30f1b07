#pragma once

#include <optional>
#include <QList>
#include <QString>

namespace fw {

// The addresses of the machine's network interfaces, as getifaddrs lists them.
class InterfaceAddresses final
{
public:
    InterfaceAddresses() = delete;

    struct Entry
    {
        QString interfaceName;
        // AF_INET or AF_INET6.
        int family = 0;
        // The address as numeric text.
        QString address;

        bool operator==(const Entry&) const = default;
    };

    // Every IPv4 and IPv6 address in list order.
    static QList<Entry> current();

    // The address of `interfaceName`: its first IPv4 address; without one, its last IPv6 address in
    // square brackets when `allowIPv6`, else none.
    static std::optional<QString> pick(const QList<Entry>& entries, const QString& interfaceName,
                                       bool allowIPv6);
};

} // namespace fw
