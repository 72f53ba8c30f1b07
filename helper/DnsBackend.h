#pragma once

#include <optional>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace fw {

// Where MetaDNS reads and writes the DNS servers of the machine's network services.
class DnsBackend
{
public:
    struct Service
    {
        QString id;
        QString name;
        // "Wi-Fi", "Ethernet" or what else the link is; only Wi-Fi and Ethernet are ever changed.
        QString hardware;

        bool operator==(const Service&) const = default;
    };

    virtual ~DnsBackend() = default;

    // Every network service; none when the network configuration cannot be read.
    virtual QCoro::Task<std::optional<QList<Service>>> services() = 0;
    // The DNS servers one service uses now.
    virtual QCoro::Task<QStringList> serverAddresses(QString serviceId) = 0;
    // Sets one service's DNS servers (an empty list clears them); false when that failed.
    virtual QCoro::Task<bool> setServerAddresses(Service service, QStringList servers) = 0;
    virtual QCoro::Task<> flushCache() = 0;
};

} // namespace fw
