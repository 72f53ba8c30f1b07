#include "helper/FileSystemIdentity.h"

#include "helper/HelperLog.h"

#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fw {

namespace {

// The C library's setgroups() changes every thread of the process; the system call alone changes only
// the calling one.
bool setThreadGroups(const std::vector<gid_t>& groups)
{
    return ::syscall(SYS_setgroups, groups.size(), groups.data()) == 0;
}

// setfsuid() and setfsgid() report the previous value, not success: asking again with the same value
// tells what is now in force.
bool setFsUid(uid_t uid)
{
    ::setfsuid(uid);
    return uid_t(::setfsuid(uid)) == uid;
}

bool setFsGid(gid_t gid)
{
    ::setfsgid(gid);
    return gid_t(::setfsgid(gid)) == gid;
}

} // namespace

FileSystemIdentity::FileSystemIdentity(const CallerIdentity& user)
{
    if (!user.needsSwitch())
        return;
    m_switched = true;
    m_ownGid = ::getegid();
    const int count = ::getgroups(0, nullptr);
    m_ownGroups.resize(size_t(std::max(count, 0)));
    if (count < 0 || ::getgroups(count, m_ownGroups.data()) != count) {
        m_valid = false;
        m_switched = false;
        return;
    }
    m_valid = setThreadGroups(user.groups) && setFsGid(user.gid) && setFsUid(user.uid);
    if (!m_valid) {
        qCWarning(lcHelper) << "cannot take the file rights of uid" << user.uid;
        restore();
        m_switched = false;
    }
}

FileSystemIdentity::~FileSystemIdentity()
{
    if (m_switched)
        restore();
}

void FileSystemIdentity::restore()
{
    // The effective ids stay root's all along, so the thread keeps the right to change these back; with
    // the file-system uid 0 again the kernel gives back the file capabilities it took at the switch.
    const bool restored = setFsUid(::geteuid()) && setFsGid(m_ownGid) && setThreadGroups(m_ownGroups);
    if (!restored) {
        // A thread that acts as a user where it should act as the helper would get every later step
        // wrong, and silently: that is no state to go on from.
        qFatal("the helper cannot return to its own file rights");
    }
}

} // namespace fw
