#pragma once

#include <csignal>
#include <QtGlobal>
#include <sys/types.h>

namespace fw::test {

// kill(2) for one process a test started. A pid of 0 or below would reach the test's whole process
// group, or every process it may signal (as root: the test runner, the build and the shell among them),
// so it is refused. True when the signal was sent.
inline bool signalProcess(qint64 pid, int signal)
{
    return pid > 0 && ::kill(pid_t(pid), signal) == 0;
}

} // namespace fw::test
