/*
 * Starts the real helper daemon as a process of its own and has it start a fake core, whose
 * behaviour an environment variable selects. A test builds a CoreStart, which writes a
 * configuration and a matching start record, sends it as a request and judges the reply: a JSON
 * record for a core that came up, plain text for a failure. The other half of the checks looks at
 * processes and files, to see that cores end when they should and that crash logs land where they
 * may. Starts within one test share a configuration folder and file, so a later CoreStart
 * overwrites the earlier one's configuration.
 */
#include "core/MetaServer.h"
#include "helper/MetaTask.h"
#include "HelperDaemon.h"
#include "support/ProcessSignal.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperReply.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <sys/stat.h>
#include <unistd.h>

using namespace fw;
using namespace fw::test;
using Status = HelperClient::Status;

namespace {

// A configuration folder and start record for one core start on a free port of 127.0.0.1.
struct CoreStart
{
    QString confPath;
    QString confFile;
    // Holds the same controller address and secret as the configuration file, so that the helper
    // looks for the core where the core really listens.
    MetaServer record;

    // An empty controller means "pick a free port"; a given one is used as it is, which lets a
    // test ask for an address that cannot work.
    explicit CoreStart(const QString& secret = "s3cret", QString controller = {})
    {
        confPath = TestEnvironment::root() + "/conf";
        QDir().mkpath(confPath);
        if (controller.isEmpty()) {
            // Listening on port 0 makes the system choose a free port. The probe closes at the end
            // of this block, before the core is started, so the core can bind that port itself.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            controller = "127.0.0.1:" + QString::number(probe.serverPort());
        }
        record = MetaServer{controller, secret, ""};
        confFile = confPath + "/start.yaml";
        // The file is closed, and so written out, when the constructor returns; the core reads it
        // after that.
        QFile file(confFile);
        file.open(QIODevice::WriteOnly);
        file.write("external-controller: " + record.externalController.toUtf8() +
                   "\nsecret: " + secret.toUtf8() + "\n");
    }

    // The core can be swapped for another file while the configuration and record stay valid, so a
    // failure is then down to the core file.
    HelperRequest request(const QString& core = HelperDaemon::binary("fernwick-helper-fake-core")) const
    {
        return HelperRequest::startMeta(core, confPath, confFile, record.toJson());
    }
};

HelperDaemon::Options coreMode(const QString& mode, QMap<QString, QString> more = {})
{
    // The map is taken by value, so the caller's copy stays as it was. The mode is put in last and
    // wins over one already in the map.
    more.insert("FERNWICK_FAKE_CORE_MODE", mode);
    return HelperDaemon::Options{.environment = more};
}

QString writeScript(const QString& name, const QByteArray& text)
{
    const QString path = TestEnvironment::root() + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    // Closed before anyone runs it: the text has to be on file, and Linux refuses to execute a
    // file that is still open for writing.
    file.close();
    // Qt's permission flags take one hex digit each for owner, current user, group and others, so
    // 0x7755 is what chmod calls 0755.
    file.setPermissions(QFileDevice::Permissions(0x7755));
    return path;
}

// How long a crash and the helper's answer to it may take on a busy machine.
constexpr int kCrashWaitMs = 30000;

// Makes the helper's one core (in "crash-later" mode) crash now.
void crashTheCore(const HelperDaemon& daemon)
{
    // Exactly one child is required, so the signal cannot go to a wrong process.
    const QList<qint64> cores = daemon.children();
    ASSERT_EQ(cores.size(), 1);
    ASSERT_TRUE(signalProcess(cores.first(), SIGUSR1));
}

// A request sent without waiting; `order` gets `name` when its answer comes.
void sendNoted(const HelperDaemon& daemon, const HelperRequest& request, const QString& name,
               QStringList& order, HelperClient::Result* result = nullptr)
{
    // The answer comes after this function has returned, so "order" and "result" must outlive it.
    // Callers keep both as locals and wait until every answer is noted.
    HelperClient(daemon.socketPath()).send(request, nullptr, [name, &order, result](HelperClient::Result r) {
        order << name;
        if (result)
            *result = std::move(r);
    });
}

} // namespace

