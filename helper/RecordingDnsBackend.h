#pragma once

#include "helper/DnsBackend.h"

#include <QJsonObject>

namespace fw {

// A DNS backend that keeps its network services in a JSON file instead of the system's configuration:
// {"services": [{"id", "name", "hardware", "servers": [...]}], "flushCount": n}. The helper uses it
// where it must not touch the machine's DNS (a helper run in user mode), and tests seed and read it.
class RecordingDnsBackend final : public DnsBackend
{
public:
    explicit RecordingDnsBackend(QString filePath);

    QCoro::Task<std::optional<QList<Service>>> services() override;
    QCoro::Task<QStringList> serverAddresses(QString serviceId) override;
    QCoro::Task<bool> setServerAddresses(Service service, QStringList servers) override;
    QCoro::Task<> flushCache() override;

    QString filePath() const { return m_filePath; }

private:
    QJsonObject load() const;
    bool save(const QJsonObject& state) const;

    QString m_filePath;
};

} // namespace fw
