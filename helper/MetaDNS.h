#pragma once

#include "helper/DnsBackend.h"

#include <optional>
#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>

namespace fw {

class SettingsStore;

// Points the DNS servers of the machine's Wi-Fi and Ethernet services at one chosen server while the
// core's TUN mode is on, remembers what they had, and puts that back. The remembered servers are kept in
// the helper's settings store too, so a restarted helper can still put them back.
class MetaDNS final
{
public:
    // Service ID -> DNS server addresses.
    using ServiceDNS = QMap<QString, QStringList>;

    static constexpr auto kSavedDNSKey = "ProxyConfigHelper.SavedSystemDNSs";
    static constexpr auto kDefaultCustomDNS = "8.8.8.8";

    MetaDNS(DnsBackend& backend, SettingsStore& settings);

    // `text` as a plain IPv4 or IPv6 address in its one canonical spelling ("2001:db8::1", never
    // "2001:DB8:0::1"); none for anything else, the shorthand forms of IPv4 ("127.1", "0x7f.1",
    // "017.0.0.1") and scoped IPv6 addresses included.
    static std::optional<QString> canonicalAddress(const QString& text);

    void setCustomDNS(const QString& address) { m_customDNS = address; }
    QString customDNS() const { return m_customDNS; }
    const ServiceDNS& savedDNS() const { return m_savedDNS; }

    // Gives every Wi-Fi and Ethernet service the custom server alone, first saving what they had; does
    // nothing when they already have exactly that.
    QCoro::Task<> hijackDNS();
    // Puts the saved servers back and forgets them.
    QCoro::Task<> revertDNS();
    QCoro::Task<> flushDnsCache();
    // The servers of the AirPort, Wi-Fi and Ethernet services.
    QCoro::Task<ServiceDNS> currentServiceDNS();
    // Writes `map` to the services of the current configuration that it names.
    QCoro::Task<> applyDNS(ServiceDNS map);
    QCoro::Task<QStringList> serviceDNS(QString serviceId);

private:
    void persistSaved();

    DnsBackend& m_backend;
    SettingsStore& m_settings;
    QString m_customDNS = QLatin1String(kDefaultCustomDNS);
    ServiceDNS m_savedDNS;
};

} // namespace fw
