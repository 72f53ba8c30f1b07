#include "platform/AsyncProcess.h"

#include "base/Clock.h"

#include <qcoro/qcoroprocess.h>
#include <QProcess>

namespace fw {

QCoro::Task<AsyncProcess::Outcome> AsyncProcess::run(QString program, QStringList arguments,
                                                     std::chrono::milliseconds timeout,
                                                     std::optional<QProcessEnvironment> environment)
{
    Outcome outcome;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (environment)
        process.setProcessEnvironment(*environment);

    process.start(QIODevice::ReadOnly);
    // Only the exec hand-over is waited for here, which takes no time worth speaking of; a program
    // that cannot be run is known at once instead of never announcing its start.
    if (!process.waitForStarted()) {
        outcome.errorText = process.errorString();
        co_return outcome;
    }
    outcome.started = true;
    auto coProcess = qCoro(process);
    // A quick program may have ended already; its finished signal is then gone.
    const bool ended = process.state() == QProcess::NotRunning ||
                       co_await coProcess.waitForFinished(Clock::scaled(timeout)) ||
                       process.state() == QProcess::NotRunning;
    if (!ended) {
        outcome.timedOut = true;
        process.kill();
        // A killed process ends at once; waiting reaps it so no zombie is left behind.
        co_await coProcess.waitForFinished(std::chrono::seconds(5));
    }
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = process.exitCode();
    outcome.standardOutput = process.readAllStandardOutput();
    outcome.standardError = process.readAllStandardError();
    if (outcome.timedOut)
        outcome.errorText = QStringLiteral("timed out");
    else if (outcome.crashed)
        outcome.errorText = process.errorString();
    co_return outcome;
}

} // namespace fw
