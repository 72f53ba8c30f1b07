#pragma once

#include "config/EventStreamCreateFlags.h"
#include "config/FileEvent.h"
#include "platform/InotifyWatcher.h"

#include <functional>
#include <memory>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

namespace fw {

// Whether a stream watches paths of the whole host (absolute) or of one device (relative to the root of
// the file system on that device).
enum class StreamType
{
    hostBased,
    diskBased
};

// One file-system event stream over inotify (InotifyWatcher). The stream delivers in the event loop of
// the thread that created it: `changeHandler` receives all events of one delivery, in the order they
// happened. The events of `latency` seconds (scaled through Clock) after the first one form one
// delivery, so one save of a file (write, rename, attributes) is one delivery.
//
// Item flags come from inotify: created, removed, attributes ("Item Inode Meta Modification"; extended
// attributes are not told apart), renamed (either side of a rename), modified, the entry's kind, and
// "Must Scan Subdirectories" with "Kernel Dropped" when the kernel lost events. Without the fileEvents
// creation flag an event names the folder holding the changed entry and carries no item flags.
class EventStream final
{
public:
    using ChangeHandler = std::function<void(const QList<FileEvent>&)>;

    // Creates and starts the stream. `deviceToWatch` (a device number as in st_dev) is used only for
    // diskBased streams, whose paths are relative to that device's mount point.
    EventStream(const QStringList& paths, StreamType type, EventStreamCreateFlags flags,
                quint64 deviceToWatch, ChangeHandler changeHandler, double latency);
    // Stops the stream; no delivery reaches the handler afterwards.
    ~EventStream();
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;

    const QStringList& paths() const { return m_paths; }
    // Whether the platform stream exists; without it no event ever arrives.
    bool hasStream() const;

    // Delivers every pending event now and returns when the handler has run (on the calling thread,
    // which must be the creating thread; nothing is delivered when nothing is pending).
    void flushSync();
    // Asks for the pending events to be delivered soon and returns at once with the latest event's
    // identifier.
    quint64 flushAsync();

private:
    // Turns one batch of the watcher into the events of one delivery and hands them to the handler.
    void deliver(const QList<InotifyWatcher::Event>& batch) const;

    QStringList m_paths;
    StreamType m_type;
    EventStreamCreateFlags m_flags;
    // For diskBased streams: the mount point that reported paths are relative to.
    QString m_deviceRoot;
    ChangeHandler m_changeHandler;
    // Lives in the creating thread: deliveries are queued to it.
    std::unique_ptr<QObject> m_receiver;
    std::unique_ptr<InotifyWatcher> m_stream;
};

} // namespace fw
