#pragma once

#include <functional>
#include <optional>
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <sys/types.h>
#include <vector>

class QProcess;

namespace fw {

// A user the helper acts for: the caller of a request (from its socket credentials) or the user it
// serves. A root helper runs that user's programs (a core of the user's own choosing, the desktop's
// proxy tools) with exactly that user's uid, gid and supplementary groups, never with its own.
struct CallerIdentity
{
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;
    QString userName;
    QString home;

    // The user's account data; a uid without an account keeps `gid` as its only group.
    static CallerIdentity forUid(uid_t uid, gid_t gid);
    // A caller as the kernel recorded it at connect: its own gid and supplementary groups, never the
    // account's (a group the caller dropped stays dropped); its name and home from its account.
    static CallerIdentity forCaller(uid_t uid, gid_t gid, std::vector<gid_t> groups);
    // The user running this process.
    static CallerIdentity current();

    // Whether a child run for this user must change its credentials: this process is root and the user
    // is not.
    bool needsSwitch() const;

    // What a child gets besides this user's identity.
    struct ChildSetup
    {
        // Capabilities (CAP_* numbers) the program keeps as ambient capabilities, and only these. They
        // can only be handed on by a root helper switching to a user; otherwise they are not granted.
        std::vector<int> ambientCapabilities;
        // The child is killed the moment the helper ends, however it ends.
        bool endsWithHelper = false;
        // Runs in the child last and may replace the image itself; async-signal-safe calls only.
        std::function<void()> exec;
    };

    // Makes `process` start as this user. The switch happens in the child before exec; a child that
    // cannot switch (or cannot be set up as asked) writes `failureText` to its standard output and exits
    // with status 126, so it never runs anything with the helper's rights.
    void applyTo(QProcess& process, const QByteArray& failureText, ChildSetup setup) const;
    void applyTo(QProcess& process, const QByteArray& failureText) const;

    // The environment of this user's desktop session: HOME, USER, LOGNAME and, for a root helper acting
    // for another user, that user's runtime folder and session bus, on top of `base`.
    QProcessEnvironment sessionEnvironment(const QProcessEnvironment& base) const;
};

} // namespace fw
