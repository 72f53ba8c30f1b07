#pragma once

#include "system/helper/HelperClient.h"
#include "system/helper/HelperRequest.h"

#include <optional>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <vector>

namespace fw::test {

// The helper daemon as a process of its own, started in user mode on a socket in the test's runtime
// folder. Its PATH holds only fake tools that record their calls (see helper/testing/FakeTool.cpp), so
// no test ever touches the machine's real settings. It keeps its state where a user-mode helper does by
// default, below the test's XDG_STATE_HOME, which is also where the application looks for it when
// FERNWICK_HELPER_SOCKET is set and FERNWICK_HELPER_STATE_DIR is not.
class HelperDaemon final
{
public:
    struct Options
    {
        // Names under which the fake tool is placed on PATH.
        QStringList tools = {QStringLiteral("gsettings")};
        // The machine's own programs of these names, placed on PATH instead (for tests that give the
        // helper a private desktop session of its own).
        QStringList realTools;
        QStringList extraArguments;
        // Short delays, but a request time-out (2 s) of 200 ms, which a busy test machine still meets.
        double timeScale = 0.1;
        QString socketPath;
        // Added to the daemon's environment.
        QMap<QString, QString> environment;
        // Keeps the daemon's log (its standard error) for log() instead of passing it on.
        bool captureLog = false;
        // The daemon's limit of open descriptors, when above 0.
        int maxDescriptors = 0;
    };

    HelperDaemon();
    explicit HelperDaemon(Options options);
    ~HelperDaemon();
    HelperDaemon(const HelperDaemon&) = delete;
    HelperDaemon& operator=(const HelperDaemon&) = delete;

    // Starts the daemon and waits for its listening line; false when it did not come.
    bool start();
    QString socketPath() const { return m_options.socketPath; }
    // $XDG_STATE_HOME/<label> (HelperInstallLayout::userStateFolderPath()).
    QString stateFolder() const;
    QProcess& process() { return m_process; }
    // What the daemon logged so far (Options::captureLog).
    QByteArray log();

    // One request over a fresh connection, waited for.
    HelperClient::Result request(const HelperRequest& request) const;
    // Sends raw bytes and returns everything the daemon wrote back before closing.
    QByteArray exchangeRaw(const QByteArray& bytes) const;
    // The same from a child process running as `uid` (this process must be root), so the daemon sees a
    // caller of that user: with the gid `gid` (the uid's number when none) and the supplementary
    // `groups`. The socket's folders must be open to that user.
    QByteArray exchangeRawAs(uid_t uid, const QByteArray& bytes, std::optional<gid_t> gid = std::nullopt,
                             const std::vector<gid_t>& groups = {}) const;

    // The calls the fake tools recorded, in order: {"tool", "args", "uid"}.
    QList<QJsonObject> toolCalls() const;
    void clearToolCalls() const;
    QString toolLogPath() const;

    // The daemon's child processes: the core it runs, if any.
    QList<qint64> children() const;

    // The fields of /proc/<pid>/status ("Uid" -> "65534\t65534\t65534\t65534", "CapAmb" -> hex, ...);
    // empty when there is no such process.
    static QMap<QByteArray, QByteArray> processStatus(qint64 pid);
    // Whether `pid` has ended: no such process, or one that is dead and waits only to be reaped.
    static bool processEnded(qint64 pid);

    // A socket path whose folders another user can pass through (for tests with callers of other
    // users); the daemon still makes the socket's own folder private to the user it serves.
    static QString socketPathOpenToOtherUsers();

    static QString binary(const QString& name);
    // The bundled core, unpacked from the bundle's archive to `to` (mode 0755) as the application does.
    static QString unpackBundledCore(const QString& to);

private:
    Options m_options;
    QProcess m_process;
    QString m_toolFolder;
    QByteArray m_log;
};

} // namespace fw::test
