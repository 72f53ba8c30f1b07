#include "helper/MetaTask.h"
#include "base/StrictUtf8.h"

#include "base/Clock.h"
#include "core/CoreLogLineFormatter.h"
#include "helper/CrashLogWriter.h"
#include "helper/HelperLog.h"
#include "helper/RestApiProbe.h"

#include <QFile>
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
    connect(&m_probeTimer, &QTimer::timeout, this, &MetaTask::onProbeTick);
    connect(&m_giveUpTimer, &QTimer::timeout, this, &MetaTask::onGiveUp);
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

void MetaTask::start(const Start& start, std::function<void(const QString&)> result)
{
    m_result = std::move(result);
    m_confPath = start.confPath;
    m_caller = start.caller;

    const auto record = MetaServer::fromJson(start.confJSON);
    if (!record) {
        reply(QLatin1String(kDecodeFailed));
        return;
    }
    m_record = *record;

    QString error;
    auto core = HashedCoreFile::open(start.path, &error);
    if (!core) {
        reply(QLatin1String(kStartErrorPrefix) + error + QLatin1Char('.'));
        return;
    }
    const QStringList args = arguments(start.confPath, start.confFilePath);
    m_argvStorage.clear();
    m_argvStorage.push_back(QFile::encodeName(start.path));
    for (const QString& argument : args)
        m_argvStorage.push_back(QFile::encodeName(argument));
    m_argv.clear();
    for (QByteArray& argument : m_argvStorage)
        m_argv.push_back(argument.data());
    m_argv.push_back(nullptr);

    m_probe = new RestApiProbe(m_record.externalController, m_record.secret, this);
    m_giveUpTimer.start(Clock::scaledMs(kGiveUp));
    launch(std::move(*core), args);
}

void MetaTask::launch(HashedCoreFile core, const QStringList& arguments)
{
    m_core.emplace(std::move(core));
    // Only the core the helper was built with keeps the helper's rights.
    const CallerIdentity runAs = m_core->isBundledCore() ? CallerIdentity::current() : m_caller;
    qCInfo(lcHelper) << "starting core" << m_argvStorage.front() << "as uid" << runAs.uid
                     << (m_core->isBundledCore() ? "(bundled core)" : "(caller's core)");
    const int fd = m_core->descriptor();
    char* const* argv = m_argv.data();
    runAs.applyTo(m_process,
                  QByteArray(kStartErrorPrefix) + "cannot run the core as uid " +
                      QByteArray::number(runAs.uid) + ".\n",
                  [fd, argv] {
                      // Runs the very file that was hashed. Should this fail, QProcess execs the same open
                      // file by its descriptor path and reports the error.
                      ::fexecve(fd, argv, environ);
                  });
    m_process.setProgram(m_core->descriptorPath());
    m_process.setArguments(arguments);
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
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(Clock::scaledMs(kStopWait));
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
        const auto text = StrictUtf8::decode(line);
        // Output that is no text is no log line; it only tells, should the core end now, that there
        // is nothing to show.
        if (!text) {
            m_outputNotText = true;
            continue;
        }
        handleLine(CoreLogLineFormatter::format(*text));
        if (m_replied)
            return;
    }
}

void MetaTask::handleLine(const QString& line)
{
    keep(m_outputLines, m_outputBytes, line);
    if (line.contains(QLatin1String(kListenError)) || line.contains(QLatin1String(kServeError))) {
        reply(line);
        return;
    }
    if (line.contains(QLatin1String(kListening))) {
        m_probe->probe([this](bool ok) {
            if (ok)
                replyWithRecord();
            else
                reply(QLatin1String(kCheckFailed));
        });
    }
}

void MetaTask::onStandardError()
{
    m_pendingError += m_process.readAllStandardError();
    for (const QByteArray& line : takeLines(m_pendingError, false))
        keep(m_errorLines, m_errorBytes, QString::fromUtf8(line));
}

void MetaTask::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_probeTimer.stop();
    m_giveUpTimer.stop();
    if (m_probe)
        m_probe->abort();
    m_pendingError += m_process.readAllStandardError();
    for (const QByteArray& line : takeLines(m_pendingError, true))
        keep(m_errorLines, m_errorBytes, QString::fromUtf8(line));

    if (m_replied) {
        if (!m_errorLines.isEmpty())
            writeCrashLog(exitCode, exitStatus);
    } else {
        // The core ended before it came up: its output is the reason, so the reply is all of it, the
        // lines read so far and what was still unread.
        m_pendingOutput += m_process.readAllStandardOutput();
        const auto rest = StrictUtf8::decode(m_pendingOutput);
        if (!rest || m_outputNotText) {
            reply(QLatin1String(kNoOutput));
        } else {
            QStringList lines = m_outputLines;
            for (const QString& line : rest->split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                lines.append(CoreLogLineFormatter::format(line));
            reply(lines.isEmpty() ? QString::fromLatin1(kNoOutput) : lines.join(QLatin1Char('\n')));
        }
    }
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

void MetaTask::onGiveUp()
{
    // The core never answered: report that as the failure it is, and do not leave it running behind a
    // start that the caller takes as failed.
    qCWarning(lcHelper) << "the core's REST interface did not answer; stopping it";
    reply(QLatin1String(kGaveUp));
    stop();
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
    reply(m_record.toJson());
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
