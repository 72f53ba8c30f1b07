#pragma once

#include "base/AlertPresenter.h"
#include "base/BehaviorRelay.h"
#include "system/helper/HelperInstaller.h"
#include "system/helper/HelperRemoteProxy.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QString>

namespace fw {

// Everything the application does about its privileged helper daemon: at launch it finds out whether
// the installed helper answers with the version of the application's own copy, installs it when not
// (asking the user first, and again after every attempt until the versions match or the user cancels
// or quits), and hands out a fresh connection for every request to it.
//
// Lives on the main thread. Replies, time-outs and alerts all arrive there.
class PrivilegedHelperManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrivilegedHelperManager)

public:
    enum class HelperStatus
    {
        // The helper answers with the version of the application's copy.
        installed,
        // No installed helper, the application's copy cannot be read, or no answer in time.
        noFound,
        // The helper answers with another version, older or newer.
        needUpdate,
    };
    // The case name, as the log shows it.
    static QString toRaw(HelperStatus status);

    static constexpr std::chrono::milliseconds kHelperCheckTimeout = std::chrono::seconds(15);
    static constexpr std::chrono::milliseconds kInstallRecheckDelay = std::chrono::seconds(1);
    static constexpr std::chrono::milliseconds kDaemonResetPause = std::chrono::seconds(5);
    // Installation always runs the installer script (the only road there is on Linux).
    static constexpr bool useLegacyInstall = true;

    // Where the manager finds the helper and its installer.
    struct Environment
    {
        // The helper's socket.
        QString socketPath;
        // The application's own copy, which the installer installs; a copy that is missing or cannot
        // be run counts as unreadable.
        QString bundledHelperPath;
        // The version of the application's copy, which the installed helper must answer with.
        QString requiredVersion;
        // The installed helper, whose absence means noFound at once; none skips that look (a helper
        // that the user runs, reached through FERNWICK_HELPER_SOCKET, is not installed anywhere).
        std::optional<QString> installedToolPath;
        // The unit whose approval state is asked for.
        QString unitPath;
        HelperInstaller::Options installer;

        static Environment standard();
    };

    // Ends the process at once with the given status, skipping the termination sequence.
    using ExitHandler = std::function<void(int status)>;
    // The language of the install alert: the application's language setting.
    using LanguageProvider = std::function<QString()>;

    static PrivilegedHelperManager& shared();
    explicit PrivilegedHelperManager(Environment environment, QObject* parent = nullptr);
    ~PrivilegedHelperManager() override;

    // False until the helper was found current or the user cancelled the installation; never goes
    // back. The launch waits on it before the core is started.
    const BehaviorRelay<bool>& isHelperCheckFinished() const { return m_isHelperCheckFinished; }
    // Set by "Cancel": no installation is offered again in this process.
    bool cancelInstallCheck() const { return m_cancelInstallCheck; }
    // The number of the connection made by the most recent helper(); none before the first or after
    // an installation dropped it.
    std::optional<quint64> connection() const { return m_connection; }
    const Environment& environment() const { return m_environment; }

    // The version of the helper built with the application: the two are built together, so the
    // version the application's copy answers with is known without running it.
    static QString bundledHelperVersion();
    // Starts the check-and-install procedure; its outcome shows in isHelperCheckFinished() or in the
    // process ending.
    void checkInstall();
    // Calls `callback` exactly once with the helper's status, on the main thread.
    void getHelperStatus(std::function<void(HelperStatus)> callback);
    // A handle on a new connection for one request; `failture` runs when that connection fails. None
    // when no connection can be made at all.
    std::optional<HelperRemoteProxy> helper(std::function<void()> failture = {});

    // The install alert: false for "Quit", true otherwise ("Cancel" also ends the check).
    QCoro::Task<bool> showInstallHelperAlert();
    // Installs the application's copy through the installer, as root.
    QCoro::Task<> legacyInstallHelper();
    // Stops and removes the installed helper and its unit, as root, then waits kDaemonResetPause.
    QCoro::Task<> removeInstallHelper();
    // Runs the installer with `arguments` through pkexec and logs how it went.
    QCoro::Task<> runScriptWithRootPermission(QStringList arguments);

    void setExitHandler(ExitHandler handler);
    void setLanguageProvider(LanguageProvider provider);

    // The default exit: the log is flushed, then the process ends without running any clean-up.
    static void exitNow(int status);
    // The application's language setting, else the system's language.
    static QString defaultLanguage();

    // The install alert and the approval alert as they are shown.
    AlertRequest installHelperAlert() const;
    static AlertRequest approvalAlert();

private:
    std::function<void(HelperStatus)> statusHandler();
    void handleStatus(HelperStatus status);
    void queueInstallAttempt();
    QCoro::Task<> installAttempt();
    QCoro::Task<> approvalThenInstall();
    void checkStatus(std::function<void(HelperStatus)> report);
    void invalidateConnection();
    void finishCheck();

    const Environment m_environment;
    const HelperInstaller m_installer;
    BehaviorRelay<bool> m_isHelperCheckFinished{false};
    bool m_cancelInstallCheck = false;
    std::optional<quint64> m_connection;
    quint64 m_nextConnectionSerial = 1;
    ExitHandler m_exitHandler;
    LanguageProvider m_languageProvider;
};

} // namespace fw
