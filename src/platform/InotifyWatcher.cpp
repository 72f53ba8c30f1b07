/*
 * Watches paths through inotify on a thread of its own and hands changes to the receiver in
 * batches. The constructor registers the watches before starting the thread, then waits until the
 * thread's event loop objects exist. Events are read, numbered and gathered in `m_pending` on that
 * thread alone, so the list needs no lock; other threads reach it by posting calls to `m_context`.
 * Delivery is queued to the receiver's thread, either at once or when the latency timer fires.
 */
#include "platform/InotifyWatcher.h"

#include "base/Clock.h"
#include "base/Logger.h"

#include <cerrno>
#include <cstring>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <sys/inotify.h>
#include <unistd.h>

namespace fw {

namespace {

// IN_ONLYDIR makes registration fail for anything but a directory.
constexpr quint32 kEntryMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO |
                               IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr size_t kReadBufferBytes = 64 * 1024;

QString parentFolder(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

InotifyWatcher::InotifyWatcher(const QStringList& paths, std::chrono::milliseconds latency, bool noDefer,
                               QObject* receiver, Sink sink)
    : m_latency(latency)
    , m_noDefer(noDefer)
    , m_receiver(receiver)
    , m_sink(std::move(sink))
    , m_paths(paths)
{
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) {
        FW_LOG_ERROR(QStringLiteral("inotify unavailable: ") + QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    for (const QString& given : paths) {
        const QString path = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
        // Watching the parent by name also catches a file that does not exist yet or is replaced:
        // "/a/b.txt" becomes a watch on "/a" for "b.txt".
        bool added = addWatch(parentFolder(path), Watch{path, QFileInfo(path).fileName(), Role::byName});
        // A directory gets a second watch for its contents. The call stands left of `||` so that
        // it runs even when the parent's watch succeeded.
        if (QFileInfo(path).isDir())
            added = addWatch(path, Watch{path, QString(), Role::children}) || added;
        m_watching = m_watching || added;
    }
    // The thread stays unstarted here, so takePending() and flushSoon() find it not running and
    // post nothing.
    if (!m_watching)
        return;
    setObjectName(QStringLiteral("InotifyWatcher"));
    start();
    // Blocks until run() has set `m_context`, which takePending() and flushSoon() use without a
    // null test.
    m_ready.acquire();
}

InotifyWatcher::~InotifyWatcher()
{
    // Makes batches already queued to the receiver drop themselves. The descriptor is closed only
    // after the thread has ended, since that thread reads it.
    m_alive->store(false);
    if (isRunning()) {
        quit();
        wait();
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InotifyWatcher::addWatch(const QString& folder, const Watch& watch)
{
    const int wd = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), kEntryMask);
    if (wd < 0) {
        FW_LOG_INFO(QStringLiteral("cannot watch ") + folder + QStringLiteral(": ") +
                    QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // inotify returns the same descriptor for a folder watched twice, so several entries may share
    // one key. The mask is the same for each, so registering again changes nothing in the kernel.
    m_watches.emplace(wd, watch);
    return true;
}

void InotifyWatcher::run()
{
    // Created on this thread, so calls posted to it run here and not on the thread that owns the
    // watcher.
    QObject context;
    QSocketNotifier notifier(m_fd, QSocketNotifier::Read);
    QTimer timer;
    timer.setSingleShot(true);
    QElapsedTimer sinceDelivery;
    connect(&notifier, &QSocketNotifier::activated, &context, [this] {
        readEvents();
        scheduleDelivery();
    });
    connect(&timer, &QTimer::timeout, &context, [this] { deliver(); });
    m_context = &context;
    m_timer = &timer;
    m_sinceDelivery = &sinceDelivery;
    m_ready.release();
    exec();
    m_context = nullptr;
    m_timer = nullptr;
    m_sinceDelivery = nullptr;
}

void InotifyWatcher::readEvents()
{
    alignas(inotify_event) char buffer[kReadBufferBytes];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        // The descriptor does not block: once the queue is empty, read returns an error and the
        // loop ends.
        if (length <= 0)
            return;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // Records vary in length: after a 16-byte header with `len` 16, the next one starts 32
            // bytes on. Advancing here keeps the `continue` branches below from looping on the
            // same record.
            offset += ssize_t(sizeof(inotify_event) + event->len);
            // The kernel dropped events and names no watch, so every given path is reported as
            // possibly changed.
            if (event->mask & IN_Q_OVERFLOW) {
                for (const QString& path : std::as_const(m_paths))
                    append(path, event->mask, Origin::overflow);
                continue;
            }
            if (event->mask & IN_IGNORED)
                continue;
            const QString name = event->len ? QFile::decodeName(event->name) : QString();
            const auto [first, last] = m_watches.equal_range(event->wd);
            for (auto it = first; it != last; ++it) {
                const Watch& watch = it->second;
                if (watch.role == Role::children) {
                    // The folder's own changes arrive through its parent's watch.
                    if (!name.isEmpty())
                        append(watch.path + QLatin1Char('/') + name, event->mask, Origin::child);
                } else if (!name.isEmpty()) {
                    if (name == watch.name)
                        append(watch.path, event->mask, Origin::entry);
                } else if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                    // The parent folder itself was deleted, moved or unmounted, which affects the
                    // watched path although no entry name is given.
                    append(watch.path, event->mask, Origin::parent);
                }
            }
        }
    }
}

void InotifyWatcher::append(const QString& path, quint32 mask, Origin origin)
{
    m_pending.append(Event{path, mask, origin, ++m_lastId});
}

void InotifyWatcher::scheduleDelivery()
{
    // A running timer is not restarted, so steady changes cannot postpone delivery; later events
    // join the waiting batch.
    if (m_pending.isEmpty() || m_timer->isActive())
        return;
    const int latencyMs = Clock::scaledMs(m_latency);
    // With a latency of 500 ms, a change 600 ms after the last delivery goes out at once. One
    // after 200 ms waits the full 500, not the remaining 300.
    if (m_noDefer && (!m_delivered || m_sinceDelivery->elapsed() >= latencyMs)) {
        deliver();
        return;
    }
    m_timer->start(latencyMs);
}

void InotifyWatcher::deliver()
{
    m_timer->stop();
    if (m_pending.isEmpty())
        return;
    Batch batch = std::exchange(m_pending, {});
    m_delivered = true;
    m_sinceDelivery->restart();
    QMetaObject::invokeMethod(
        m_receiver,
        [alive = m_alive, sink = m_sink, batch = std::move(batch)] {
            if (alive->load())
                sink(batch);
        },
        Qt::QueuedConnection);
}

// Takes events the kernel still holds as well as those gathered; they are returned here and do not
// reach the sink. Must not be called on the watcher's own thread, where the blocking call would
// wait for itself.
InotifyWatcher::Batch InotifyWatcher::takePending()
{
    if (!isRunning())
        return {};
    Batch taken;
    QMetaObject::invokeMethod(
        m_context,
        [this, &taken] {
            readEvents();
            m_timer->stop();
            taken = std::exchange(m_pending, {});
        },
        Qt::BlockingQueuedConnection);
    return taken;
}

// Returns without waiting for the flush; the number is the highest event id given out at that
// moment.
quint64 InotifyWatcher::flushSoon()
{
    if (isRunning()) {
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                readEvents();
                deliver();
            },
            Qt::QueuedConnection);
    }
    return m_lastId.load();
}

} // namespace fw
