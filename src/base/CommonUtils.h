#pragma once

#include <optional>
#include <QString>
#include <QStringList>

namespace fw {

// Runs command-line tools for their output.
class CommonUtils final
{
public:
    CommonUtils() = delete;

    // Runs the executable at `path` with `args` as its argument list (never through a shell, so no
    // argument is ever read as shell syntax) and returns what it wrote to its standard output, read
    // until the end of the stream. Standard input and standard error are the application's own; the
    // exit status is not looked at. None when the output is not valid UTF-8 or the program cannot be
    // started.
    //
    // Blocks the calling thread for the tool's whole run: call it on a worker thread, not the main one.
    static std::optional<QString> runCommand(const QString& path, const QStringList& args);
};

} // namespace fw
