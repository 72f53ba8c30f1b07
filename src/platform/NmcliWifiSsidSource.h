#pragma once

#include "platform/WifiSsidSource.h"

#include <chrono>
#include <QByteArray>
#include <QPointer>

class QProcess;

namespace fw {

// The Wi-Fi network name from NetworkManager's command-line client, run with argument lists:
//
//     nmcli -t -f ACTIVE,SSID device wifi list --rescan no     the joined network
//     nmcli monitor                                            one line per change, while it runs
//
// Without nmcli (or NetworkManager) there is no network name and no monitoring.
class NmcliWifiSsidSource final : public WifiSsidSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NmcliWifiSsidSource)

public:
    // A query that takes longer is given up: no network name.
    static constexpr std::chrono::milliseconds kQueryTimeout = std::chrono::seconds(5);

    // `program` is the client: "nmcli" found on PATH, or a path.
    explicit NmcliWifiSsidSource(QString program = QStringLiteral("nmcli"), QObject* parent = nullptr);
    ~NmcliWifiSsidSource() override;

    QCoro::Task<std::optional<QString>> currentSsid() override;
    bool startMonitoring(QString* error) override;

    // The active network's name in the terse output of the query: the first line whose ACTIVE field is
    // "yes", its name with nmcli's escapes ("\:" and "\\") undone. None when no line is active or the
    // active network has no name.
    static std::optional<QString> activeSsid(const QByteArray& terseOutput);
    // The interface a monitor line speaks of ("wlan0: connected" -> "wlan0"), else empty.
    static QString interfaceOf(const QByteArray& monitorLine);

private:
    QString resolvedProgram() const;
    void readMonitor();

    QString m_program;
    QPointer<QProcess> m_monitor;
};

} // namespace fw
