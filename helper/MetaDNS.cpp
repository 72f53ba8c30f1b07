/*
 * Points the DNS servers of selected network services at one custom address and later puts the
 * earlier ones back. hijackDNS() reads the current servers, records them in memory and in the
 * settings, then applies the custom address; revertDNS() applies the record and erases it. The
 * constructor reloads the record, so a revert also works after a restart. Both operations suspend
 * while using the shared record, so they must not overlap; HelperService queues them one after
 * another.
 */
#include "helper/MetaDNS.h"

#include "base/SettingsStore.h"
#include "helper/HelperLog.h"

#include <arpa/inet.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fw {

namespace {

// An exact, case-sensitive match: services on other hardware are neither recorded nor changed.
bool isChangedHardware(const QString& hardware)
{
    return hardware == QLatin1String("AirPort") || hardware == QLatin1String("Wi-Fi") ||
           hardware == QLatin1String("Ethernet");
}

// Reads the form persistSaved() writes, an object of service ids with arrays of server texts. It
// is all or nothing: one entry of the wrong type gives an empty map, so revertDNS() has nothing to
// apply.
MetaDNS::ServiceDNS decodeSaved(const QByteArray& data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject())
        return {};
    MetaDNS::ServiceDNS map;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isArray())
            return {};
        QStringList servers;
        for (const QJsonValue& server : it.value().toArray()) {
            if (!server.isString())
                return {};
            servers.append(server.toString());
        }
        map.insert(it.key(), servers);
    }
    return map;
}

} // namespace

// Parsing and printing again gives one spelling per address: "0:0:0:0:0:0:0:1" becomes "::1".
// Empty text, host names and addresses with a port match neither family and give none.
std::optional<QString> MetaDNS::canonicalAddress(const QString& text)
{
    // inet_pton reads only the plain forms, unlike inet_aton and the parsers built on it.
    const QByteArray bytes = text.toLatin1();
    // inet_pton stops at the first NUL, so anything after it would go unnoticed.
    if (bytes.contains('\0'))
        return std::nullopt;
    // Sized for IPv6, the larger of the two, so either family fits.
    unsigned char address[sizeof(struct in6_addr)] = {};
    char canonical[INET6_ADDRSTRLEN] = {};
    for (const int family : {AF_INET, AF_INET6}) {
        if (::inet_pton(family, bytes.constData(), address) == 1 &&
            ::inet_ntop(family, address, canonical, sizeof(canonical)))
            return QString::fromLatin1(canonical);
    }
    return std::nullopt;
}

MetaDNS::MetaDNS(DnsBackend& backend, SettingsStore& settings)
    : m_backend(backend)
    , m_settings(settings)
{
    if (const auto saved = m_settings.dataValue(QLatin1String(kSavedDNSKey)))
        m_savedDNS = decodeSaved(*saved);
}

QCoro::Task<> MetaDNS::hijackDNS()
{
    const ServiceDNS current = co_await currentServiceDNS();
    // A service counts as set only if the custom address is its sole server; the custom one plus a
    // second does not. One service that differs is enough for all of them to be recorded and
    // rewritten.
    const bool alreadySet = std::all_of(current.begin(), current.end(), [this](const QStringList& servers) {
        return servers.size() == 1 && servers.first() == m_customDNS;
    });
    // An empty map is "already set" too: there is nothing to change.
    if (alreadySet)
        co_return;
    // The record is stored before the first change, so the earlier servers are already in the
    // settings if the helper ends while applying.
    m_savedDNS = current;
    persistSaved();
    ServiceDNS custom;
    for (auto it = current.begin(); it != current.end(); ++it)
        custom.insert(it.key(), {m_customDNS});
    co_await applyDNS(custom);
}

QCoro::Task<> MetaDNS::revertDNS()
{
    // Without a record there is nothing to put back, so a revert without a preceding hijack
    // changes nothing.
    if (m_savedDNS.isEmpty())
        co_return;
    const ServiceDNS saved = m_savedDNS;
    co_await applyDNS(saved);
    // The record is dropped only after applying, so a helper that ends midway still finds it at
    // its next start.
    m_savedDNS.clear();
    m_settings.remove(QLatin1String(kSavedDNSKey));
}

QCoro::Task<> MetaDNS::flushDnsCache()
{
    co_await m_backend.flushCache();
    qCInfo(lcHelper) << "flushDnsCache";
}

// An unavailable service list gives an empty map, which hijackDNS() treats as nothing to change.
QCoro::Task<MetaDNS::ServiceDNS> MetaDNS::currentServiceDNS()
{
    const auto services = co_await m_backend.services();
    ServiceDNS map;
    if (!services)
        co_return map;
    for (const DnsBackend::Service& service : *services) {
        if (isChangedHardware(service.hardware)) {
            const QStringList servers = co_await serviceDNS(service.id);
            map.insert(service.id, servers);
        }
    }
    co_return map;
}

// The map is taken by value because the coroutine still needs it after suspending.
QCoro::Task<> MetaDNS::applyDNS(ServiceDNS map)
{
    const auto services = co_await m_backend.services();
    if (!services) {
        qCWarning(lcHelper) << "Error: Failed to load network services.";
        co_return;
    }
    if (map.isEmpty())
        co_return;
    for (const DnsBackend::Service& service : *services) {
        // The service list is read afresh: services absent from the map are left alone, and map
        // entries whose service is gone are passed over.
        const auto it = map.constFind(service.id);
        if (it == map.constEnd())
            continue;
        const QString name = service.name.isEmpty() ? service.id : service.name;
        const QStringList servers = *it;
        // A failure is logged and the loop goes on, so one service does not hold up the rest.
        const bool written = co_await m_backend.setServerAddresses(service, servers);
        if (written)
            qCInfo(lcHelper).noquote() << QStringLiteral("Set DNS settings for ") + name;
        else
            qCWarning(lcHelper).noquote() << QStringLiteral("Error: Failed to set DNS settings for ") + name;
    }
}

QCoro::Task<QStringList> MetaDNS::serviceDNS(QString serviceId)
{
    const QStringList servers = co_await m_backend.serverAddresses(serviceId);
    co_return servers;
}

// Stores the whole map under one key, replacing the previous record; a service without servers is
// kept as an empty array.
void MetaDNS::persistSaved()
{
    QJsonObject object;
    for (auto it = m_savedDNS.begin(); it != m_savedDNS.end(); ++it)
        object.insert(it.key(), QJsonArray::fromStringList(it.value()));
    m_settings.set(QLatin1String(kSavedDNSKey), QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace fw
