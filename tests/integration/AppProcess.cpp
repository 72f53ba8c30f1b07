/*
 * Runs the built application as a child process and lets a test follow it through its output, log
 * files and exit status. The environment is put together anew at each start, of the first or a
 * second instance, so setEnvironment() has to be called before it. Output is collected as it
 * arrives and again whenever output() is called, and the waiting methods poll until their
 * time-out.
 */
#include "AppProcess.h"

#include "base/Paths.h"
#include "support/ProcessSignal.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperProtocol.h"
#include "system/proxy/DesktopProxySource.h"

#include <csignal>
#include <QDir>
#include <QFile>

namespace fw::test {

AppProcess::AppProcess(QString helperSocket)
    : m_helperSocket(std::move(helperSocket))
    , m_process(std::make_unique<QProcess>())
{
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(m_process.get(), &QProcess::readyRead, m_process.get(),
                     [this] { m_output += m_process->readAll(); });
}

AppProcess::~AppProcess()
{
    // The child has to end while m_output still exists: members are destroyed in reverse order, so
    // m_output goes before m_process, whose readyRead handler appends to it.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

QString AppProcess::programPath()
{
    return QStringLiteral(FERNWICK_BIN_DIR "/fernwick");
}

void AppProcess::setEnvironment(const QString& name, const QString& value)
{
    m_extra.insert(name, value);
}

QProcessEnvironment AppProcess::environment() const
{
    // The test's HOME and XDG folders, and no desktop session: no keyring, no notification service.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QLatin1String(HelperProtocol::kSocketPathEnv), m_helperSocket);
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // No desktop's proxy store either, unless a test sets up one of its own.
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    environment.remove(QLatin1String(DesktopProxySource::kStoreEnv));
    // Inserted last, so a test's own values win over the settings and removals above; a desktop
    // variable set through setEnvironment() is back in place here.
    environment.insert(m_extra);
    return environment;
}

void AppProcess::start(const QStringList& arguments)
{
    m_process->setProcessEnvironment(environment());
    m_process->start(programPath(), arguments);
}

int AppProcess::runSecondInstance(const QStringList& arguments, int timeoutMs)
{
    QProcess second;
    second.setProcessEnvironment(environment());
    // The second instance writes to the test's own output, so waitForOutput() never mistakes its
    // text for the first one's.
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(programPath(), arguments);
    bool ended = false;
    waitUntil(
        [&] {
            ended = second.state() == QProcess::NotRunning;
            return ended;
        },
        timeoutMs);
    if (!ended) {
        second.kill();
        second.waitForFinished(5000);
        return -1;
    }
    // A crash gives -1 too, as exitCode() has no valid value after one.
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
}

QString AppProcess::output()
{
    // Takes what readyRead has not handed over yet. Reading empties the process's buffer, so
    // nothing is appended twice.
    m_output += m_process->readAll();
    return QString::fromUtf8(m_output);
}

bool AppProcess::waitForOutput(const QString& text, int timeoutMs)
{
    return waitUntil([&] { return output().contains(text); }, timeoutMs);
}

int AppProcess::stop(int signal, int timeoutMs)
{
    if (m_process->state() == QProcess::NotRunning)
        return m_process->exitCode();
    if (!signalProcess(m_process->processId(), signal))
        return -1;
    if (!waitUntil([&] { return m_process->state() == QProcess::NotRunning; }, timeoutMs))
        return -1;
    output();
    // A process killed by the signal itself, without a handler that exits, counts as crashed:
    // stopping a running one with SIGKILL gives -1 although it did end.
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}

QString AppProcess::logText()
{
    // Read straight from the folder: a logger of this process would take part in the rolling.
    const QDir folder(Paths::logsFolderPath());
    // The folder is looked up in this process, so it is the child's only while both use the same
    // HOME and XDG folders.
    QString text;
    // QDir::Time lists the newest first; reversed, the joined text runs forward in time across
    // rolled files.
    for (const QString& name :
         folder.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Time | QDir::Reversed)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

bool AppProcess::waitForLog(const QString& text, int timeoutMs)
{
    return waitUntil([&] { return logText().contains(text); }, timeoutMs);
}

} // namespace fw::test
