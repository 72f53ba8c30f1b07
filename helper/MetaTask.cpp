#include "helper/MetaTask.h"

#include "base/Clock.h"
#include "base/StrictUtf8.h"
#include "core/CoreLogLineFormatter.h"
#include "helper/CrashLogWriter.h"
#include "helper/FileSystemIdentity.h"
#include "helper/HelperLog.h"
#include "helper/RestApiProbe.h"

#include <csignal>
#include <linux/capability.h>
#include <QFile>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <unistd.h>

extern char** environ;

namespace fw {

namespace {

// The complete lines in `pending` (all of it when `toEnd`), without empty ones; a trailing partial line
// stays in `pending` for the next read.
QList<QByteArray> takeLines(QByteArray& pending, bool toEnd)
{
    const qsizetype end = toEnd ? pending.size() : pending.lastIndexOf('\n') + 1;
    QList<QByteArray> lines;
    for (const QByteArray& line : pending.left(end).split('\n')) {
        if (!line.isEmpty())
            lines.append(line);
    }
    pending.remove(0, end);
    return lines;
}

void keep(QStringList& lines, qsizetype& bytes, const QString& line)
{
    lines.append(line);
    bytes += line.size();
    while (bytes > MetaTask::kMaxKeptOutputBytes && lines.size() > 1)
        bytes -= lines.takeFirst().size();
}

} // namespace

MetaTask::MetaTask(QObject* parent)
    : QObject(parent)
{
    m_probeTimer.setInterval(Clock::scaledMs(kProbeInterval));
    m_giveUpTimer.setSingleShot(true);
    m_healthTimer.setInterval(Clock::scaledMs(kHealthCheckInterval));
    connect(&m_probeTimer, &QTimer::timeout, this, &MetaTask::onProbeTick);
    connect(&m_healthTimer, &QTimer::timeout, this, &MetaTask::onHealthTick);
    connect(&m_giveUpTimer, &QTimer::timeout, this, [this] {
        qCWarning(lcHelper) << "the core's REST interface did not answer; stopping it";
        fail(QLatin1String(kGaveUp));
    });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &MetaTask::onStandardOutput);
    connect(&m_process, &QProcess::readyReadStandardError, this, &MetaTask::onStandardError);
    connect(&m_process, &QProcess::finished, this, &MetaTask::onFinished);
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            reply(QLatin1String(kStartErrorPrefix) + m_process.errorString() + QLatin1Char('.'));
    });
}

MetaTask::~MetaTask()
{
    // Nobody waits for this task any more: end its core without calling anyone back.
    m_result = nullptr;
    disconnect(&m_process, nullptr, this, nullptr);
    stop();
}

QStringList MetaTask::arguments(const QString& confPath, const QString& confFilePath)
{
    QStringList list{QStringLiteral("-d"), confPath};
    if (!confFilePath.isEmpty())
        list << QStringLiteral("-f") << confFilePath;
    return list;
}

std::vector<int> MetaTask::tunCapabilities()
{
    // A TUN device, the routes and rules that lead into it, raw sockets for ICMP, and ports below 1024
    // for a DNS listener on 53.
    return {CAP_NET_ADMIN, CAP_NET_RAW, CAP_NET_BIND_SERVICE};
}

void MetaTask::start(const Start& start, std::function<void(const QString&)> result)
{
    m_result = std::move(result);
    m_confPath = start.confPath;
    m_caller = start.caller;
    m_tun = start.tun;
    m_path = start.path;

    const auto record = MetaServer::fromJson(start.confJSON);
    if (!record) {
        reply(QLatin1String(kDecodeFailed));
        return;
    }
    m_record = *record;
    m_arguments = arguments(start.confPath, start.confFilePath);
    m_probe = new RestApiProbe(m_record.externalController, m_record.secret, this);
    m_giveUpTimer.start(Clock::scaledMs(kGiveUp));

    // Hashing a large file takes a while: it runs beside the helper's event loop, so every other
    // request goes on being answered meanwhile.
    auto* watcher = new QFutureWatcher<OpenedCore>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        onCoreOpened(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&MetaTask::openCore, start.path, start.caller));
}

MetaTask::OpenedCore MetaTask::openCore(const QString& path, const CallerIdentity& caller)
{
    // The user's rights, on this thread only: a path the user may not open is not opened.
    const FileSystemIdentity as(caller);
    if (!as.isValid())
        return {nullptr, QStringLiteral("cannot take the rights of uid %1").arg(caller.uid)};
    QString error;
    auto core = HashedCoreFile::open(path, &error);
    if (!core)
        return {nullptr, error};
    return {std::make_shared<HashedCoreFile>(std::move(*core)), QString()};
}

