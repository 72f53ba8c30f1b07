#pragma once

#include <chrono>
#include <qcoro/qcorotask.h>
#include <QJsonObject>
#include <QString>

namespace fw {

// The system proxy as the application last read it, a map from network-service identifier to proxy
// dictionary (ProxyDictionary): the desktop's own store where the session has one (DesktopProxySource,
// kept current by ProxyStateWatcher), else the privileged helper's getCurrentProxySetting answer. The
// probes of NetworkChangeNotifier read it. Reads and writes are thread-safe.
class HelperProxyState final
{
public:
    HelperProxyState() = delete;

    // The answer read last; empty before the first.
    static QJsonObject current();
    // Keeps `state`; true when it differs from the one kept before.
    static bool update(const QJsonObject& state);

    // Asks the helper at `socketPath` once, waiting at most `timeout` (scaled), and keeps its answer.
    // When the answer differs from the one kept before, "kSystemNetworkStatusDidChange" is posted on the
    // calling thread. False when the helper did not answer with a state. Runs on any thread that has an
    // event loop.
    static QCoro::Task<bool> refresh(QString socketPath, std::chrono::milliseconds timeout);

    // The file in which the helper records each proxy state it applies; it changes exactly when the
    // answer of getCurrentProxySetting may have. Found where the socket is: $FERNWICK_HELPER_STATE_DIR
    // when set (a helper run with --state-dir), else for a helper the user runs ($FERNWICK_HELPER_SOCKET
    // set) the folder such a helper uses by default, else the installed helper's state folder.
    static QString stateFilePath();
    static constexpr auto kStateFolderEnv = "FERNWICK_HELPER_STATE_DIR";

    static void resetForTesting();
};

} // namespace fw
