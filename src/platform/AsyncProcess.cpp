#include "platform/AsyncProcess.h"

#include "base/Clock.h"

#include <QProcess>

#include <qcoro/qcoroprocess.h>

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

    auto coProcess = qCoro(process);
    if (!co_await coProcess.start()) {
        outcome.errorText = process.errorString();
        co_return outcome;
    }
    outcome.started = true;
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