TEST(MetaTaskDaemon, StartRepliesWithTheRecordAndTheCoreLog)
{
    HelperDaemon daemon(coreMode("ready"));
    ASSERT_TRUE(daemon.start());
    const CoreStart start;
    const auto result = daemon.request(start.request());
    ASSERT_EQ(result.status, Status::replied) << result.errorText.toStdString();
    // This is how the tests tell success from failure: both arrive with status "replied", but just
    // a successful start carries text that parses as a record.
    const auto record = MetaServer::fromJson(result.reply.toString());
    ASSERT_TRUE(record) << result.reply.toString().toStdString();
    EXPECT_EQ(record->externalController, start.record.externalController);
    EXPECT_EQ(record->secret, "s3cret");
    const QStringList log = record->log.split('\n');
    ASSERT_GE(log.size(), 3) << record->log.toStdString();
    EXPECT_EQ(log.first(), "[info] Start initial configuration in progress");
    // The log in the reply stops at the line that announces the controller, the point at which the
    // core counts as up.
    EXPECT_EQ(log.last(), "[info] RESTful API listening at: " + start.record.externalController);
    EXPECT_EQ(daemon.children().size(), 1);

    // Stop ends the core.
    EXPECT_EQ(daemon.request(HelperRequest::stopMeta()).status, Status::closed);
    EXPECT_TRUE(waitUntil([&daemon] { return daemon.children().isEmpty(); }));
}

TEST(MetaTaskDaemon, TheProbeTimerFindsACoreThatNeverSaysSo)
{
    HelperDaemon daemon(coreMode("quiet-ready"));
    ASSERT_TRUE(daemon.start());
    const CoreStart start("");
    const auto record = MetaServer::fromJson(daemon.request(start.request()).reply.toString());
    ASSERT_TRUE(record);
    // The missing line proves that the start was not recognised from the core's output, so it must
    // have been found by asking the controller.
    EXPECT_FALSE(record->log.contains("RESTful API listening at:"));
}

TEST(MetaTaskDaemon, ACoreThatEndsEarlyRepliesWithItsOutput)
{
    HelperDaemon daemon(coreMode("exit"));
    ASSERT_TRUE(daemon.start());
    const auto result = daemon.request(CoreStart().request());
    ASSERT_EQ(result.status, Status::replied);
    // A log entry and a plain line come back joined by one line feed, with none at the end.
    EXPECT_EQ(result.reply.toString(), "[error] Parse config error: fake failure\nplain line without fields");
    EXPECT_FALSE(MetaServer::fromJson(result.reply.toString()));
}

TEST(MetaTaskDaemon, ACoreThatEndsEarlyRepliesWithTheLastLinesOfBothOutputs)
{
    HelperDaemon daemon(coreMode("exit-noisy"));
    ASSERT_TRUE(daemon.start());
    const auto result = daemon.request(CoreStart().request());
    ASSERT_EQ(result.status, Status::replied);
    QStringList expected;
    for (int line = 30 - MetaTask::kMaxTailLines + 1; line <= 30; ++line)
        expected << "[info] line " + QString::number(line);
    // Standard error follows standard output and does not use up the lines allowed for it.
    expected << "fatal error: out of luck"
             << "goroutine 1 [running]";
    EXPECT_EQ(result.reply.toString().split('\n'), expected);
}