void MetaTask::onCoreOpened(const OpenedCore& opened)
{
    if (m_replied)
        return;
    if (!opened.core) {
        reply(QLatin1String(kStartErrorPrefix) + opened.error + QLatin1Char('.'));
        return;
    }
    launch(opened.core);
}

void MetaTask::launch(std::shared_ptr<HashedCoreFile> core)
{
    const bool bundled = core->isBundledCore();
    CallerIdentity::ChildSetup setup;
    setup.endsWithHelper = true;
    if (bundled && m_tun)
        setup.ambientCapabilities = tunCapabilities();
    m_tunCapabilities = !setup.ambientCapabilities.empty() && m_caller.needsSwitch();
    m_guard = std::make_unique<ProcessGroupGuard>();
    const int guardEnd = m_guard->isValid() ? m_guard->readEnd() : -1;

    if (bundled) {
        m_core = std::move(core);
        m_argvStorage.clear();
        m_argvStorage.push_back(QFile::encodeName(m_path));
        for (const QString& argument : m_arguments)
            m_argvStorage.push_back(QFile::encodeName(argument));
        m_argv.clear();
        for (QByteArray& argument : m_argvStorage)
            m_argv.push_back(argument.data());
        m_argv.push_back(nullptr);
        const int fd = m_core->descriptor();
        char* const* argv = m_argv.data();
        setup.exec = [fd, argv, guardEnd] {
            // The core runs its own process group, so stopping it reaches whatever it started.
            ::setpgid(0, 0);
            if (guardEnd >= 0)
                ProcessGroupGuard::startGuard(guardEnd);
            // Runs the very file that was hashed. Should this fail, QProcess execs the same open file by
            // its descriptor path and reports the error.
            ::fexecve(fd, argv, environ);
        };
        m_process.setProgram(m_core->descriptorPath());
    } else {
        // A core of the user's own runs like any program the user starts: by its path, which is what an
        // interpreter named on a "#!" line needs to open it.
        setup.exec = [guardEnd] {
            ::setpgid(0, 0);
            if (guardEnd >= 0)
                ProcessGroupGuard::startGuard(guardEnd);
        };
        m_process.setProgram(m_path);
    }
    qCInfo(lcHelper) << "starting core" << m_path << "as uid" << m_caller.uid
                     << (bundled ? "(bundled core)" : "(the user's core)")
                     << (m_tunCapabilities ? "with TUN's capabilities" : "");
    m_caller.applyTo(m_process,
                     QByteArray(kStartErrorPrefix) + "cannot run the core as uid " +
                         QByteArray::number(m_caller.uid) + ".\n",
                     std::move(setup));
    m_process.setArguments(m_arguments);
    connect(&m_process, &QProcess::started, this, [this] {
        m_probeTimer.start();
        onProbeTick();
    });
    m_process.start(QIODevice::ReadOnly);
}

void MetaTask::stop()
{
    m_giveUpTimer.stop();
    m_probeTimer.stop();
    m_healthTimer.stop();
    if (m_process.state() == QProcess::NotRunning) {
        // A start that is still opening its core ends here: the core is never launched.
        if (m_guard)
            m_guard->release();
        reply(QLatin1String(kNoOutput));
        return;
    }
    killGroup();
    m_process.kill();
    m_process.waitForFinished(int(std::chrono::milliseconds(kStopWait).count()));
}

