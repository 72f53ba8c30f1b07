/*
 * Starts a launcher process per address and learns the outcome from its signals, after open() has
 * already returned. The process objects own themselves: their handlers report a failure and
 * schedule deletion, while the list holds weak pointers for counting and for the destructor.
 */
#include "platform/gui/DesktopUrlOpener.h"

#include <algorithm>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace fw {

namespace {

constexpr auto kLauncher = "xdg-open";

} // namespace

DesktopUrlOpener::~DesktopUrlOpener()
{
    for (const QPointer<QProcess>& launcher : std::as_const(m_launchers)) {
        // Cuts the handlers off so none runs after the opener is gone. The object is not deleted,
        // because destroying a QProcess kills its running program.
        if (launcher)
            launcher->disconnect();
    }
}

int DesktopUrlOpener::runningLaunchers() const
{
    return int(
        std::count_if(m_launchers.cbegin(), m_launchers.cend(), [](const QPointer<QProcess>& launcher) {
            return launcher && launcher->state() != QProcess::NotRunning;
        }));
}

bool DesktopUrlOpener::open(const QUrl& url)
{
    const QString launcher = QStandardPaths::findExecutable(QLatin1String(kLauncher));
    if (launcher.isEmpty())
        return QDesktopServices::openUrl(url);

    // No parent: the process must not end with the opener (see the destructor).
    auto* process = new QProcess;
    process->setProgram(launcher);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Drops the pointers of launchers that have been deleted since the last call.
    m_launchers.removeAll(nullptr);
    m_launchers.append(process);
    QObject::connect(process, &QProcess::finished, process,
                     [process, url](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             UrlOpener::reportFailure(url);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, url](QProcess::ProcessError error) {
                         // A process that failed to start emits no finished signal, so it is
                         // handled here. A crash does emit one, and handling it here too would
                         // show two alerts.
                         if (error != QProcess::FailedToStart)
                             return;
                         UrlOpener::reportFailure(url);
                         process->deleteLater();
                     });
    process->start();
    // Means the launch was attempted; a start failure also arrives through errorOccurred.
    return true;
}

} // namespace fw
