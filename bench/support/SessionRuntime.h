#pragma once

// The runtime folder of a desktop session (XDG_RUNTIME_DIR) lies in memory: logind mounts a tmpfs there,
// so the lock files and sockets an application keeps in it cost no writes to the disk. The benchmarks
// give the application such a folder too, where the machine has /dev/shm, so that a busy disk does not
// time a launch in their stead.

#include <QDir>
#include <QString>

namespace fw::bench {

// The template of a QTemporaryDir for a session's runtime folder.
inline QString sessionRuntimeTemplate()
{
    const QString memory = QStringLiteral("/dev/shm");
    return (QDir(memory).exists() ? memory : QDir::tempPath()) + QStringLiteral("/fwbench-run-XXXXXX");
}

} // namespace fw::bench
