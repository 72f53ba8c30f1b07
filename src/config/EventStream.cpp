/*
 * Turns batches of inotify events into flagged file events and hands them to one change handler.
 * The constructor resolves the paths, for a disk-based stream against the mount point of its
 * device, and starts the watcher. Its batches go through deliver, which translates, merges and
 * filters them; flushSync sends what is still pending down the same path. If the device is not
 * mounted or the watcher cannot watch, the object exists without a stream and both flushes do
 * nothing.
 */
#include "config/EventStream.h"

#include "base/Logger.h"
#include "platform/InotifyWatcher.h"

#include <chrono>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStorageInfo>
#include <sys/inotify.h>
#include <sys/stat.h>

namespace fw {

namespace {

// The mount point of the file system on device `device`, none when no mounted volume has it.
std::optional<QString> mountPointOf(quint64 device)
{
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // A volume whose stat fails is passed over, and when several mounts share the device the
        // first one listed is taken.
        struct stat info = {};
        if (::stat(QFile::encodeName(volume.rootPath()).constData(), &info) == 0 &&
            quint64(info.st_dev) == device)
            return volume.rootPath();
    }
    return std::nullopt;
}

// "/" and "a" give "/a", and "/mnt/data" and "a" give "/mnt/data/a". An empty relative part gives
// the root with a closing slash, which deliver uses as its prefix.
QString joined(const QString& root, const QString& relative)
{
    if (root.endsWith(QLatin1Char('/')))
        return root + relative;
    return root + QLatin1Char('/') + relative;
}

FileEventFlags itemFlags(const InotifyWatcher::Event& event)
{
    FileEventFlags flags;
    if (event.mask & IN_CREATE)
        flags.insert(FileEventFlags::itemCreated);
    if (event.mask & (IN_DELETE | IN_DELETE_SELF))
        flags.insert(FileEventFlags::itemRemoved);
    if (event.mask & IN_ATTRIB)
        flags.insert(FileEventFlags::itemInodeMetaMod);
    if (event.mask & (IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF))
        flags.insert(FileEventFlags::itemRenamed);
    if (event.mask & IN_MODIFY)
        flags.insert(FileEventFlags::itemModified);
    // Exactly one kind flag is set. The link test looks at the path as it is now, so an entry that
    // is already gone counts as a file.
    if (event.mask & IN_ISDIR)
        flags.insert(FileEventFlags::itemIsDir);
    else if (QFileInfo(event.path).isSymLink())
        flags.insert(FileEventFlags::itemIsSymlink);
    else
        flags.insert(FileEventFlags::itemIsFile);
    return flags;
}

} // namespace

EventStream::EventStream(const QStringList& paths, StreamType type, EventStreamCreateFlags flags,
                         quint64 deviceToWatch, ChangeHandler changeHandler, double latency)
    : m_paths(paths)
    , m_type(type)
    , m_flags(flags | EventStreamCreateFlags::useCFTypes)
    , m_changeHandler(std::move(changeHandler))
    , m_receiver(std::make_unique<QObject>())
{
    QStringList absolute = paths;
    if (m_type == StreamType::diskBased) {
        const auto root = mountPointOf(deviceToWatch);
        if (!root) {
            FW_LOG_INFO(QStringLiteral("no mounted volume has device ") + QString::number(deviceToWatch));
            // m_stream stays null, which hasStream reports as false.
            return;
        }
        m_deviceRoot = *root;
        for (QString& path : absolute)
            path = joined(m_deviceRoot, path);
    }
    // Seconds become whole milliseconds, so 0.3 gives 300 and a negative latency gives 0. Rounding
    // keeps a product just below 300 from being cut to 299.
    const auto latencyMs = std::chrono::milliseconds(qint64(std::llround(std::max(0.0, latency) * 1000.0)));
    // The callback captures this, so the object must stay at its address while the stream lives.
    auto stream = std::make_unique<InotifyWatcher>(
        absolute, latencyMs, m_flags.contains(EventStreamCreateFlags::noDefer), m_receiver.get(),
        [this](const InotifyWatcher::Batch& batch) { deliver(batch); });
    if (stream->isWatching())
        m_stream = std::move(stream);
}

EventStream::~EventStream() = default;

bool EventStream::hasStream() const
{
    return m_stream != nullptr;
}

void EventStream::flushSync()
{
    if (!m_stream)
        return;
    // The handler runs inside this call, on the calling thread.
    const InotifyWatcher::Batch pending = m_stream->takePending();
    if (!pending.isEmpty())
        deliver(pending);
}

quint64 EventStream::flushAsync()
{
    return m_stream ? m_stream->flushSoon() : 0;
}

void EventStream::deliver(const QList<InotifyWatcher::Event>& batch) const
{
    const bool fileEvents = m_flags.contains(EventStreamCreateFlags::fileEvents);
    QList<FileEvent> events;
    // Events of one path within a delivery are one event with the flags of all, as the system's streams
    // coalesce them; the order is that of each path's first event.
    auto add = [&events](const QString& path, FileEventFlags flags) {
        for (FileEvent& event : events) {
            if (event.path == path) {
                event.flags.insert(flags);
                return;
            }
        }
        events.append(FileEvent{path, flags});
    };
    for (const InotifyWatcher::Event& event : batch) {
        switch (event.origin) {
        case InotifyWatcher::Origin::overflow:
            // The kernel's queue ran over and events were lost, so the handler is told to scan
            // again instead of being given single changes.
            add(event.path, FileEventFlags::mustScanSubDirs | FileEventFlags::kernelDropped);
            break;
        case InotifyWatcher::Origin::parent:
            // An unmount is reported whatever the flags; other parent events need watchRoot.
            if (event.mask & IN_UNMOUNT)
                add(event.path, FileEventFlags::unmount);
            else if (m_flags.contains(EventStreamCreateFlags::watchRoot))
                add(event.path, FileEventFlags::rootChanged);
            break;
        case InotifyWatcher::Origin::entry:
        case InotifyWatcher::Origin::child:
            // Without fileEvents only the containing folder is named, with no flags: changes to
            // "/a/x" and "/a/y" merge into one event for "/a".
            if (fileEvents)
                add(event.path, itemFlags(event));
            else
                add(QFileInfo(event.path).absolutePath(), FileEventFlags());
            break;
        }
    }
    if (m_type == StreamType::diskBased) {
        // Paths go back to being relative to the volume: under "/mnt/data", "/mnt/data/a.txt"
        // becomes "a.txt". The closing slash keeps a sibling such as "/mnt/data2" from matching.
        const QString prefix = joined(m_deviceRoot, QString());
        for (FileEvent& event : events) {
            if (event.path.startsWith(prefix))
                event.path = event.path.mid(prefix.size());
        }
    }
    // Entries the stream does not report (a moved parent without watchRoot) leave nothing to deliver.
    if (m_changeHandler && !events.isEmpty())
        m_changeHandler(events);
}

} // namespace fw
