/*
 * Makes real file changes in a test folder and checks which events a stream hands to its callback.
 * Most tests hold the latency so high that the timer plays no part: they change files, call
 * flushSync and take the single delivery from the recorder. The others wait for a delivery to
 * arrive by itself, to check the latency, noDefer, flushAsync and the end of a stream.
 */
#include "config/EventStream.h"

#include "base/Clock.h"
#include "config/Witness.h"
#include "ConfigTestSupport.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <sys/stat.h>

using namespace fw;
using namespace fw::test;

namespace {

// Deliveries of a stream, in order.
struct Recorder
{
    QList<QList<FileEvent>> deliveries;

    // The callback keeps a pointer to this recorder, so the recorder has to outlive the stream.
    // Tests declare it first, which makes it the later one to be destroyed.
    EventStream::ChangeHandler handler()
    {
        return [this](const QList<FileEvent>& events) { deliveries.append(events); };
    }
    // Removes what it returns, so the next step starts from an empty list. EXPECT_EQ does not stop
    // the test, hence the empty result when no delivery came.
    QList<FileEvent> takeOne()
    {
        EXPECT_EQ(deliveries.size(), 1);
        return deliveries.isEmpty() ? QList<FileEvent>{} : deliveries.takeFirst();
    }
};

QString folder()
{
    const QString path = TestEnvironment::root() + "/watched";
    QDir().mkpath(path);
    return path;
}

const auto kFileEvents = EventStreamCreateFlags::fileEvents;
// Long enough that no delivery leaves by the timer while a test looks: flushSync delivers.
constexpr double kHeldLatency = 1000.0;

} // namespace

TEST(EventStream, FileEventsNameTheEntryWithItemFlags)
{
    const QString dir = folder();
    const QString path = dir + "/a.yaml";
    Recorder recorder;
    // The file does not exist yet. The stream still starts, because its folder does.
    EventStream stream({path}, StreamType::hostBased, kFileEvents, 0, recorder.handler(), kHeldLatency);
    ASSERT_TRUE(stream.hasStream());

    // The rows depend on their order: each acts on what the one before left at the path, from a
    // new file to a read-only one, a replaced one, none, a folder and a link.
    const struct
    {
        const char* name;
        std::function<void()> act;
        FileEventFlags expected;
    } cases[] = {
        {"created later", [&] { writeFile(path, "one"); },
         FileEventFlags{FileEventFlags::itemCreated, FileEventFlags::itemModified,
                        FileEventFlags::itemIsFile}},
        {"attributes", [&] { QFile::setPermissions(path, QFileDevice::ReadOwner); },
         FileEventFlags{FileEventFlags::itemInodeMetaMod, FileEventFlags::itemIsFile}},
        {"renamed over",
         [&] {
             // The temporary name is not watched, so writing it adds no event and the row sees
             // just the rename onto the path.
             writeFile(dir + "/a.yaml.tmp", "two");
             ASSERT_EQ(::rename(QFile::encodeName(dir + "/a.yaml.tmp"), QFile::encodeName(path)), 0);
         },
         FileEventFlags{FileEventFlags::itemRenamed, FileEventFlags::itemIsFile}},
        {"removed", [&] { QFile::remove(path); },
         FileEventFlags{FileEventFlags::itemRemoved, FileEventFlags::itemIsFile}},
        {"folder made", [&] { QDir().mkdir(path); },
         FileEventFlags{FileEventFlags::itemCreated, FileEventFlags::itemIsDir}},
        {"symbolic link",
         [&] {
             // The folder left by the previous row goes and the link comes within one flush, so a
             // single event carries both removed and created, and both kinds of item.
             QDir().rmdir(path);
             QFile::link(dir + "/elsewhere", path);
         },
         FileEventFlags{FileEventFlags::itemRemoved, FileEventFlags::itemCreated, FileEventFlags::itemIsDir,
                        FileEventFlags::itemIsSymlink}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        stream.flushSync();
        const QList<FileEvent> events = recorder.takeOne();
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events.first().path, path);
        EXPECT_EQ(events.first().flags.description(), c.expected.description());
    }

    // Other entries of the folder are not reported.
    writeFile(dir + "/b.yaml", "other");
    stream.flushSync();
    EXPECT_TRUE(recorder.deliveries.isEmpty());
}

