#pragma once

#include "helper/DesktopProxyBackend.h"
#include "helper/ToolRunner.h"
#include "system/ProxyDictionary.h"

#include <memory>
#include <optional>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace fw {

// Sets, clears and restores the desktop session's system proxy. Each change is written to every desktop
// store whose tool is installed (GNOME, KDE) and always to the helper's state file, which is what
// getCurrentProxySetting reports. Results follow the protocol: none for success, else an error text.
// Callers run one change at a time.
class SystemProxyController final
{
public:
    SystemProxyController(QString stateFilePath, ToolRunner tools);
    ~SystemProxyController();
    SystemProxyController(const SystemProxyController&) = delete;
    SystemProxyController& operator=(const SystemProxyController&) = delete;

    QCoro::Task<std::optional<QString>> enable(qint64 port, qint64 socksPort, std::optional<QString> pac,
                                               QStringList ignoreList);
    QCoro::Task<std::optional<QString>> disable();
    // For the one desktop service: its saved entry in `info`, unless that is no usable dictionary or
    // points at the application's own ports, in which case the proxy is turned off.
    QCoro::Task<std::optional<QString>> restore(qint64 currentPort, qint64 socksPort, QJsonObject info);

    // What was applied last, by service ({} before the first change).
    QJsonObject current() const;

    // The restore rule for one saved entry.
    static ProxyDictionary restoredSettings(const QJsonValue& saved, qint64 currentPort, qint64 socksPort);

private:
    QCoro::Task<std::optional<QString>> apply(ProxyDictionary settings);
    std::vector<std::unique_ptr<DesktopProxyBackend>> installedBackends() const;
    bool writeState(const ProxyDictionary& settings) const;

    QString m_stateFilePath;
    ToolRunner m_tools;
};

} // namespace fw
