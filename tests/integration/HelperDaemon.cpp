/*
 * Runs the helper daemon as a child process in a closed-off environment and gives tests several
 * ways to talk to it and look at it. The constructor fills a folder with tool links, and start()
 * makes that folder the daemon's whole PATH and waits until the socket is announced. After that,
 * request() goes through the regular client, while the raw exchanges write bytes straight to the
 * socket, one of them from a forked child with another user's identity. Effects are read from
 * outside the daemon: from its log, from the file of recorded tool calls and from /proc.
 */
#include "HelperDaemon.h"

#include "base/Paths.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperInstallLayout.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace fw::test {

namespace {

// How long a raw exchange waits for the daemon to take or answer its bytes.
constexpr int kRawExchangeTimeoutMs = 10000;

sockaddr_un socketAddress(const QString& socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    // Zeroed first and filled up to one byte short of its size, so the path in it always ends in a
    // zero byte.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(),
                std::min(size_t(path.size()), sizeof(address.sun_path) - 1));
    return address;
}

} // namespace

HelperDaemon::HelperDaemon()
    : HelperDaemon(Options())
{}

HelperDaemon::HelperDaemon(Options options)
    : m_options(std::move(options))
{
    if (m_options.socketPath.isEmpty())
        m_options.socketPath = TestEnvironment::runtimeDir() + QStringLiteral("/helper/helper.sock");
    m_toolFolder = TestEnvironment::root() + QStringLiteral("/tools");
    QDir().mkpath(m_toolFolder);
    // QFile::link does not replace an existing link, so a name in both lists keeps the fake tool.
    // A test that wants the real gsettings has to take it out of `tools`, which holds it by
    // default.
    for (const QString& tool : m_options.tools)
        QFile::link(binary(QStringLiteral("fernwick-helper-fake-tool")),
                    m_toolFolder + QLatin1Char('/') + tool);
    for (const QString& tool : m_options.realTools) {
        // Searched on the test process's own PATH, as the narrowed one is set only for the daemon.
        // A program the machine lacks gets no link.
        const QString program = QStandardPaths::findExecutable(tool);
        if (!program.isEmpty())
            QFile::link(program, m_toolFolder + QLatin1Char('/') + tool);
    }
}

HelperDaemon::~HelperDaemon()
{
    if (m_process.state() != QProcess::NotRunning) {
        // A polite request first, so the daemon can shut down by itself; it is killed only after
        // five seconds. The last wait collects a killed process.
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString HelperDaemon::binary(const QString& name)
{
    return QStringLiteral(FERNWICK_BIN_DIR "/") + name;
}

QString HelperDaemon::unpackBundledCore(const QString& to)
{
    const auto archive = Paths::coreArchiveResourcePath();
    EXPECT_TRUE(archive) << "no core archive in the bundle";
    if (!archive)
        return {};
    gzFile in = gzopen(QFile::encodeName(*archive).constData(), "rb");
    QFile out(to);
    EXPECT_TRUE(in && out.open(QIODevice::WriteOnly));
    char buffer[65536];
    int n;
    // gzread gives 0 at the end of the data and a negative number on an error, and both end the
    // loop.
    while ((n = gzread(in, buffer, sizeof(buffer))) > 0)
        out.write(buffer, n);
    gzclose(in);
    out.close();
    // Qt keeps one hex digit each for owner, current user, group and others, so 0x7755 is mode
    // 0755 with the owner's 7 given twice.
    out.setPermissions(QFileDevice::Permissions(0x7755));
    return to;
}

QString HelperDaemon::stateFolder() const
{
    return HelperInstallLayout::userStateFolderPath();
}

QString HelperDaemon::toolLogPath() const
{
    return TestEnvironment::root() + QStringLiteral("/tool-calls.jsonl");
}

bool HelperDaemon::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), m_toolFolder);
    environment.insert(QStringLiteral("FERNWICK_FAKE_TOOL_LOG"), toolLogPath());
    environment.remove(QStringLiteral("KDE_SESSION_VERSION"));
    // Applied last, so a test can override the settings above, even bring back
    // KDE_SESSION_VERSION.
    for (auto it = m_options.environment.begin(); it != m_options.environment.end(); ++it)
        environment.insert(it.key(), it.value());
    m_process.setProcessEnvironment(environment);
    // Either way standard output stays readable here, which the wait for the listening line needs.
    // Forwarded errors go to the test's own standard error, and log() then stays empty.
    m_process.setProcessChannelMode(m_options.captureLog ? QProcess::SeparateChannels
                                                         : QProcess::ForwardedErrorChannel);
    if (m_options.maxDescriptors > 0) {
        // Runs in the child between fork and exec, so the limit binds the daemon and not the test
        // process. With the hard limit lowered too, an unprivileged daemon cannot raise it again.
        m_process.setChildProcessModifier([limit = rlim_t(m_options.maxDescriptors)] {
            const struct rlimit descriptors = {limit, limit};
            ::setrlimit(RLIMIT_NOFILE, &descriptors);
        });
    }
    m_process.start(binary(QStringLiteral("com.fernwick.desktop.proxyconfighelper")),
                    QStringList{QStringLiteral("--socket"), m_options.socketPath,
                                QStringLiteral("--time-scale"), QString::number(m_options.timeScale)} +
                        m_options.extraArguments);
    // Each poll takes at most one line and drops it if it is another message, so a listening line
    // that comes third is found on the third poll that has a line to read.
    return waitUntil([this] {
        return m_process.state() == QProcess::Running && m_process.canReadLine() &&
               m_process.readLine().contains("listening on");
    });
}