TEST(MetaTaskDaemon, AUsersCoreThatIsAScriptRuns)
{
    HelperDaemon daemon(coreMode("ready"));
    ASSERT_TRUE(daemon.start());
    const QByteArray core = QFile::encodeName(HelperDaemon::binary("fernwick-helper-fake-core"));
    // With exec the core takes over the shell's process, so the helper's child is the core itself
    // and not a shell in front of it. The single quotes keep a path with spaces in one piece, and
    // "$@" passes on the helper's arguments unchanged.
    const QString wrapper = writeScript("wrapper", "#!/bin/sh\nexec '" + core + "' \"$@\"\n");
    const CoreStart start;
    const auto record = MetaServer::fromJson(daemon.request(start.request(wrapper)).reply.toString());
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->log.endsWith("[info] RESTful API listening at: " + start.record.externalController))
        << record->log.toStdString();

    // One that gives up says why, on standard error as scripts do.
    const QString broken =
        writeScript("broken", "#!/bin/sh\necho 'wrapper: no core in /opt/core' >&2\nexit 3\n");
    // The reply is the script's own message and does not mention its exit code of 3.
    EXPECT_EQ(daemon.request(CoreStart().request(broken)).reply.toString(), "wrapper: no core in /opt/core");
}

TEST(MetaTaskDaemon, AFailedStartEndsItsCoreBeforeItReplies)
{
    // An empty controller lets CoreStart choose a free port. The reply is compared as a prefix,
    // because the listen error goes on with details of the address.
    struct Row
    {
        const char* mode;
        QString controller;
        QString reply;
    };
    // Four ways to fail after the core process has begun. In the first the core itself is well,
    // but port 0 is no address anyone can connect to, so the check of the controller fails.
    const Row rows[] = {
        {"ready", "127.0.0.1:0", MetaTask::kCheckFailed},
        {"bad-hello", "", MetaTask::kCheckFailed},
        {"listen-error", "", "[error] External controller listen error: listen tcp "},
        {"silent", "", MetaTask::kGaveUp},
    };
    const QString pidFile = TestEnvironment::root() + "/core.pid";
    for (const Row& row : rows) {
        // Without this, a core that never wrote its id would be judged by the id of the row
        // before.
        QFile::remove(pidFile);
        HelperDaemon daemon(coreMode(row.mode, {{"FERNWICK_FAKE_CORE_PID_FILE", pidFile}}));
        ASSERT_TRUE(daemon.start());
        const auto result = daemon.request(CoreStart("s3cret", row.controller).request());
        ASSERT_EQ(result.status, Status::replied) << row.mode;
        EXPECT_TRUE(result.reply.toString().startsWith(row.reply))
            << row.mode << ": " << result.reply.toString().toStdString();
        QFile file(pidFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << row.mode;
        // Text that is not a number becomes 0, which the next check refuses; a process id of 0
        // would not name the core.
        const qint64 pid = file.readAll().toLongLong();
        ASSERT_GT(pid, 0);
        // Already when the reply is there, not some time later.
        EXPECT_TRUE(HelperDaemon::processEnded(pid)) << row.mode;
        // The process is gone and also reaped, so the helper no longer holds it as a child.
        EXPECT_TRUE(daemon.children().isEmpty()) << row.mode;
    }
}

TEST(MetaTaskDaemon, KillingTheHelperEndsItsCore)
{
    HelperDaemon daemon(coreMode("ready"));
    ASSERT_TRUE(daemon.start());
    ASSERT_TRUE(MetaServer::fromJson(daemon.request(CoreStart().request()).reply.toString()));
    // The id has to be taken now, as a dead helper has no children left to list.
    const QList<qint64> children = daemon.children();
    ASSERT_EQ(children.size(), 1);
    // This sends SIGKILL, which the helper cannot catch. Nothing it would do on an orderly exit
    // can end the core here, so the core's end must not depend on such code.
    daemon.process().kill();
    ASSERT_TRUE(daemon.process().waitForFinished(10000));
    const qint64 core = children.first();
    EXPECT_TRUE(waitUntil([core] { return HelperDaemon::processEnded(core); }, 10000));
}

TEST(MetaTaskDaemon, ACoreFileThatBlocksOrIsHugeHoldsUpNoOtherCaller)
{
    HelperDaemon daemon(coreMode("ready"));
    ASSERT_TRUE(daemon.start());
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and here
    // nobody does.
    const QString fifo = TestEnvironment::root() + "/fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0755), 0);
    // resize() on an empty file leaves a hole, so even the huge file takes hardly any disk space
    // on file systems that support this.
    const auto sparse = [](const QString& name, qint64 size) {
        QFile file(TestEnvironment::root() + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return file.fileName();
    };
    // 4 GiB, sixteen times the bound of 256 MiB. The cast comes before the shift because the
    // result does not fit a 32-bit int.
    const QString huge = sparse("huge", qint64(4) << 30);
    // One byte below the bound, so it is accepted and has to be hashed in full.
    const QString large = sparse("large", HashedCoreFile::kMaxBytes - 1);

    struct Row
    {
        QString core;
        QString reply;
    };
    const Row rows[] = {
        {fifo, "Start proxy helper error, not a regular file."},
        {huge, "Start proxy helper error, larger than 256 MiB."},
    };
    for (const Row& row : rows) {
        QStringList order;
        HelperClient::Result started;
        sendNoted(daemon, CoreStart().request(row.core), "start", order, &started);
        sendNoted(daemon, HelperRequest::getVersion(), "version", order);
        // Both answers must come, in either order: these two files are refused without being read
        // through, so neither request has to win.
        ASSERT_TRUE(waitUntil([&order] { return order.size() == 2; })) << row.core.toStdString();
        EXPECT_EQ(started.reply.toString(), row.reply);
    }

    // A file just within the bound takes a while to hash; meanwhile the helper answers everyone else.
    QStringList order;
    HelperClient::Result started;
    sendNoted(daemon, CoreStart().request(large), "start", order, &started);
    sendNoted(daemon, HelperRequest::getVersion(), "version", order);
    // Longer than the default wait, since the start is answered after the hashing.
    ASSERT_TRUE(waitUntil([&order] { return order.size() == 2; }, 60000));
    // The version was asked for second and is answered first, which shows that the hashing does
    // not hold up the helper's other work.
    EXPECT_EQ(order, (QStringList{"version", "start"}));
    // No core: a file of zeros cannot run (or the hashing outlasted the scaled give-up).
    EXPECT_EQ(started.status, Status::replied);
    EXPECT_FALSE(MetaServer::fromJson(started.reply.toString())) << started.reply.toString().toStdString();
}

TEST(MetaTaskDaemon, ACoreThatNeverComesUpFailsAfterTheGiveUpAndIsStopped)
{
    HelperDaemon daemon(coreMode("silent"));
    ASSERT_TRUE(daemon.start());
    const auto result = daemon.request(CoreStart().request());
    ASSERT_EQ(result.status, Status::replied);
    // The whole text is compared, so none of the core's output may be mixed into the message.
    EXPECT_EQ(result.reply.toString(), MetaTask::kGaveUp);
    EXPECT_TRUE(waitUntil([&daemon] { return daemon.children().isEmpty(); }));
}

TEST(MetaTaskDaemon, FailureReplies)
{
    struct Row
    {
        const char* mode;
        // A function instead of a finished request, because the paths and the port exist only once
        // the row's CoreStart is built.
        std::function<HelperRequest(const CoreStart&)> request;
        QString reply;
    };
    const auto plain = [](const CoreStart& start) { return start.request(); };
    const Row rows[] = {
        {"listen-error", plain, "[error] External controller listen error: listen tcp "},
        {"bad-hello", plain, MetaTask::kCheckFailed},
        {"invalid-utf8", plain, MetaTask::kNoOutput},
        {"ready",
         [](const CoreStart& start) {
             // Valid JSON with the wrong type: the address is the number 1 where a string belongs.
             // The core file is a good one, so the refusal comes from decoding the record.
             return HelperRequest::startMeta(HelperDaemon::binary("fernwick-helper-fake-core"),
                                             start.confPath, start.confFile, "{\"externalController\":1}");
         },
         MetaTask::kDecodeFailed},
        {"ready", [](const CoreStart& start) { return start.request(start.confPath + "/no-core"); },
         "Start proxy helper error, No such file or directory."},
        {"ready", [](const CoreStart& start) { return start.request(start.confPath); },
         "Start proxy helper error, not a regular file."},
    };
    for (const Row& row : rows) {
        // A new daemon for each row, so no core or state of an earlier failure can influence the
        // next reply.
        HelperDaemon daemon(coreMode(row.mode));
        ASSERT_TRUE(daemon.start());
        const CoreStart start;
        const auto result = daemon.request(row.request(start));
        ASSERT_EQ(result.status, Status::replied) << row.mode;
        EXPECT_TRUE(result.reply.toString().startsWith(row.reply))
            << row.mode << ": " << result.reply.toString().toStdString();
    }
}

TEST(MetaTaskDaemon, StopAndRestartEndOnlyTheHelpersOwnCore)
{
    // A process of the same name that the helper did not start.
    QProcess stranger;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This process is not started by the helper, so it needs its mode set here. A silent core
    // keeps running without being asked for anything.
    environment.insert("FERNWICK_FAKE_CORE_MODE", "silent");
    stranger.setProcessEnvironment(environment);
    stranger.start(HelperDaemon::binary("fernwick-helper-fake-core"), {});
    ASSERT_TRUE(stranger.waitForStarted());

    HelperDaemon daemon(coreMode("ready"));
    ASSERT_TRUE(daemon.start());
    const CoreStart first;
    ASSERT_TRUE(MetaServer::fromJson(daemon.request(first.request()).reply.toString()));
    const QList<qint64> before = daemon.children();
    ASSERT_EQ(before.size(), 1);

    // A second start replaces the first core.
    const CoreStart second;
    ASSERT_TRUE(MetaServer::fromJson(daemon.request(second.request()).reply.toString()));
    const QList<qint64> after = daemon.children();
    ASSERT_EQ(after.size(), 1);
    // One child with a new id means that the first core was ended and replaced, not kept or joined
    // by a second.
    EXPECT_NE(after.first(), before.first());

    daemon.request(HelperRequest::stopMeta());
    EXPECT_TRUE(waitUntil([&daemon] { return daemon.children().isEmpty(); }));
    // The stranger runs the same program file, so a helper that picked its victims by name would
    // have ended it as well.
    EXPECT_EQ(stranger.state(), QProcess::Running);
    stranger.kill();
    stranger.waitForFinished();
}

TEST(MetaTaskDaemon, ACoreThatDiesLaterLeavesACrashLog)
{
    HelperDaemon daemon(coreMode("crash-later"));
    ASSERT_TRUE(daemon.start());
    const CoreStart start;
    ASSERT_TRUE(MetaServer::fromJson(daemon.request(start.request()).reply.toString()));
    crashTheCore(daemon);
    // The file is there before its text: the log is complete once its last line is.
    const QDir logs(start.confPath + "/logs");
    // Gives an empty array until there is exactly one file, so the wait below also covers the time
    // before the log appears. A second log would keep it empty and fail the test.
    const auto crashLog = [&logs]() -> QByteArray {
        const QStringList names = logs.entryList(QDir::Files);
        if (names.size() != 1)
            return {};
        QFile file(logs.filePath(names.first()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(
        waitUntil([&] { return crashLog().endsWith("terminationReason: uncaughtSignal"); }, kCrashWaitMs))
        << crashLog().constData();
    const QString name = logs.entryList(QDir::Files).first();
    EXPECT_TRUE(name.startsWith("proxy_helper_crash_") && name.endsWith(".log")) << name.toStdString();
    // The core's last output comes first, then how it ended. Status 6 is the number of SIGABRT,
    // and the reason says that this is a signal and not an exit code.
    EXPECT_EQ(crashLog(), "panic: fake crash\nterminationStatus: 6\nterminationReason: uncaughtSignal");
}

TEST(MetaTaskDaemon, TheCrashLogNeverFollowsALink)
{
    HelperDaemon daemon(coreMode("crash-later"));
    ASSERT_TRUE(daemon.start());
    const CoreStart start;
    const QString elsewhere = TestEnvironment::root() + "/elsewhere";
    QDir().mkpath(elsewhere);
    // The link stands in the log folder's place before the core starts, so the helper meets it
    // when it wants to write the crash log.
    ASSERT_TRUE(QFile::link(elsewhere, start.confPath + "/logs"));
    ASSERT_TRUE(MetaServer::fromJson(daemon.request(start.request()).reply.toString()));
    crashTheCore(daemon);
    // An empty folder proves something only after the crash has been handled, so the test first
    // waits for the core to be gone and then for the request below.
    ASSERT_TRUE(waitUntil([&daemon] { return daemon.children().isEmpty(); }, kCrashWaitMs));
    // The helper has seen the end of its core once a request queued behind it is answered.
    daemon.request(HelperRequest::getVersion());
    EXPECT_TRUE(QDir(elsewhere).entryList(QDir::Files).isEmpty());
}

TEST(MetaTaskDaemon, AnotherCoreRunsWithTheCallersRightsOnly)
{
    // Changing to another user's id takes root's rights, both for the helper and for the
    // connection made as "nobody".
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to serve another user";
    // Everything "nobody" must reach: the socket's parent folder, the configuration.
    const QString socketPath = HelperDaemon::socketPathOpenToOtherUsers();
    HelperDaemon::Options options = coreMode("ready");
    options.socketPath = socketPath;
    // 65534 is the customary id of "nobody" on Linux. The helper then serves that user, and the
    // first request below shows that root is still answered.
    options.extraArguments = {"--serve-uid", "65534"};
    HelperDaemon daemon(options);
    ASSERT_TRUE(daemon.start());
    const CoreStart start;
    // Others may enter the folder and read the file, 0755 and 0644 in chmod's terms, but not
    // change either.
    QFile::setPermissions(start.confPath, QFileDevice::Permissions(0x7755));
    QFile::setPermissions(start.confFile, QFileDevice::Permissions(0x6644));

    // Root asks: a core that is not the bundled one runs as root, the caller.
    const auto asRoot = MetaServer::fromJson(daemon.request(start.request()).reply.toString());
    ASSERT_TRUE(asRoot);
    EXPECT_TRUE(asRoot->log.contains("[info] running as uid 0")) << asRoot->log.toStdString();

    // "nobody" asks over its own connection: the same core runs as nobody. Its copy lies where nobody
    // reaches it, wherever the build lies (a private checkout, say).
    const CoreStart second;
    const QString reachableCore = second.confPath + "/fake-core";
    ASSERT_TRUE(QFile::copy(HelperDaemon::binary("fernwick-helper-fake-core"), reachableCore));
    ASSERT_TRUE(QFile::setPermissions(reachableCore, QFileDevice::Permissions(0x7755)));
    // The request goes out as encoded bytes over a connection opened under the other id, since the
    // usual client would connect as root.
    const QByteArray reply = daemon.exchangeRawAs(65534, second.request(reachableCore).encode());
    // The last byte of the raw answer is cut off before decoding, as it is not part of the reply
    // itself.
    const auto asNobody = MetaServer::fromJson(HelperReply::decode(reply.chopped(1))->value.toString());
    ASSERT_TRUE(asNobody) << reply.constData();
    EXPECT_TRUE(asNobody->log.contains("[info] running as uid 65534")) << asNobody->log.toStdString();
}
