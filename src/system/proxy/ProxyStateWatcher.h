#pragma once

#include "platform/InotifyWatcher.h"

#include <chrono>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QString>

namespace fw {

class DesktopProxySource;

// Keeps HelperProxyState current: the Linux form of watching the global proxy state.
//
// Where the session has a desktop store of proxy settings (DesktopProxySource: GNOME's GSettings, KDE's
// kioslaverc), that store is the answer: it is read at start, on refreshNow() and whenever it tells of a
// change, whoever made it (the helper, another program, the user). The helper is not asked then.
//
// Elsewhere the helper's record is the answer. The helper records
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

    // Makes the desktop store on the watcher's thread at start(), so its change signals arrive there;
    // a factory that gives none (or no factory) leaves the helper's record as the answer.
    using DesktopFactory = std::function<std::unique_ptr<DesktopProxySource>()>;

    ProxyStateWatcher(QString socketPath, QString stateFilePath, DesktopFactory desktop = {},
                      QObject* parent = nullptr);
    ~ProxyStateWatcher() override;

    // Watches the state file and asks once, on the object's thread.
    void start();
    // Asks now, or right after the request on its way.
    void refreshNow();
    // The network changed: asks when the state file is not watched (a watched file tells every change
    // of the helper's answer by itself).
    void networkChanged();

    bool isWatching() const { return m_stateWatcher != nullptr; }
    bool followsDesktop() const { return m_desktop != nullptr; }

Q_SIGNALS:
    // After each request or read of the desktop store; `answered` is false when no state came.
    void refreshed(bool answered);

private:
    bool watch();
    void readDesktop();
    void tellUnwatched();
    void stateFileChanged(const InotifyWatcher::Batch& batch);
    void ask();
    void finished(bool answered);
    static QCoro::Task<> askHelper(QPointer<ProxyStateWatcher> watcher, QString socketPath);

    QString m_socketPath;
    QString m_stateFilePath;
    DesktopFactory m_desktopFactory;
    std::unique_ptr<DesktopProxySource> m_desktop;
    std::unique_ptr<InotifyWatcher> m_stateWatcher;
    bool m_inFlight = false;
    bool m_askAgain = false;
    bool m_toldUnwatched = false;
};

} // namespace fw
