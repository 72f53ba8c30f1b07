#include "helper/ProcessGroupGuard.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fw {

ProcessGroupGuard::ProcessGroupGuard()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    m_readEnd.reset(ends[0]);
    m_writeEnd.reset(ends[1]);
}

void ProcessGroupGuard::release()
{
    m_writeEnd.reset();
}

bool ProcessGroupGuard::startGuard(int readEnd)
{
    const pid_t guard = ::fork();
    if (guard < 0)
        return false;
    if (guard > 0)
        return true;

    // The guard: no capability, no descriptor but the pipe (the core's output pipes must end with the
    // core, and the helper's end of the pipe must not be held here).
    ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    ::syscall(SYS_capset, &header, none);
    if (::dup2(readEnd, STDIN_FILENO) < 0)
        ::_exit(1);
    ::syscall(SYS_close_range, 1U, ~0U, 0U);
    ::signal(SIGPIPE, SIG_DFL);
    char byte;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    ::kill(-::getpgrp(), SIGKILL);
    ::_exit(0);
}

} // namespace fw
