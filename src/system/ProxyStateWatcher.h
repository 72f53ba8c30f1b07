#pragma once

#include <chrono>
#include <QObject>
#include <QString>

class QTimer;

namespace fw {

// Keeps HelperProxyState current: the Linux form of watching the global proxy state. The helper has no
// way to announce a change of the settings it applies, so the watcher asks it again every
// kRefreshInterval (one short local request), and at once when refreshNow() is called; a changed answer
// posts "kSystemNetworkStatusDidChange" on the watcher's thread. One request is on its way at a time.
class ProxyStateWatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProxyStateWatcher)

public:
    static constexpr std::chrono::milliseconds kRefreshInterval = std::chrono::seconds(1);
    // A helper that takes longer is asked again at the next turn.
    static constexpr std::chrono::milliseconds kRequestTimeout = std::chrono::seconds(2);

    explicit ProxyStateWatcher(QString socketPath, QObject* parent = nullptr);
    ~ProxyStateWatcher() override;

    // Asks now and then every kRefreshInterval, on the object's thread.
    void start();
    // Asks now, unless a request is on its way.
    void refreshNow();

private:
    QString m_socketPath;
    QTimer* m_timer;
    bool m_inFlight = false;
};

} // namespace fw
