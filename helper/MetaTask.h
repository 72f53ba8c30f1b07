#pragma once

#include "core/MetaServer.h"
#include "helper/CallerIdentity.h"
#include "helper/HashedCoreFile.h"
#include "system/HelperProtocol.h"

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
// Its own child is the only process it ever stops. It runs the core from the file it hashed (see
// HashedCoreFile): the bundled core with the helper's rights, any other core as the user who asked.
class MetaTask final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MetaTask)

public:
    static constexpr auto kProbeInterval = std::chrono::milliseconds(500);
    // How long a start waits for the REST interface before it gives up and stops the core.
    static constexpr auto kGiveUp = HelperProtocol::kCoreStartGiveUp;
    // How long stop() waits for the killed core to be gone.
    static constexpr auto kStopWait = std::chrono::seconds(2);
    // The start-up output kept for the reply and the crash log; older lines make way for newer ones.
    static constexpr qsizetype kMaxKeptOutputBytes = 1024 * 1024;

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
        // Who asked: a core other than the bundled one runs as this user.
        CallerIdentity caller;
    };

    explicit MetaTask(QObject* parent = nullptr);
    ~MetaTask() override;

    // Starts the core; `result` is called at most once, with the start record's JSON text or a failure
    // text. A MetaTask starts once.
    void start(const Start& start, std::function<void(const QString&)> result);
    // Kills the core when it runs and waits (briefly) until it is gone.
    void stop();
    bool isRunning() const;

    // "-d" and the folder, then "-f" and the file when there is one.
    static QStringList arguments(const QString& confPath, const QString& confFilePath);

Q_SIGNALS:
    // The core process ended (also after stop()).
    void finished();

private:
    void launch(HashedCoreFile core, const QStringList& arguments);
    void onStandardOutput();
    void onStandardError();
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onProbeTick();
    void onGiveUp();
    void handleLine(const QString& line);
    void replyWithRecord();
    void reply(const QString& text);
    void writeCrashLog(int exitCode, QProcess::ExitStatus exitStatus);

    QProcess m_process;
    QTimer m_probeTimer;
    QTimer m_giveUpTimer;
    RestApiProbe* m_probe = nullptr;
    std::optional<HashedCoreFile> m_core;
    std::vector<QByteArray> m_argvStorage;
    std::vector<char*> m_argv;

    std::function<void(const QString&)> m_result;
    bool m_replied = false;
    bool m_probeInFlight = false;
    bool m_outputNotText = false;
    MetaServer m_record;
    QString m_confPath;
    CallerIdentity m_caller;
    QByteArray m_pendingOutput;
    QByteArray m_pendingError;
    QStringList m_outputLines;
    QStringList m_errorLines;
    qsizetype m_outputBytes = 0;
    qsizetype m_errorBytes = 0;
};

} // namespace fw