TEST(EventStream, AFolderPathReportsItsEntriesAndItself)
{
    const QString dir = folder();
    Recorder recorder;
    EventStream stream({dir}, StreamType::hostBased, kFileEvents, 0, recorder.handler(), kHeldLatency);
    writeFile(dir + "/inside.yaml", "x");
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    stream.flushSync();
    const QList<FileEvent> events = recorder.takeOne();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].path, dir + "/inside.yaml");
    // Uses contains because writing the content can add further flags to the creation. The folder
    // had one change, so its flags are compared in full below.
    EXPECT_TRUE(events[0].flags.contains(FileEventFlags::itemCreated));
    EXPECT_EQ(events[1].path, dir);
    EXPECT_EQ(events[1].flags, (FileEventFlags{FileEventFlags::itemInodeMetaMod, FileEventFlags::itemIsDir}));
}

TEST(EventStream, WithoutFileEventsTheFolderIsNamed)
{
    const QString dir = folder();
    Recorder recorder;
    EventStream stream({dir + "/a.yaml"}, StreamType::hostBased, {}, 0, recorder.handler(), kHeldLatency);
    writeFile(dir + "/a.yaml", "one");
    writeFile(dir + "/a.yaml", "two");
    stream.flushSync();
    const QList<FileEvent> events = recorder.takeOne();
    ASSERT_EQ(events.size(), 1);
    // Both writes merge into one event that names the folder instead of the file and carries no
    // item flags.
    EXPECT_EQ(events.first().path, dir);
    EXPECT_EQ(events.first().flags.description(), "None");
}

TEST(EventStream, AMovedParentIsReportedOnlyWithWatchRoot)
{
    for (const bool watchRoot : {true, false}) {
        SCOPED_TRACE(watchRoot);
        // Each round has its own folder, so the moved directory of the first cannot block the
        // rename in the second.
        const QString dir = folder() + (watchRoot ? "/with" : "/without");
        ASSERT_TRUE(QDir().mkpath(dir + "/sub"));
        const QString path = dir + "/sub/a.yaml";
        Recorder recorder;
        const EventStreamCreateFlags flags =
            watchRoot ? (kFileEvents | EventStreamCreateFlags::watchRoot) : kFileEvents;
        EventStream stream({path}, StreamType::hostBased, flags, 0, recorder.handler(), kHeldLatency);
        // The watched file never exists here, so the move of its parent is the one thing that
        // could be reported.
        ASSERT_TRUE(QDir().rename(dir + "/sub", dir + "/moved"));
        stream.flushSync();
        if (watchRoot) {
            const QList<FileEvent> events = recorder.takeOne();
            ASSERT_EQ(events.size(), 1);
            EXPECT_EQ(events.first().path, path);
            EXPECT_EQ(events.first().flags, FileEventFlags::rootChanged);
        } else {
            EXPECT_TRUE(recorder.deliveries.isEmpty());
        }
    }
}

TEST(EventStream, AMissingFolderGivesNoStream)
{
    Recorder recorder;
    EventStream stream({folder() + "/missing/a.yaml"}, StreamType::hostBased, kFileEvents, 0,
                       recorder.handler(), kHeldLatency);
    // A missing file can be watched but a missing folder cannot. Without a stream, flushSync
    // returns with nothing delivered and flushAsync gives 0.
    EXPECT_FALSE(stream.hasStream());
    stream.flushSync();
    EXPECT_EQ(stream.flushAsync(), 0u);
    EXPECT_TRUE(recorder.deliveries.isEmpty());
}

TEST(EventStream, EventsWithinTheLatencyFormOneDelivery)
{
    // The real latency: the three changes below happen well within it.
    const QString path = folder() + "/a.yaml";
    // Written before the stream starts, so the merged flags below must not include itemCreated.
    writeFile(path, "start");
    Recorder recorder;
    EventStream stream({path}, StreamType::hostBased, kFileEvents, 0, recorder.handler(), 0.3);
    writeFile(path, "one");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    writeFile(path, "two");
    ASSERT_TRUE(waitUntil([&] { return !recorder.deliveries.isEmpty(); }));
    // Brings out anything still held back, so that takeOne would fail if the three changes had
    // been split over two deliveries.
    stream.flushSync();
    const QList<FileEvent> events = recorder.takeOne();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().flags,
              (FileEventFlags{FileEventFlags::itemModified, FileEventFlags::itemInodeMetaMod,
                              FileEventFlags::itemIsFile}));
}

