/*
 * Serves the DNS backend's calls from a JSON state file, with no copy of the state kept between
 * calls. Each operation loads the file anew, and the two that change something edit the loaded
 * object and write it back whole, so keys they don't touch are carried over.
 */
#include "helper/RecordingDnsBackend.h"

#include "helper/JsonStateFile.h"

#include <QJsonArray>

namespace fw {

namespace {
constexpr auto kServices = "services";
constexpr auto kServers = "servers";
constexpr auto kFlushCount = "flushCount";
} // namespace

RecordingDnsBackend::RecordingDnsBackend(QString filePath)
    : m_filePath(std::move(filePath))
{}

QJsonObject RecordingDnsBackend::load() const
{
    return JsonStateFile::read(m_filePath);
}

bool RecordingDnsBackend::save(const QJsonObject& state) const
{
    return JsonStateFile::write(m_filePath, state);
}

// The result is never nullopt: a missing "services" array reads as an empty list, and a missing
// field as an empty string.
QCoro::Task<std::optional<QList<DnsBackend::Service>>> RecordingDnsBackend::services()
{
    QList<Service> list;
    for (const QJsonValue& value : load().value(QLatin1String(kServices)).toArray()) {
        const QJsonObject service = value.toObject();
        list.append({service.value(QLatin1String("id")).toString(),
                     service.value(QLatin1String("name")).toString(),
                     service.value(QLatin1String("hardware")).toString()});
    }
    co_return list;
}

// An unknown ID and a service without servers both give an empty list, so a caller can't tell them
// apart.
QCoro::Task<QStringList> RecordingDnsBackend::serverAddresses(QString serviceId)
{
    for (const QJsonValue& value : load().value(QLatin1String(kServices)).toArray()) {
        const QJsonObject service = value.toObject();
        if (service.value(QLatin1String("id")).toString() != serviceId)
            continue;
        QStringList servers;
        for (const QJsonValue& server : service.value(QLatin1String(kServers)).toArray())
            servers.append(server.toString());
        co_return servers;
    }
    co_return QStringList();
}

QCoro::Task<bool> RecordingDnsBackend::setServerAddresses(Service service, QStringList servers)
{
    QJsonObject state = load();
    QJsonArray services = state.value(QLatin1String(kServices)).toArray();
    for (qsizetype i = 0; i < services.size(); ++i) {
        QJsonObject entry = services[i].toObject();
        if (entry.value(QLatin1String("id")).toString() != service.id)
            continue;
        // Qt's JSON values are copies: the changed entry must go back into the array, and the
        // array into the state, or the save would write the old servers.
        entry.insert(QLatin1String(kServers), QJsonArray::fromStringList(servers));
        services[i] = entry;
        state.insert(QLatin1String(kServices), services);
        co_return save(state);
    }
    // No service has this ID: nothing is written.
    co_return false;
}

QCoro::Task<> RecordingDnsBackend::flushCache()
{
    QJsonObject state = load();
    // A missing count reads as 0, so the first flush stores 1.
    state.insert(QLatin1String(kFlushCount), state.value(QLatin1String(kFlushCount)).toInt() + 1);
    save(state);
    co_return;
}

} // namespace fw
