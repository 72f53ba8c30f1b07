#pragma once

#include <optional>
#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>

namespace fw {

// The name (SSID) of the Wi-Fi network the machine has joined, and word when it changes. Linux needs no
// permission to read it. NmcliWifiSsidSource asks NetworkManager; FixedWifiSsidSource plays it in tests.
class WifiSsidSource : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WifiSsidSource)

public:
    using QObject::QObject;
    ~WifiSsidSource() override;

    // The joined network's name; none without Wi-Fi, when not joined, or when it cannot be told.
    virtual QCoro::Task<std::optional<QString>> currentSsid() = 0;
    // Starts following network changes (ssidDidChange); false with `error` set when it cannot. A second
    // call while following changes nothing.
    virtual bool startMonitoring(QString* error) = 0;

Q_SIGNALS:
    // The joined network may have changed on `interfaceName` (empty when not known).
    void ssidDidChange(const QString& interfaceName);
};

} // namespace fw
