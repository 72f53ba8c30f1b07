#pragma once

#include "platform/WifiSsidSource.h"

namespace fw {

// The test double of the Wi-Fi source: answers with the name it is given, counts the queries, and
// announces changes when told to.
class FixedWifiSsidSource final : public WifiSsidSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FixedWifiSsidSource)

public:
    explicit FixedWifiSsidSource(std::optional<QString> ssid = std::nullopt, QObject* parent = nullptr);

    std::optional<QString> ssid;
    // Whether startMonitoring succeeds.
    bool monitoringAvailable = true;
    int queries = 0;
    int monitoringStarts = 0;

    QCoro::Task<std::optional<QString>> currentSsid() override;
    bool startMonitoring(QString* error) override;

    // Announces a change on `interfaceName`.
    void simulateChange(const QString& interfaceName = QStringLiteral("wlan0"));
};

} // namespace fw
