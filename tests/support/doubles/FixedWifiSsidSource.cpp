/*
 * Answers SSID queries from a public field, so a test can change the next answer between two
 * calls.
 */
#include "support/doubles/FixedWifiSsidSource.h"

namespace fw {

FixedWifiSsidSource::FixedWifiSsidSource(std::optional<QString> ssid, QObject* parent)
    : WifiSsidSource(parent)
    , ssid(std::move(ssid))
{}

QCoro::Task<std::optional<QString>> FixedWifiSsidSource::currentSsid()
{
    ++queries;
    co_return ssid;
}

bool FixedWifiSsidSource::startMonitoring(QString* error)
{
    // Refused starts count too.
    ++monitoringStarts;
    // `error` is written on failure only, and has to point at a string then; a successful start
    // leaves it untouched.
    if (!monitoringAvailable)
        *error = QStringLiteral("Wi-Fi monitoring is not available");
    return monitoringAvailable;
}

void FixedWifiSsidSource::simulateChange(const QString& interfaceName)
{
    Q_EMIT ssidDidChange(interfaceName);
}

} // namespace fw
