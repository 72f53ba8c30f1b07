#include "helper/CallerIdentity.h"

#include <functional>
#include <grp.h>
#include <pwd.h>
#include <QProcess>
#include <signal.h>
#include <unistd.h>

namespace fw {

namespace {
constexpr int kSwitchFailedStatus = 126;
constexpr int kMaxGroups = 1024;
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

CallerIdentity CallerIdentity::current()
{
    return forUid(::getuid(), ::getgid());
}

bool CallerIdentity::needsSwitch() const
{
    return ::geteuid() == 0 && uid != 0;
}

void CallerIdentity::applyTo(QProcess& process, const QByteArray& failureText,
                             std::function<void()> exec) const
{
    const bool doSwitch = needsSwitch();
    // Everything the child touches is made here: after fork only async-signal-safe calls are allowed.
    process.setChildProcessModifier(
        [doSwitch, uid = uid, gid = gid, groups = groups, failureText, exec = std::move(exec)] {
            // The helper ignores SIGPIPE for its sockets; the child gets the ordinary behaviour back.
            ::signal(SIGPIPE, SIG_DFL);
            if (doSwitch) {
                if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 ||
                    ::setuid(uid) != 0 || ::setuid(0) == 0) {
                    [[maybe_unused]] const auto written =
                        ::write(STDOUT_FILENO, failureText.constData(), failureText.size());
                    ::_exit(kSwitchFailedStatus);
                }
            }
            if (exec)
                exec();
        });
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
