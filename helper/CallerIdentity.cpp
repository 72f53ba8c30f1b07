#include "helper/CallerIdentity.h"

#include <functional>
#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <QProcess>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fw {

namespace {

constexpr int kSwitchFailedStatus = 126;
constexpr int kMaxGroups = 1024;

// Makes `mask` the whole permitted, effective and inheritable set and raises each of its capabilities
// as ambient. Async-signal-safe: system calls only.
bool raiseAmbient(quint64 mask)
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    for (int word = 0; word < _LINUX_CAPABILITY_U32S_3; ++word) {
        const auto bits = quint32(mask >> (32 * word));
        data[word].effective = bits;
        data[word].permitted = bits;
        data[word].inheritable = bits;
    }
    if (::syscall(SYS_capset, &header, data) != 0)
        return false;
    for (int capability = 0; capability < 64; ++capability) {
        if ((mask & (quint64(1) << capability)) != 0 &&
            ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_RAISE, capability, 0, 0) != 0)
            return false;
    }
    return true;
}

} // namespace

CallerIdentity CallerIdentity::forUid(uid_t uid, gid_t gid)
{
    CallerIdentity identity{uid, gid, {gid}, QString::number(uid), QStringLiteral("/")};
    std::vector<char> buffer(16384);
    struct passwd entry = {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return identity;
    identity.gid = found->pw_gid;
    identity.userName = QString::fromLocal8Bit(found->pw_name);
    identity.home = QString::fromLocal8Bit(found->pw_dir);
    int count = kMaxGroups;
    std::vector<gid_t> groups(count);
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) >= 0) {
        groups.resize(count);
        identity.groups = std::move(groups);
    } else {
        identity.groups = {found->pw_gid};
    }
    return identity;
}

CallerIdentity CallerIdentity::forCaller(uid_t uid, gid_t gid, std::vector<gid_t> groups)
{
    CallerIdentity identity = forUid(uid, gid);
    identity.gid = gid;
    identity.groups = std::move(groups);
    return identity;
}

CallerIdentity CallerIdentity::current()
{
    return forUid(::getuid(), ::getgid());
}

bool CallerIdentity::needsSwitch() const
{
    return ::geteuid() == 0 && uid != 0;
}

void CallerIdentity::applyTo(QProcess& process, const QByteArray& failureText, ChildSetup setup) const
{
    const bool doSwitch = needsSwitch();
    quint64 capabilities = 0;
    for (const int capability : setup.ambientCapabilities)
        capabilities |= quint64(1) << capability;
    if (!doSwitch)
        capabilities = 0;
    const pid_t helper = ::getpid();
    // Everything the child touches is made here: after fork only async-signal-safe calls are allowed.
    process.setChildProcessModifier([doSwitch, capabilities, helper, endsWithHelper = setup.endsWithHelper,
                                     uid = uid, gid = gid, groups = groups, failureText,
                                     exec = std::move(setup.exec)] {
        const auto fail = [&failureText] {
            [[maybe_unused]] const auto written =
                ::write(STDOUT_FILENO, failureText.constData(), failureText.size());
            ::_exit(kSwitchFailedStatus);
        };
        // The helper ignores SIGPIPE for its sockets; the child gets the ordinary behaviour back.
        ::signal(SIGPIPE, SIG_DFL);
        if (doSwitch) {
            // Kept capabilities survive the change of uid in the permitted set only; from there exactly
            // the asked ones are made effective, inheritable and ambient, so they outlive the exec.
            if (capabilities != 0 && ::prctl(PR_SET_KEEPCAPS, 1, 0, 0, 0) != 0)
                fail();
            if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                fail();
            if (capabilities != 0 && !raiseAmbient(capabilities))
                fail();
            if (::setuid(0) == 0)
                fail();
        }
        // After the switch: a change of credentials clears the parent-death signal. A helper that died
        // before the signal was set is noticed by its pid no longer being the parent's.
        if (endsWithHelper && (::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) != 0 || ::getppid() != helper))
            fail();
        if (exec)
            exec();
    });
}

void CallerIdentity::applyTo(QProcess& process, const QByteArray& failureText) const
{
    applyTo(process, failureText, ChildSetup());
}

QProcessEnvironment CallerIdentity::sessionEnvironment(const QProcessEnvironment& base) const
{
    QProcessEnvironment environment = base;
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("USER"), userName);
    environment.insert(QStringLiteral("LOGNAME"), userName);
    if (needsSwitch()) {
        const QString runtime = QStringLiteral("/run/user/") + QString::number(uid);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + runtime + QStringLiteral("/bus"));
    }
    return environment;
}

} // namespace fw
