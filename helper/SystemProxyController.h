#pragma once

#include "helper/DesktopProxyBackend.h"
#include "helper/ToolRunner.h"
#include "system/proxy/ProxyDictionary.h"

#include <memory>
#include <optional>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace fw {

// Sets, clears and restores the desktop session's system proxy. Each change is written to every desktop
// store whose tool is installed (GNOME, KDE) and always to the helper's state file. Before its first
// change the controller saves what the desktop stores held (kSavedFileName, beside the state file, kept
// across restarts of the helper so a crash loses nothing), and a restore puts exactly those values back.
// What each store held right after the controller's last change is kept too (kAppliedFileName): when a
// store holds something else by the next enable or restore, another program (or the user) has set the
// proxy since, and what it set replaces the saved copy, so a later restore never puts an older proxy back
// over it.
// getCurrentProxySetting reports what the desktop holds now, read from its stores; the state file
// answers only where no store can be read. Results follow the protocol: none for success, else an
// error text. Callers run one change at a time.
class SystemProxyController final
{
public:
    static constexpr auto kSavedFileName = "proxy_saved.json";
    static constexpr auto kAppliedFileName = "proxy_applied.json";

    SystemProxyController(QString stateFilePath, ToolRunner tools);
    ~SystemProxyController();
    SystemProxyController(const SystemProxyController&) = delete;
    SystemProxyController& operator=(const SystemProxyController&) = delete;

    QCoro::Task<std::optional<QString>> enable(qint64 port, qint64 socksPort, std::optional<QString> pac,
                                               QStringList ignoreList);
    // Turns the proxy off; the saved settings are dropped.
    QCoro::Task<std::optional<QString>> disable();
    // A usable entry for the desktop service in `info` is applied (the caller's own record); else the
    // settings saved before the first change are put back as they were. Settings that point at the
    // application's own ports, or nothing saved at all, turn the proxy off instead.
    QCoro::Task<std::optional<QString>> restore(qint64 currentPort, qint64 socksPort, QJsonObject info);

    // What the desktop holds now, by service; what was applied last where no store can be read ({}
    // before the first change).
    QCoro::Task<QJsonObject> current() const;

    // The restore rule for one entry of the caller's record.
    static ProxyDictionary restoredSettings(const QJsonValue& saved, qint64 currentPort, qint64 socksPort);

private:
    QCoro::Task<std::optional<QString>> apply(ProxyDictionary settings);
    QCoro::Task<std::optional<QString>> putBack(QJsonObject saved);
    // Runs each store's commands; a failed run ends that store's list, whose later runs build on it.
    QCoro::Task<QStringList>
    run(std::vector<std::pair<std::unique_ptr<DesktopProxyBackend>, QList<QStringList>>> work);
    // What each readable store holds now, by store name.
    QCoro::Task<QJsonObject> readStores() const;
    QCoro::Task<> saveDesktopOnce();
    // Keeps what each store holds now as what the controller applied.
    QCoro::Task<> recordApplied();
    // A store that holds something else than the controller applied last was set by someone else since:
    // its settings now become the saved copy.
    QCoro::Task<> adoptChangesOfOthers();
    std::vector<std::unique_ptr<DesktopProxyBackend>> installedBackends() const;
    bool writeState(const ProxyDictionary& settings) const;
    void dropSaved() const;

    QString m_stateFilePath;
    QString m_savedFilePath;
    QString m_appliedFilePath;
    ToolRunner m_tools;
};

} // namespace fw
