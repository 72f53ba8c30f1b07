#pragma once

#include <chrono>
#include <QByteArray>
#include <qcoro/qcorotask.h>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace fw {

// Runs a program with an argument list (never through a shell) on the calling thread's event loop and
// hands back how it ended, without blocking that thread.
class AsyncProcess final
{
public:
    struct Outcome
    {
        // The program could be started; when false, `errorText` says why.
        bool started = false;
        // It was still running at the time-out and was killed.
        bool timedOut = false;
        // It ended by a signal.
        bool crashed = false;
        int exitCode = -1;
        QByteArray standardOutput;
        QByteArray standardError;
        QString errorText;

        bool succeeded() const { return started && !timedOut && !crashed && exitCode == 0; }
    };

    AsyncProcess() = delete;

    // Runs `program` with `arguments` and waits for its end, at most `timeout` (scaled through Clock).
    // Standard input is closed. `environment` replaces the process environment when given.
    static QCoro::Task<Outcome> run(QString program, QStringList arguments, std::chrono::milliseconds timeout,
                                    std::optional<QProcessEnvironment> environment = std::nullopt);
};

} // namespace fw