void MetaTask::killGroup()
{
    // The whole group: a wrapper script's core goes too.
    if (const qint64 pid = m_process.processId(); pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    if (m_guard)
        m_guard->release();
}

bool MetaTask::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

void MetaTask::onStandardOutput()
{
    m_pendingOutput += m_process.readAllStandardOutput();
    // After the reply the output is read only to keep the pipe flowing.
    if (m_replied) {
        m_pendingOutput.clear();
        return;
    }
    for (const QByteArray& line : takeLines(m_pendingOutput, false)) {
        // Output that is no text is no log line.
        const auto text = StrictUtf8::decode(line);
        if (!text)
            continue;
        handleLine(CoreLogLineFormatter::format(*text));
        if (m_replied)
            return;
    }
}

void MetaTask::handleLine(const QString& line)
{
    keep(m_outputLines, m_outputBytes, line);
    keepTail(m_outputTail, line);
    if (line.contains(QLatin1String(kListenError)) || line.contains(QLatin1String(kServeError))) {
        fail(line);
        return;
    }
    if (line.contains(QLatin1String(kListening))) {
        m_probe->probe([this](bool ok) {
            if (ok)
                replyWithRecord();
            else
                fail(QLatin1String(kCheckFailed));
        });
    }
}

void MetaTask::keepTail(QStringList& tail, const QString& line)
{
    tail.append(line.left(kMaxTailLineLength));
    while (tail.size() > kMaxTailLines)
        tail.removeFirst();
}

QString MetaTask::tailText() const
{
    const QStringList lines = m_outputTail + m_errorTail;
    return lines.isEmpty() ? QString::fromLatin1(kNoOutput) : lines.join(QLatin1Char('\n'));
}

void MetaTask::onStandardError()
{
    m_pendingError += m_process.readAllStandardError();
    for (const QByteArray& line : takeLines(m_pendingError, false)) {
        keep(m_errorLines, m_errorBytes, QString::fromUtf8(line));
        if (!m_replied) {
            if (const auto text = StrictUtf8::decode(line))
                keepTail(m_errorTail, *text);
        }
    }
}

void MetaTask::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_probeTimer.stop();
    m_giveUpTimer.stop();
    m_healthTimer.stop();
    // What the core left running in its group ends with it.
    if (m_guard)
        m_guard->release();
    if (m_probe)
        m_probe->abort();
    if (m_endingFailedStart) {
        Q_EMIT finished();
        return;
    }
    if (!m_replied) {
        // The core ended before it came up: its last words are the reason. What it wrote just before
        // the end may still wait in the pipes.
        m_pendingOutput += m_process.readAllStandardOutput();
        for (const QByteArray& line : takeLines(m_pendingOutput, true)) {
            if (const auto text = StrictUtf8::decode(line))
                keepTail(m_outputTail, CoreLogLineFormatter::format(*text));
        }
    }
    m_pendingError += m_process.readAllStandardError();
    for (const QByteArray& line : takeLines(m_pendingError, true)) {
        keep(m_errorLines, m_errorBytes, QString::fromUtf8(line));
        if (!m_replied) {
            if (const auto text = StrictUtf8::decode(line))
                keepTail(m_errorTail, *text);
        }
    }

    if (m_started && !m_errorLines.isEmpty())
        writeCrashLog(exitCode, exitStatus);
    else if (!m_replied)
        reply(tailText());
    Q_EMIT finished();
}

void MetaTask::onProbeTick()
{
    if (m_replied || m_probeInFlight || !m_probe)
        return;
    m_probeInFlight = true;
    m_probe->probe([this](bool ok) {
        m_probeInFlight = false;
        if (ok)
            replyWithRecord();
    });
}

void MetaTask::onHealthTick()
{
    if (m_healthCheckInFlight || !m_probe || !isRunning())
        return;
    m_healthCheckInFlight = true;
    m_probe->ping([this](bool answered) {
        m_healthCheckInFlight = false;
        if (answered) {
            m_missedHealthChecks = 0;
            return;
        }
        if (++m_missedHealthChecks < kMaxMissedHealthChecks)
            return;
        qCWarning(lcHelper) << "the core has stopped answering on" << m_record.externalController
                            << "; ending it and its process group";
        m_healthTimer.stop();
        killGroup();
    });
}

void MetaTask::replyWithRecord()
{
    // The REST interface can answer before its output has been read here; the core writes its lines
    // before it serves, so taking in what waits in the pipe gives the log up to this moment. The
    // zero wait moves what the pipe holds into the process's buffer without blocking.
    m_process.waitForReadyRead(0);
    onStandardOutput();
    if (m_replied)
        return;
    m_record.log = m_outputLines.join(QLatin1Char('\n'));
    m_started = true;
    reply(m_record.toJson());
    m_healthTimer.start();
}

void MetaTask::fail(const QString& text)
{
    if (m_replied)
        return;
    // The caller takes the start as failed and will not stop this core: it must not stay behind.
    if (isRunning()) {
        m_endingFailedStart = true;
        stop();
    }
    reply(text);
}

void MetaTask::reply(const QString& text)
{
    if (m_replied)
        return;
    m_replied = true;
    m_probeTimer.stop();
    m_giveUpTimer.stop();
    if (m_probe)
        m_probe->abort();
    if (auto result = std::exchange(m_result, nullptr))
        result(text);
}

void MetaTask::writeCrashLog(int exitCode, QProcess::ExitStatus exitStatus)
{
    QStringList lines = m_errorLines;
    lines << QStringLiteral("terminationStatus: ") + QString::number(exitCode)
          << QStringLiteral("terminationReason: ") + (exitStatus == QProcess::CrashExit
                                                          ? QStringLiteral("uncaughtSignal")
                                                          : QStringLiteral("exit"));
    const auto path = CrashLogWriter::write(m_confPath, lines.join(QLatin1Char('\n')),
                                            Clock::now().toLocalTime(), m_caller);
    if (path)
        qCWarning(lcHelper) << "the core ended; crash log" << *path;
}

} // namespace fw