TEST(EventStream, NoDeferDeliversTheFirstEventAtOnce)
{
    const QString path = folder() + "/a.yaml";
    Recorder recorder;
    EventStream stream({path}, StreamType::hostBased, kFileEvents | EventStreamCreateFlags::noDefer, 0,
                       recorder.handler(), kHeldLatency);
    writeFile(path, "one");
    // The latency is 1000 seconds, so a delivery seen here comes from noDefer and not from the
    // timer.
    ASSERT_TRUE(waitUntil([&] { return recorder.deliveries.size() == 1; }));
    // The next one waits for the latency (or a flush).
    writeFile(path, "two");
    ASSERT_TRUE(drainMainQueue());
    EXPECT_EQ(recorder.deliveries.size(), 1);
    stream.flushSync();
    EXPECT_EQ(recorder.deliveries.size(), 2);
}

TEST(EventStream, FlushAsyncDeliversSoonAndNamesTheLatestEvent)
{
    const QString path = folder() + "/a.yaml";
    Recorder recorder;
    EventStream stream({path}, StreamType::hostBased, kFileEvents, 0, recorder.handler(), kHeldLatency);
    writeFile(path, "one");
    // The watcher has not necessarily read the event yet: the identifier counts what it has seen.
    const quint64 first = stream.flushAsync();
    // No timer can be behind this delivery either; it is flushAsync that brings it, after the call
    // has returned.
    ASSERT_TRUE(waitUntil([&] { return recorder.deliveries.size() == 1; }));
    writeFile(path, "two");
    stream.flushSync();
    // The flushSync above makes sure the second write has been seen, so the identifier must have
    // grown.
    EXPECT_GT(stream.flushAsync(), first);
}

TEST(EventStream, NothingIsDeliveredAfterTheStreamEnds)
{
    Clock::setScaleForTesting(0.01);
    const QString path = folder() + "/a.yaml";
    // Shared with the callback by value, so the counter stays valid even for a call that comes
    // after the witnesses are gone.
    auto calls = std::make_shared<int>(0);
    {
        Witness witness({path}, kFileEvents, 0.3, [calls](const QList<FileEvent>&) { ++*calls; });
        Witness copy = witness;
        writeFile(path, "one");
        // The copy keeps the stream alive.
        ASSERT_TRUE(waitUntil([&] { return *calls == 1; }));
        // Not waited for: the scope ends at once and both witnesses go. A late delivery of this
        // write would raise the count to 2.
        writeFile(path, "two");
    }
    // The watcher thread has ended; whatever it queued before is dropped, not delivered.
    QCoreApplication::processEvents();
    ASSERT_TRUE(drainMainQueue());
    EXPECT_EQ(*calls, 1);
}

TEST(EventStream, DiskBasedPathsAreRelativeToTheDevice)
{
    const QString path = folder() + "/a.yaml";
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &info), 0);
    QString root = QStorageInfo(folder()).rootPath();
    // A root of / already ends in a slash, while a mount point such as /tmp does not. With the
    // slash added, /tmp/x/a.yaml becomes x/a.yaml, without a leading slash.
    if (!root.endsWith('/'))
        root += '/';
    ASSERT_TRUE(path.startsWith(root));
    const QString relative = path.mid(root.size());

    Recorder recorder;
    EventStream stream({relative}, StreamType::diskBased, kFileEvents, quint64(info.st_dev),
                       recorder.handler(), kHeldLatency);
    ASSERT_TRUE(stream.hasStream());
    writeFile(path, "one");
    stream.flushSync();
    const QList<FileEvent> events = recorder.takeOne();
    ASSERT_EQ(events.size(), 1);
    // Events use the same device-relative form the stream was given, not the absolute path that
    // was written.
    EXPECT_EQ(events.first().path, relative);

    // An unknown device gives no stream.
    EventStream none({relative}, StreamType::diskBased, kFileEvents, quint64(-2), recorder.handler(),
                     kHeldLatency);
    EXPECT_FALSE(none.hasStream());
}
