#pragma once

#include "helper/FileDescriptor.h"

namespace fw {

// Ends a core's whole process group when the helper ends, however it ends, or when the helper lets go.
//
// The core's own process gets a parent-death signal, but what it starts does not: a user's core script
// that runs the core without exec would leave that core behind. So the core's first process starts a
// small guard in its group before it runs the core. The guard holds nothing but the reading end of a
// pipe whose writing end only the helper holds; once that end closes (the helper ended or released the
// guard), it kills the group, itself included.
class ProcessGroupGuard final
{
public:
    ProcessGroupGuard();
    ~ProcessGroupGuard() = default;
    ProcessGroupGuard(const ProcessGroupGuard&) = delete;
    ProcessGroupGuard& operator=(const ProcessGroupGuard&) = delete;

    bool isValid() const { return m_readEnd.isValid() && m_writeEnd.isValid(); }
    // The end the guard waits on; it closes as the core execs.
    int readEnd() const { return m_readEnd.get(); }
    // The group is killed: the core and everything it started.
    void release();

    // In the child, after it became its group's leader and before it runs the core: forks the guard.
    // Async-signal-safe; false when the guard could not be started.
    static bool startGuard(int readEnd);

private:
    FileDescriptor m_readEnd;
    FileDescriptor m_writeEnd;
};

} // namespace fw
