#pragma once

#include "platform/InotifyWatcher.h"

#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QString>

namespace fw {

// Keeps HelperProxyState current: the Linux form of watching the global proxy state. The helper records
// every proxy state it applies in its state file (HelperProxyState::stateFilePath()), so the watcher
// follows that file through inotify and asks the helper again (getCurrentProxySetting: the helper stays
// the one source of the answer) when the file changes, once at start, and when refreshNow() is called.
// While nothing changes nothing is asked, so neither the application nor the helper wakes up for it. A
// changed answer posts "kSystemNetworkStatusDidChange" on the watcher's thread.
//
// When the state folder cannot be watched (not there yet, not readable), the log says so once and the
// helper is asked on the other occasions only: at start, on refreshNow() (wake-ups) and on
// networkChanged(). Each of these also tries to watch the folder again, so a helper installed after the
// application started is followed from the next occasion on.
//
// One request is on its way at a time; an occasion during a request asks once more after it, since the
// request may have been answered before the change.
class ProxyStateWatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProxyStateWatcher)

public:
    // A helper that takes longer is asked again at the next occasion.
    static constexpr std::chrono::milliseconds kRequestTimeout = std::chrono::seconds(2);
    // Changes of the state file this soon after the first one are answered by one request; the first
    // is acted on at once.
    static constexpr std::chrono::milliseconds kStateFileLatency{100};

    ProxyStateWatcher(QString socketPath, QString stateFilePath, QObject* parent = nullptr);
    ~ProxyStateWatcher() override;

    // Watches the state file and asks once, on the object's thread.
    void start();
    // Asks now, or right after the request on its way.
    void refreshNow();
    // The network changed: asks when the state file is not watched (a watched file tells every change
    // of the helper's answer by itself).
    void networkChanged();

    bool isWatching() const { return m_stateWatcher != nullptr; }

Q_SIGNALS:
    // After each request; `answered` is false when the helper gave no state.
    void refreshed(bool answered);

private:
    bool watch();
    void tellUnwatched();
    void stateFileChanged(const InotifyWatcher::Batch& batch);
    void ask();
    void finished(bool answered);
    static QCoro::Task<> askHelper(QPointer<ProxyStateWatcher> watcher, QString socketPath);

    QString m_socketPath;
    QString m_stateFilePath;
    std::unique_ptr<InotifyWatcher> m_stateWatcher;
    bool m_inFlight = false;
    bool m_askAgain = false;
    bool m_toldUnwatched = false;
};

} // namespace fw
