#pragma once

#include "core/MetaServer.h"
#include "helper/CallerIdentity.h"
#include "helper/HashedCoreFile.h"
#include "helper/ProcessGroupGuard.h"
#include "system/helper/HelperProtocol.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <vector>

namespace fw {

class RestApiProbe;

// Runs the proxy core once as a child of the helper: starts it with the configuration folder and file,
// follows its output until its REST interface answers, replies once with the start record (its output
// so far in `log`) or with the reason it failed, writes a crash log when it dies after that, and stops it.
//
// The core never gets the helper's rights. It runs as the user who asked, and the files named in the
// request are opened with that user's rights. The bundled core (see HashedCoreFile) runs from the
// helper's sealed copy of what was hashed and, while TUN is on, keeps the network capabilities TUN needs;
// any other core is run by its path like any program the user starts, so a script that wraps a core
// works, and gets no capability at all. The core runs in a process group of its own, which dies with the
// helper (ProcessGroupGuard), and a start that fails ends the core it launched before it replies.
//
// Once started, the core is asked every kHealthCheckInterval whether it still answers: one that stays
// silent kMaxMissedHealthChecks times in a row (stopped, or stuck) is killed with its whole group, so
// its end is noticed like a crash.
class MetaTask final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MetaTask)

public:
    static constexpr auto kProbeInterval = std::chrono::milliseconds(500);
    // How long a start waits for the REST interface before it gives up and stops the core.
    static constexpr auto kGiveUp = HelperProtocol::kCoreStartGiveUp;
    // How long stop() waits for the killed core to be gone. Not scaled in tests: a killed process ends
    // at once, and a start that failed must not reply while its core still runs.
    static constexpr auto kStopWait = std::chrono::seconds(2);
    // The start-up output kept for the reply and the crash log; older lines make way for newer ones.
    static constexpr qsizetype kMaxKeptOutputBytes = 1024 * 1024;
    // The last lines of each output (standard output, then standard error) that a core which ended
    // before it was ready leaves in the reply; a line longer than kMaxTailLineLength is cut there.
    static constexpr qsizetype kMaxTailLines = 20;
    static constexpr qsizetype kMaxTailLineLength = 1000;
    static constexpr auto kHealthCheckInterval = std::chrono::seconds(5);
    static constexpr int kMaxMissedHealthChecks = 2;

    // Reply texts.
    static constexpr auto kDecodeFailed = "Can't decode config file.";
    static constexpr auto kCheckFailed = "Check RESTful API failed.";
    static constexpr auto kNoOutput = "Proxy process terminated, no found output.";
    static constexpr auto kGaveUp = "Check RESTful API timeout, proxy core stopped.";
    static constexpr auto kStartErrorPrefix = "Start proxy helper error, ";
    static constexpr auto kListening = "RESTful API listening at:";
    static constexpr auto kListenError = "External controller listen error:";
    static constexpr auto kServeError = "External controller serve error:";

    struct Start
    {
        QString path;
        QString confPath;
        QString confFilePath;
        QString confJSON;
        // Who asked: the core runs as this user, and the files are opened with this user's rights.
        CallerIdentity caller;
        // Whether TUN is on: the bundled core then keeps the network capabilities TUN needs.
        bool tun = false;
    };

    explicit MetaTask(QObject* parent = nullptr);
    ~MetaTask() override;

    // Starts the core; `result` is called at most once, with the start record's JSON text or a failure
    // text. A MetaTask starts once.
    void start(const Start& start, std::function<void(const QString&)> result);
    // Kills the core when it runs and waits (briefly) until it is gone; a start still waiting for its
    // core file is called off.
    void stop();
    bool isRunning() const;
    // Whether the running core has TUN's capabilities.
    bool hasTunCapabilities() const { return m_tunCapabilities; }

    // "-d" and the folder, then "-f" and the file when there is one.
    static QStringList arguments(const QString& confPath, const QString& confFilePath);
    // The capabilities (CAP_* numbers) the bundled core keeps while TUN is on.
    static std::vector<int> tunCapabilities();

Q_SIGNALS:
    // The core process ended (also after stop()).
    void finished();

private:
    struct OpenedCore
    {
        std::shared_ptr<HashedCoreFile> core;
        QString error;
    };

    static OpenedCore openCore(const QString& path, const CallerIdentity& caller);
    void onCoreOpened(const OpenedCore& opened);
    void launch(std::shared_ptr<HashedCoreFile> core);
    void onStandardOutput();
    void onStandardError();
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onProbeTick();
    void onHealthTick();
    // Kills the core's process group: the core and whatever it started.
    void killGroup();
    void handleLine(const QString& line);
    static void keepTail(QStringList& tail, const QString& line);
    QString tailText() const;
    void replyWithRecord();
    // Ends the core, then replies `text`.
    void fail(const QString& text);
    void reply(const QString& text);
    void writeCrashLog(int exitCode, QProcess::ExitStatus exitStatus);

    QProcess m_process;
    QTimer m_probeTimer;
    QTimer m_giveUpTimer;
    QTimer m_healthTimer;
    std::unique_ptr<ProcessGroupGuard> m_guard;
    RestApiProbe* m_probe = nullptr;
    std::shared_ptr<HashedCoreFile> m_core;
    QString m_path;
    QStringList m_arguments;
    std::vector<QByteArray> m_argvStorage;
    std::vector<char*> m_argv;

    std::function<void(const QString&)> m_result;
    bool m_replied = false;
    // The start record went out: from here on an end of the core is a crash.
    bool m_started = false;
    // stop() is ending the core of a failed start: its end is no news to anyone.
    bool m_endingFailedStart = false;
    bool m_probeInFlight = false;
    bool m_healthCheckInFlight = false;
    int m_missedHealthChecks = 0;
    bool m_tun = false;
    bool m_tunCapabilities = false;
    MetaServer m_record;
    QString m_confPath;
    CallerIdentity m_caller;
    QByteArray m_pendingOutput;
    QByteArray m_pendingError;
    QStringList m_outputLines;
    QStringList m_errorLines;
    QStringList m_outputTail;
    QStringList m_errorTail;
    qsizetype m_outputBytes = 0;
    qsizetype m_errorBytes = 0;
};

} // namespace fw