QByteArray HelperDaemon::log()
{
    // Reading empties QProcess's buffer, so the text is collected in m_log and each call returns
    // the log from its beginning.
    m_log += m_process.readAllStandardError();
    return m_log;
}

HelperClient::Result HelperDaemon::request(const HelperRequest& request) const
{
    std::optional<HelperClient::Result> result;
    // The callback hands the answer over through `result`; without one in 60 seconds the test
    // fails and a default Result is returned.
    HelperClient(m_options.socketPath).send(request, nullptr, [&result](HelperClient::Result r) {
        result = std::move(r);
    });
    EXPECT_TRUE(waitUntil([&result] { return result.has_value(); }, 60000));
    return result.value_or(HelperClient::Result{});
}

QByteArray HelperDaemon::exchangeRaw(const QByteArray& bytes) const
{
    // Plain system calls, not QLocalSocket: the daemon answers a request that is too long and closes while
    // the rest is still being written, and QLocalSocket throws the unread answer away when that write fails.
    const sockaddr_un address = socketAddress(m_options.socketPath);
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return "<no socket>";
    // 10000 ms become 10 s, for each single send or recv and not for the whole exchange. A call
    // that runs out of time fails and ends its loop, so the bytes received until then are still
    // returned.
    const timeval limit{kRawExchangeTimeoutMs / 1000, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(s);
        // A marker and not an empty array, which would mean that the daemon closed without
        // answering.
        return "<no connection>";
    }
    // Written until the daemon stops reading: one that closed early leaves EPIPE here, not a signal.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::send(s, bytes.constData() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    // What the daemon wrote stays readable after it closed, even where its close reset the connection.
    QByteArray answer;
    char buffer[4096];
    while (true) {
        const ssize_t got = ::recv(s, buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        answer.append(buffer, got);
    }
    ::close(s);
    return answer;
}

QList<qint64> HelperDaemon::children() const
{
    const qint64 pid = m_process.processId();
    // The kernel lists here the children of the daemon's main thread, separated by blanks: "412
    // 431 " gives 412 and 431, and the empty rest is skipped.
    QFile file(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    QList<qint64> children;
    if (pid > 0 && file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& child : file.readAll().split(' ')) {
            if (!child.trimmed().isEmpty())
                children.append(child.trimmed().toLongLong());
        }
    }
    return children;
}

QMap<QByteArray, QByteArray> HelperDaemon::processStatus(qint64 pid)
{
    QMap<QByteArray, QByteArray> fields;
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return fields;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Only the first colon separates, so a value may hold more of them; the empty last line
        // has none and is skipped.
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

bool HelperDaemon::processEnded(qint64 pid)
{
    const auto status = processStatus(pid);
    // A dead process that its parent has not yet collected still has its /proc entry, with a state
    // such as "Z (zombie)".
    return status.isEmpty() || status.value("State").startsWith('Z');
}

QString HelperDaemon::socketPathOpenToOtherUsers()
{
    // Other users get the right to pass through the root folder but not to list it. The last
    // folder, "helper", is not created here.
    QFile::setPermissions(TestEnvironment::root(),
                          QFile::permissions(TestEnvironment::root()) | QFileDevice::ExeOther);
    const QString open = TestEnvironment::root() + QStringLiteral("/open");
    QDir().mkpath(open);
    QFile::setPermissions(open, QFileDevice::Permissions(0x7755));
    return open + QStringLiteral("/helper/helper.sock");
}

QByteArray HelperDaemon::exchangeRawAs(uid_t uid, const QByteArray& bytes, std::optional<gid_t> gid,
                                       const std::vector<gid_t>& groups) const
{
    // The group and the address are worked out before the fork, because the child must not
    // allocate memory: another thread may have held the allocator's lock at that moment.
    const gid_t callerGid = gid.value_or(gid_t(uid));
    const sockaddr_un address = socketAddress(m_options.socketPath);
    int answer[2];
    if (::pipe(answer) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        // Only system calls from here on: the test process has threads.
        ::close(answer[0]);
        // A helper that refuses the caller may close before the request is written.
        ::signal(SIGPIPE, SIG_IGN);
        // The user comes last, since giving up root also gives up the right to change groups. Exit
        // code 2 makes the check at the end fail.
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(callerGid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // A refused connection reads as an empty answer.
        if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
            ::_exit(0);
        [[maybe_unused]] auto n = ::write(s, bytes.constData(), size_t(bytes.size()));
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(s, buffer, sizeof(buffer))) > 0)
            n = ::write(answer[1], buffer, size_t(got));
        ::_exit(0);
    }
    ::close(answer[1]);
    // The parent's own write end is closed by now; otherwise the loop below would never see the
    // end of the data once the child exits.
    QByteArray reply;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(answer[0], buffer, sizeof(buffer))) > 0)
        reply.append(buffer, got);
    ::close(answer[0]);
    // Waited for only after the pipe is read empty, as a child blocked on a full pipe would never
    // exit.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return reply;
}

QList<QJsonObject> HelperDaemon::toolCalls() const
{
    QList<QJsonObject> calls;
    QFile file(toolLogPath());
    // No log file means that no tool was called since the start or the last clearToolCalls(), so
    // the list is empty.
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            calls.append(QJsonDocument::fromJson(line).object());
    }
    return calls;
}

void HelperDaemon::clearToolCalls() const
{
    QFile::remove(toolLogPath());
}

} // namespace fw::test
