#include "helper/ToolRunner.h"

#include <QCoro/QCoroProcess>
#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace fw {

ToolRunner::ToolRunner(CallerIdentity runAs, QProcessEnvironment environment)
    : m_runAs(std::move(runAs))
    , m_environment(std::move(environment))
{}

std::optional<QString> ToolRunner::find(const QString& name) const
{
    QStringList folders;
    for (const QString& folder :
         m_environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A relative PATH entry would depend on the helper's working folder.
        if (QDir::isAbsolutePath(folder))
            folders.append(folder);
    }
    const QString path = QStandardPaths::findExecutable(name, folders);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QCoro::Task<ToolRunner::Result> ToolRunner::run(QString program, QStringList arguments) const
{
    const CallerIdentity runAs = m_runAs;
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setProgram(program);
    process.setArguments(arguments);
    runAs.applyTo(process, "cannot switch to the user\n");

    Result result;
    process.start(QIODevice::ReadOnly);
    // The start is over with the next change of state: running, or not running when the program could
    // not be run (no right to execute it as the user, say). A wait for `started` alone would hold the
    // helper's reply for that wait's whole time-out in the second case.
    if (process.state() == QProcess::Starting)
        co_await qCoro(&process, &QProcess::stateChanged);
    if (process.error() == QProcess::FailedToStart)
        co_return result;
    // Not scaled with the other delays: a tool's time is its own, also when tests run the helper's
    // delays fast, and no test waits for a tool to time out.
    const bool finished = co_await qCoro(process).waitForFinished(kToolTimeout);
    if (!finished) {
        process.kill();
        process.waitForFinished();
        result.errorOutput = "timed out";
        co_return result;
    }
    result.ran = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = process.readAllStandardOutput();
    result.errorOutput = process.readAllStandardError();
    co_return result;
}

QString ToolRunner::describeFailure(const QString& program, const Result& result)
{
    QString reason = QString::fromUtf8(result.errorOutput).trimmed().section(QLatin1Char('\n'), 0, 0);
    if (reason.isEmpty())
        reason = result.ran ? QStringLiteral("exit status ") + QString::number(result.exitCode)
                            : QStringLiteral("could not be run");
    return QFileInfo(program).fileName() + QStringLiteral(" failed: ") + reason;
}

} // namespace fw
