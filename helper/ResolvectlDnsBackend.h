#pragma once

#include "helper/DnsBackend.h"
#include "helper/ToolRunner.h"

namespace fw {

// The system's DNS through systemd-resolved: each network link is a service (named by its interface),
// its servers are read and set with `resolvectl dns`, and the cache is flushed with
// `resolvectl flush-caches`. A link's hardware comes from /sys/class/net: a wireless link is "Wi-Fi", a
// physical Ethernet device "Ethernet".
class ResolvectlDnsBackend final : public DnsBackend
{
public:
    ResolvectlDnsBackend(QString resolvectlPath, ToolRunner tools,
                         QString sysClassNet = QStringLiteral("/sys/class/net"));

    QCoro::Task<std::optional<QList<Service>>> services() override;
    QCoro::Task<QStringList> serverAddresses(QString serviceId) override;
    QCoro::Task<bool> setServerAddresses(Service service, QStringList servers) override;
    QCoro::Task<> flushCache() override;

    // The hardware of interface `name` below `sysClassNet`.
    static QString hardwareOf(const QString& sysClassNet, const QString& name);
    // The servers in `resolvectl dns <link>` output ("Link 2 (eth0): 192.0.2.1 192.0.2.2").
    static QStringList parseServers(const QByteArray& output);

private:
    QString m_resolvectl;
    ToolRunner m_tools;
    QString m_sysClassNet;
};

} // namespace fw
