/*
 * Runs a program to its end with blocking waits, needing no event loop, and then decodes its
 * collected output in one piece.
 */
#include "base/CommonUtils.h"

#include "base/Logger.h"
#include "base/StrictUtf8.h"

#include <QProcess>

namespace fw {

std::optional<QString> CommonUtils::runCommand(const QString& path, const QStringList& args)
{
    QProcess process;
    process.setProgram(path);
    process.setArguments(args);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(QIODevice::ReadOnly);
    // The -1 disables the time limit, here and in the wait for the end, so a tool that hangs holds
    // the caller for good.
    if (!process.waitForStarted(-1)) {
        FW_LOG_INFO(QStringLiteral("runCommand: cannot start ") + path + QStringLiteral(": ") +
                    process.errorString());
        return std::nullopt;
    }
    // The tools exit by themselves; their output ends when they close their standard output.
    process.waitForFinished(-1);
    const QByteArray output = process.readAllStandardOutput();

    return StrictUtf8::decode(output);
}

} // namespace fw
