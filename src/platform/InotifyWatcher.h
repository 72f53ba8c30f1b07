#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <QList>
#include <QObject>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>
#include <unordered_map>

class QElapsedTimer;
class QTimer;

namespace fw {

// Watches file-system entries by path through inotify, on a thread of its own.
//
// Each path is watched through its parent folder and picked out by name, so an entry that does not
// exist yet, or that an editor replaces by renaming another file over it, is still seen (a watch on the
// file itself would follow the old inode away). A path that is a folder when watching starts also
// reports the entries directly inside it. Events are gathered for `latency` (scaled through Clock) after
// the first one and handed over as one batch.
class InotifyWatcher final : public QThread
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InotifyWatcher)

public:
    // Where an event happened, relative to a watched path.
    enum class Origin
    {
        // The watched entry itself (created, written, renamed, removed, attributes).
        entry,
        // An entry directly inside a watched folder.
        child,
        // The folder holding a watched entry was moved, removed or unmounted.
        parent,
        // The kernel's queue overflowed: events were lost.
        overflow
    };

    struct Event
    {
        QString path;
        // The inotify mask (IN_MODIFY, IN_MOVED_TO, IN_ISDIR, ...).
        quint32 mask = 0;
        Origin origin = Origin::entry;
        // Counts up from 1 across the watcher's events.
        quint64 id = 0;
    };
    using Batch = QList<Event>;
    using Sink = std::function<void(const Batch&)>;

    // Watching starts before the constructor returns. Each batch is handed to `sink` in the event loop of
    // `receiver`'s thread, never after the watcher is destroyed; `receiver` must outlive the watcher.
    // With `noDefer`, the first event after a quiet spell of `latency` goes out at once.
    InotifyWatcher(const QStringList& paths, std::chrono::milliseconds latency, bool noDefer,
                   QObject* receiver, Sink sink);
    ~InotifyWatcher() override;

    // Whether inotify accepted at least one watch; without one no event ever arrives.
    bool isWatching() const { return m_watching; }

    // Reads every event the kernel has queued so far and returns it with the batch being gathered, which
    // then never reaches the sink. Waits for the watcher thread; never call it on that thread.
    Batch takePending();
    // Asks the watcher thread to hand the queued events to the sink now instead of after the latency;
    // returns the identifier of the latest event seen so far.
    quint64 flushSoon();

protected:
    void run() override;

private:
    enum class Role
    {
        byName,
        children
    };
    struct Watch
    {
        QString path;
        // For byName: the entry's name in the watched folder.
        QString name;
        Role role = Role::byName;
    };

    bool addWatch(const QString& folder, const Watch& watch);
    void readEvents();
    void append(const QString& path, quint32 mask, Origin origin);
    void scheduleDelivery();
    void deliver();

    const std::chrono::milliseconds m_latency;
    const bool m_noDefer;
    QObject* const m_receiver;
    const Sink m_sink;
    const std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);

    int m_fd = -1;
    bool m_watching = false;
    // Filled before the thread starts and only read afterwards.
    std::unordered_multimap<int, Watch> m_watches;
    QStringList m_paths;
    std::atomic<quint64> m_lastId{0};
    QSemaphore m_ready;

    // Owned by the watcher thread while it runs.
    QObject* m_context = nullptr;
    QTimer* m_timer = nullptr;
    QElapsedTimer* m_sinceDelivery = nullptr;
    bool m_delivered = false;
    Batch m_pending;
};

} // namespace fw
