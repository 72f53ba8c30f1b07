#pragma once

#include "platform/InotifyWatcher.h"

#include <chrono>
#include <memory>
#include <QObject>
#include <QString>

namespace fw {

// Tells when a helper starts listening on the helper's socket: the socket file is made anew, or the
// folder that holds it comes back with it (the service manager makes the installed helper's runtime
// folder again at each start). Through inotify, so nothing is asked while nothing happens. Meant to live
// only while the application waits for its helper.
class HelperSocketWatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelperSocketWatcher)

public:
    static constexpr std::chrono::milliseconds kLatency{100};

    explicit HelperSocketWatcher(QString socketPath, QObject* parent = nullptr);
    ~HelperSocketWatcher() override;

    // Whether anything on the way to the socket is watched.
    bool isWatching() const { return m_watcher && m_watcher->isWatching(); }

Q_SIGNALS:
    // The socket file is there after a change on its way: a helper may listen there now.
    void socketAppeared();

private:
    void watch();
    void changed();

    QString m_socketPath;
    std::unique_ptr<InotifyWatcher> m_watcher;
};

} // namespace fw
