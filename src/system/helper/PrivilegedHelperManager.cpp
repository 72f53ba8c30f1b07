/*
 * Runs a loop that compares the installed helper's version with the bundled one and, as long as
 * they differ, asks the user and runs the installer as root. A status goes from checkStatus()
 * through handleStatus() to installAttempt(), which ends by asking for the status again. The loop
 * stops when the versions match, when the user cancels, or when the user quits and the exit
 * handler runs. Coroutines and callbacks hold the manager by QPointer and test it after a wait
 * before using its members. Installer failures are only logged: the next status check decides what
 * happens.
 */
#include "system/helper/PrivilegedHelperManager.h"

#include "base/Clock.h"
#include "base/Localization.h"
#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/SettingsStore.h"
#include "platform/LoginItemApproval.h"
#include "system/helper/HelperInstallLayout.h"
#include "system/helper/HelperProtocol.h"

#include <cstdlib>
#include <memory>
#include <qcoro/qcorotimer.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

namespace fw {

namespace {

// These texts are also the keys handed to Localization for the translated alerts, so an edit here
// changes the lookup key as well.
constexpr auto kInstallAlertMessage =
    "Fernwick needs to install/update a helper tool with administrator privileges, otherwise Fernwick "
    "won't be able to configure system proxy.";
constexpr auto kApprovalMessage =
    "Fernwick use a daemon helper to setup your system proxy. Please enable Fernwick in the Login Items "
    "under the Allow in the Background section and relaunch the app";
constexpr auto kApprovalResetHint = "If you can not find Fernwick in the settings, you can try reset daemon";
constexpr auto kSelectedLanguageKey = "selectedLanguage";

// The values are positions in the button list built by installHelperAlert(), so both must be
// reordered together.
enum InstallAlertButton
{
    kLegacyInstallButton = 0,
    kQuitButton = 1,
    kCancelButton = 2,
};

// Positions in the button list of approvalAlert(), to be kept in the same order.
enum ApprovalAlertButton
{
    kOpenLoginItemsButton = 0,
    kResetDaemonButton = 1,
};

void log(ClashLogLevel level, const QString& message, const char* function)
{
    Logger::log(message, level, __FILE__, function);
}

// Seconds as the log has always shown them: the shortest text that reads back to the same number,
// with ".0" on whole numbers ("15.0", "0.0123").
QString seconds(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 15 is printed as "15" and gets ".0" appended, while a text with an exponent, such as
    // "1e-05", already reads as a floating-point number and stays as it is.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

// Reports a status once, whoever comes first: the reply, the time-out or a failed look.
class StatusOnce final
{
public:
    explicit StatusOnce(std::function<void(PrivilegedHelperManager::HelperStatus)> callback)
        : m_callback(std::move(callback))
    {}

    void operator()(PrivilegedHelperManager::HelperStatus status)
    {
        // test_and_set() returns the previous state: false for the first caller, which reports,
        // and true for every later one, whose status is dropped.
        if (!m_reported.test_and_set())
            m_callback(status);
    }

private:
    std::atomic_flag m_reported;
    std::function<void(PrivilegedHelperManager::HelperStatus)> m_callback;
};

// Gives "nil" for success, otherwise for example "{exit status: 1; output: no such unit}". The
// error and output parts appear only when they have text.
QString describe(const AsyncProcess::Outcome& outcome)
{
    if (outcome.succeeded())
        return QStringLiteral("nil");
    QString text = QStringLiteral("{exit status: ") + QString::number(outcome.exitCode);
    if (!outcome.errorText.isEmpty())
        text += QStringLiteral("; error: ") + outcome.errorText;
    const QString output = QString::fromUtf8(outcome.standardError).trimmed();
    if (!output.isEmpty())
        text += QStringLiteral("; output: ") + output;
    return text + QLatin1Char('}');
}

} // namespace

QString PrivilegedHelperManager::toRaw(HelperStatus status)
{
    switch (status) {
    case HelperStatus::installed:
        return QStringLiteral("installed");
    case HelperStatus::noFound:
        return QStringLiteral("noFound");
    case HelperStatus::needUpdate:
        return QStringLiteral("needUpdate");
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new case is not handled.
    return {};
}

PrivilegedHelperManager::Environment PrivilegedHelperManager::Environment::standard()
{
    Environment environment;
    environment.socketPath = HelperProtocol::defaultSocketPath();
    environment.bundledHelperPath = HelperInstallLayout::bundledHelperPath();
    environment.requiredVersion = bundledHelperVersion();
    // A helper the user started on a socket of their choosing is not installed anywhere.
    if (!qEnvironmentVariableIsSet(HelperProtocol::kSocketPathEnv))
        environment.installedToolPath = HelperInstallLayout::installedToolPath();
    environment.unitPath = HelperInstallLayout::unitPath();
    environment.installer = HelperInstaller::Options::standard();
    return environment;
}

PrivilegedHelperManager& PrivilegedHelperManager::shared()
{
    // Kept for the process, like every request it hands out.
    static PrivilegedHelperManager* const instance = new PrivilegedHelperManager(Environment::standard());
    return *instance;
}

// The installer is built from m_environment, not from the parameter, which has been moved from by
// then. This relies on m_environment being declared before m_installer.
PrivilegedHelperManager::PrivilegedHelperManager(Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_installer(m_environment.installer)
    , m_exitHandler(&PrivilegedHelperManager::exitNow)
    , m_languageProvider(&PrivilegedHelperManager::defaultLanguage)
{}

PrivilegedHelperManager::~PrivilegedHelperManager() = default;

void PrivilegedHelperManager::setExitHandler(ExitHandler handler)
{
    m_exitHandler = std::move(handler);
}

void PrivilegedHelperManager::setLanguageProvider(LanguageProvider provider)
{
    m_languageProvider = std::move(provider);
}

void PrivilegedHelperManager::exitNow(int status)
{
    // Must come first: _Exit() runs no destructors or exit handlers, so nothing later would write
    // out pending log lines.
    Logger::shared().flush();
    std::_Exit(status);
}

QString PrivilegedHelperManager::defaultLanguage()
{
    const auto chosen = SettingsStore::standard().stringValue(QLatin1String(kSelectedLanguageKey));
    // An empty stored value counts as no choice, just like a missing one.
    return chosen && !chosen->isEmpty() ? *chosen : Localization::systemLanguage();
}

QString PrivilegedHelperManager::bundledHelperVersion()
{
    return QStringLiteral(FERNWICK_VERSION);
}

void PrivilegedHelperManager::checkInstall()
{
    log(ClashLogLevel::debug, QStringLiteral("checkInstall"), "checkInstall()");
    getHelperStatus(statusHandler());
}

// The handler may be called long after it was made, by a reply or a time-out, so it holds the
// manager weakly and does nothing once it is gone.
std::function<void(PrivilegedHelperManager::HelperStatus)> PrivilegedHelperManager::statusHandler()
{
    return [weak = QPointer<PrivilegedHelperManager>(this)](HelperStatus status) {
        if (weak)
            weak->handleStatus(status);
    };
}

void PrivilegedHelperManager::handleStatus(HelperStatus status)
{
    log(ClashLogLevel::debug, QStringLiteral("check result: ") + toRaw(status), "checkInstall()");
    switch (status) {
    case HelperStatus::installed:
        finishCheck();
        return;
    case HelperStatus::noFound:
        // Approval is looked at only for noFound: a helper that answered with another version is
        // evidently running, so needUpdate goes straight to the installation.
        if (LoginItemApproval::shared().statusForLegacyService(m_environment.unitPath) ==
            LoginItemApproval::Status::requiresApproval) {
            // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs
            // on without anyone awaiting it.
            approvalThenInstall();
            return;
        }
        queueInstallAttempt();
        return;
    case HelperStatus::needUpdate:
        queueInstallAttempt();
        return;
    }
}

void PrivilegedHelperManager::queueInstallAttempt()
{
    log(ClashLogLevel::debug, QStringLiteral("need to install helper"), "checkInstall()");
    // Posted rather than called, so the alert does not open inside the reply or time-out that
    // delivered the status.
    MainQueue::async([weak = QPointer<PrivilegedHelperManager>(this)] {
        if (weak)
            weak->installAttempt();
    });
}

void PrivilegedHelperManager::finishCheck()
{
    // The relay is set at most once, so a later successful check does not announce the end again.
    if (!m_isHelperCheckFinished.value())
        m_isHelperCheckFinished.accept(true);
}

// Every answer leads on to an installation attempt, including a dismissed alert. The buttons only
// decide what happens before it: opening the settings, or removing the helper first.
QCoro::Task<> PrivilegedHelperManager::approvalThenInstall()
{
    const QPointer<PrivilegedHelperManager> self(this);
    const int answer = co_await AlertPresenter::ask(approvalAlert());
    if (!self)
        co_return;
    if (answer == kOpenLoginItemsButton)
        LoginItemApproval::shared().openSystemSettingsLoginItems();
    else if (answer == kResetDaemonButton)
        co_await removeInstallHelper();
    // Tested again because the removal above may have waited for several seconds.
    if (self)
        queueInstallAttempt();
}

QCoro::Task<> PrivilegedHelperManager::installAttempt()
{
    const QPointer<PrivilegedHelperManager> self(this);
    const bool goOn = co_await showInstallHelperAlert();
    if (!self)
        co_return;
    if (!goOn) {
        // The default handler never returns, but a replaced one may, so the coroutine ends
        // explicitly.
        m_exitHandler(0);
        co_return;
    }
    // "Cancel" also comes back as true from the alert, so only this flag keeps the installer from
    // running.
    if (m_cancelInstallCheck)
        co_return;
    co_await legacyInstallHelper();
    if (!self)
        co_return;
    invalidateConnection();
    // The freshly started helper needs a moment before it listens.
    co_await QCoro::sleepFor(Clock::scaled(kInstallRecheckDelay));
    // The flag is read again because another attempt's alert may have been cancelled during the
    // installation or the pause.
    if (!self || m_cancelInstallCheck)
        co_return;
    log(ClashLogLevel::debug, QStringLiteral("checkInstall"), "checkInstall()");
    getHelperStatus(statusHandler());
}

void PrivilegedHelperManager::getHelperStatus(std::function<void(HelperStatus)> callback)
{
    // Shared because std::function copies its target: the time-out and the reply each hold a copy,
    // and all of them must see the same once-only flag.
    checkStatus(
        [once = std::make_shared<StatusOnce>(std::move(callback))](HelperStatus status) { (*once)(status); });
}

void PrivilegedHelperManager::checkStatus(std::function<void(HelperStatus)> report)
{
    constexpr auto function = "getHelperStatus(callback:)";

    const QString& required = m_environment.requiredVersion;
    // Without a known version or a runnable bundled copy there is nothing to compare with or
    // install from. isExecutable() is also false for a missing file.
    if (required.isEmpty() || !QFileInfo(m_environment.bundledHelperPath).isExecutable()) {
        log(ClashLogLevel::info, QStringLiteral("check helper status fail"), function);
        report(HelperStatus::noFound);
        return;
    }
    // Skips the 15-second wait when the installed file is plainly absent. With no path set, the
    // socket alone decides.
    if (m_environment.installedToolPath && !QFileInfo::exists(*m_environment.installedToolPath)) {
        report(HelperStatus::noFound);
        return;
    }

    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [timer, report] {
        log(ClashLogLevel::info,
            QStringLiteral("check helper timeout time: ") +
                seconds(std::chrono::duration<double>(kHelperCheckTimeout).count()),
            function);
        timer->deleteLater();
        report(HelperStatus::noFound);
    });
    // Each check owns its time-out; a later check leaves an earlier one running, since each reports to
    // its own caller.
    timer->start(Clock::timeoutMs(kHelperCheckTimeout));

    auto remote = helper();
    // Nothing is reported here, since the timer is already running and will report noFound. That
    // is why it is started before the connection is requested.
    if (!remote)
        return;
    // The status has its own time-out; the connection stays open past it, so that a late reply is
    // still read (and then ignored).
    remote->setTimeout(kHelperCheckTimeout * 2);
    // With an unscaled time-out, a reply after 20 seconds is still read and logged, but the timer
    // has reported noFound at 15, so StatusOnce drops it.
    remote->send(
        HelperRequest::getVersion(), this,
        [weakTimer = QPointer<QTimer>(timer), report, started, required](const QJsonValue& reply) {
            // Null when the time-out came first, as the timer deletes itself after firing.
            if (weakTimer) {
                weakTimer->stop();
                weakTimer->deleteLater();
            }
            // A reply that is not a string becomes an empty version. The required version was
            // checked to be non-empty, so this ends as needUpdate.
            const QString version = reply.toString();
            log(ClashLogLevel::info,
                QStringLiteral("helper version ") + version + QStringLiteral(" require version ") + required,
                function);
            const HelperStatus status =
                version == required ? HelperStatus::installed : HelperStatus::needUpdate;
            log(ClashLogLevel::info,
                QStringLiteral("check helper using time: ") + seconds(double(started->nsecsElapsed()) / 1e9),
                function);
            report(status);
        });
}

// Each call takes a new number, starting at 1. A relative or empty socket path returns none before
// a number is used, leaving m_connection as it was.
std::optional<HelperRemoteProxy> PrivilegedHelperManager::helper(std::function<void()> failture)
{
    if (!QDir::isAbsolutePath(m_environment.socketPath))
        return std::nullopt;
    const quint64 serial = m_nextConnectionSerial++;
    // The previous connection is let go, not cut: a request still in flight on it finishes.
    m_connection = serial;
    return HelperRemoteProxy(HelperClient(m_environment.socketPath), serial,
                             [failture = std::move(failture)](const QString& error) {
                                 log(ClashLogLevel::info,
                                     QStringLiteral("Helper connection was closed with error: ") + error,
                                     "helper(failture:)");
                                 if (failture)
                                     failture();
                             });
}

// Forgets only the number of the latest connection; proxies already handed out are not touched.
// Without a number there is nothing to drop and nothing is logged.
void PrivilegedHelperManager::invalidateConnection()
{
    if (!m_connection)
        return;
    m_connection.reset();
    log(ClashLogLevel::info, QStringLiteral("XPC Connection Invalidated"), "helper(failture:)");
}

AlertRequest PrivilegedHelperManager::installHelperAlert() const
{
    // A provider set to an empty function falls back to the default language instead of throwing
    // when called.
    const QString language = m_languageProvider ? m_languageProvider() : defaultLanguage();
    const auto text = [&language](const char* key) {
        return Localization::localized(QLatin1String(key), language);
    };
    return AlertRequest{text(kInstallAlertMessage),
                        {},
                        {text("Legacy Install"), text("Quit"), text("Cancel")},
                        AlertStyle::warning};
}

AlertRequest PrivilegedHelperManager::approvalAlert()
{
    // Follows the system's language, whereas the install alert follows the application's setting.
    const auto text = [](const char* key) { return Localization::localizedForSystem(QLatin1String(key)); };
    return AlertRequest{text(kApprovalMessage) + QLatin1Char('\n') + text(kApprovalResetHint),
                        {},
                        {text("Open System Login Item Setting"), text("Reset Daemon")},
                        AlertStyle::informational};
}

QCoro::Task<bool> PrivilegedHelperManager::showInstallHelperAlert()
{
    const QPointer<PrivilegedHelperManager> self(this);
    const int answer = co_await AlertPresenter::ask(installHelperAlert());
    if (answer == kLegacyInstallButton)
        co_return true;
    if (answer == kQuitButton)
        co_return false;
    // "Cancel", and an alert nobody could see or answer: the launch goes on without a helper rather
    // than offering the password prompt again and again to no one.
    if (self) {
        // Set before finishCheck(), so whoever reacts to the finished check already finds the
        // cancellation recorded.
        m_cancelInstallCheck = true;
        finishCheck();
    }
    log(ClashLogLevel::error, QStringLiteral("cancelInstallCheck = true"), "showInstallHelperAlert()");
    co_return true;
}

QCoro::Task<> PrivilegedHelperManager::legacyInstallHelper()
{
    co_await runScriptWithRootPermission(m_installer.installArguments());
}

QCoro::Task<> PrivilegedHelperManager::removeInstallHelper()
{
    const QPointer<PrivilegedHelperManager> self(this);
    co_await runScriptWithRootPermission(m_installer.resetArguments());
    if (!self)
        co_return;
    // The removed helper was at the other end, so its connection number is dropped before the
    // pause.
    invalidateConnection();
    co_await QCoro::sleepFor(Clock::scaled(kDaemonResetPause));
}

QCoro::Task<> PrivilegedHelperManager::runScriptWithRootPermission(QStringList arguments)
{
    constexpr auto function = "runScriptWithRootPermission(script:)";
    // No QPointer is needed here, because nothing after this wait touches a member.
    const auto outcome = co_await m_installer.run(std::move(arguments));
    // A script that could not be started is logged and the task still completes normally, so
    // callers continue as after a finished run.
    if (!outcome.started) {
        log(ClashLogLevel::info, QStringLiteral("apple script failed"), function);
        co_return;
    }
    log(ClashLogLevel::info, QStringLiteral("apple script result: ") + describe(outcome), function);
}

} // namespace fw
