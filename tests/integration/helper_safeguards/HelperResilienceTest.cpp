// What the helper does when its callers, its descriptors or its core misbehave: it keeps listening, and
// a core that hangs or outlives it does not stay behind.

#include "core/MetaServer.h"
#include "helper/HelperServer.h"
#include "HelperDaemon.h"
#include "support/ProcessSignal.h"
#include "support/TestEnvironment.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fw;
using namespace fw::test;

namespace {

// A start record on a free port and the folder it runs in.
HelperRequest startRequest(const QString& core)
{
    const QString folder = TestEnvironment::root() + "/conf";
    QDir().mkpath(folder);
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const MetaServer record{"127.0.0.1:" + QString::number(probe.serverPort()), "s3cret", ""};
    QFile file(folder + "/start.yaml");
    file.open(QIODevice::WriteOnly);
    file.write("external-controller: " + record.externalController.toUtf8() + "\nsecret: s3cret\n");
    return HelperRequest::startMeta(core, folder, file.fileName(), record.toJson());
}

// The children of process `pid`.
QList<qint64> childrenOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    QList<qint64> children;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& child : file.readAll().split(' ')) {
            if (!child.trimmed().isEmpty())
                children.append(child.trimmed().toLongLong());
        }
    }
    return children;
}

QByteArray commandLine(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Processes that each open `count` connections to the helper and hold them, sending nothing, until
// released.
class ConnectionHolders final
{
public:
    ConnectionHolders(const QString& socketPath, int processes, int count)
    {
        const QByteArray path = QFile::encodeName(socketPath);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        int release[2];
        EXPECT_EQ(::pipe(release), 0);
        m_release = release[1];
        for (int p = 0; p < processes; ++p) {
            int ready[2];
            EXPECT_EQ(::pipe(ready), 0);
            const pid_t child = ::fork();
            if (child == 0) {
                // Only system calls from here on: the test process has threads.
                ::close(ready[0]);
                ::close(release[1]);
                for (int i = 0; i < count; ++i) {
                    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                    ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
                }
                [[maybe_unused]] auto n = ::write(ready[1], "r", 1);
                char byte;
                n = ::read(release[0], &byte, 1);
                ::_exit(0);
            }
            ::close(ready[1]);
            char byte = 0;
            EXPECT_EQ(::read(ready[0], &byte, 1), 1);
            ::close(ready[0]);
            m_children.append(child);
        }
        ::close(release[0]);
    }

    ~ConnectionHolders() { release(); }

    void release()
    {
        if (m_release < 0)
            return;
        ::close(m_release);
        m_release = -1;
        for (const pid_t child : m_children)
            ::waitpid(child, nullptr, 0);
    }

private:
    int m_release = -1;
    QList<pid_t> m_children;
};

} // namespace

TEST(HelperResilience, AFullDescriptorTableDoesNotEndListening)
{
    // Idle connections are closed after the real two seconds, so that a busy machine still gets them all
    // open at once.
    HelperDaemon daemon(HelperDaemon::Options{.timeScale = 1.0, .captureLog = true, .maxDescriptors = 48});
    ASSERT_TRUE(daemon.start());
    {
        // More idle connections than the helper has descriptors, from more processes than one process's
        // share allows.
        ConnectionHolders holders(daemon.socketPath(), 6, HelperServer::kMaxConnectionsPerPeer);
        ASSERT_TRUE(waitUntil(
            [&] {
                return daemon.log().contains("no descriptor left") || !QFileInfo::exists(daemon.socketPath());
            },
            30000))
            << daemon.log().constData();
        EXPECT_TRUE(QFileInfo::exists(daemon.socketPath()));
        EXPECT_TRUE(daemon.log().contains("refused a connection: the helper has no descriptor left"))
            << daemon.log().constData();
        holders.release();
    }
    // With the idle callers gone, the helper answers as before.
    EXPECT_TRUE(waitUntil(
        [&] { return daemon.request(HelperRequest::getVersion()).status == HelperClient::Status::replied; },
        30000))
        << daemon.log().constData();
    EXPECT_EQ(daemon.process().state(), QProcess::Running);
}

TEST(HelperResilience, ACoreThatStopsAnsweringIsEndedWithItsGroup)
{
    HelperDaemon daemon(
        HelperDaemon::Options{.environment = {{"FERNWICK_FAKE_CORE_MODE", "ready"}}, .captureLog = true});
    ASSERT_TRUE(daemon.start());
    const auto started = daemon.request(startRequest(HelperDaemon::binary("fernwick-helper-fake-core")));
    ASSERT_TRUE(MetaServer::fromJson(started.reply.toString())) << started.reply.toString().toStdString();
    const QList<qint64> cores = daemon.children();
    ASSERT_EQ(cores.size(), 1);

    ASSERT_TRUE(signalProcess(cores.first(), SIGSTOP));
    // The helper logs before it ends the core, but its log reaches this process through a pipe that is
    // read only when asked: both are waited for.
    EXPECT_TRUE(waitUntil(
        [&] {
            return HelperDaemon::processEnded(cores.first()) &&
                   daemon.log().contains("the core has stopped answering");
        },
        60000))
        << daemon.log().constData();
    signalProcess(cores.first(), SIGKILL);
}

TEST(HelperResilience, ACoreScriptThatDoesNotExecLeavesNoCoreBehindAKilledHelper)
{
    // A user's core: a script that runs the core as its child and does not exec it.
    const QString script = TestEnvironment::root() + "/core-script";
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n\"" + QFile::encodeName(HelperDaemon::binary("fernwick-helper-fake-core")) +
                   "\" \"$@\"\necho the core ended\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFileDevice::Permissions(0x7755)));
    }
    HelperDaemon daemon(HelperDaemon::Options{.environment = {{"FERNWICK_FAKE_CORE_MODE", "ready"}}});
    ASSERT_TRUE(daemon.start());
    const auto started = daemon.request(startRequest(script));
    ASSERT_TRUE(MetaServer::fromJson(started.reply.toString())) << started.reply.toString().toStdString();
    const QList<qint64> scripts = daemon.children();
    ASSERT_EQ(scripts.size(), 1);
    qint64 core = 0;
    for (const qint64 child : childrenOf(scripts.first())) {
        if (commandLine(child).contains("fernwick-helper-fake-core"))
            core = child;
    }
    ASSERT_GT(core, 0);

    daemon.process().kill();
    ASSERT_TRUE(daemon.process().waitForFinished(10000));
    EXPECT_TRUE(waitUntil([core] { return HelperDaemon::processEnded(core); }, 30000));
    signalProcess(core, SIGKILL);
}
