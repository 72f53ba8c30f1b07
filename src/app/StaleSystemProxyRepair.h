#pragma once

#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QJsonObject>
#include <utility>

namespace fw {

// At launch, before the core starts: a system proxy left pointing at a port of this application's where
// no core listens (the application, its core or the machine died with the proxy on) sends every program
// into a dead port, the "no Internet" of a crash. It is put back: the settings saved before are
// restored, or the proxy is turned off, as "kDisableRestoreProxy" says.
class StaleSystemProxyRepair final
{
public:
    StaleSystemProxyRepair() = delete;

    // How long the launch waits for the helper's answers before it goes on without the repair.
    static constexpr std::chrono::milliseconds kHelperWait = std::chrono::seconds(2);

    // The (proxy, SOCKS) ports of the helper's last applied settings `applied`, when the desktop's
    // settings `current` (both by service) still point at them on this machine; else none.
    static std::optional<std::pair<qint64, qint64>> staleCandidate(const QJsonObject& current,
                                                                   const QJsonObject& applied);
    // Reads the system proxy, asks the helper which ports are in use and puts the proxy back when it
    // points at one of the application's ports that nobody listens on. Completes once the request is
    // queued (the system proxy manager keeps later requests behind it) or nothing was to be done.
    static QCoro::Task<> run();
};

} // namespace fw
