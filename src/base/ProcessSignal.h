#pragma once

#include <csignal>
#include <QtGlobal>
#include <sys/types.h>

namespace fw {

// kill(2) for one process the caller started (QProcess::processId()). A pid of 0 or below would reach
// the caller's whole process group, or every process it may signal (as root: the runner, the build and
// the shell among them): QProcess gives 0 once its process has ended or when it never started, so such
// a pid is refused. True when the signal was sent.
inline bool signalProcess(qint64 pid, int signal)
{
    return pid > 0 && ::kill(pid_t(pid), signal) == 0;
}

} // namespace fw
