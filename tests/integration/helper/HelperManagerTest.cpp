// PrivilegedHelperManager against the helper daemon on a temporary socket (and, where the daemon cannot
// misbehave on purpose, against a small in-test listener). pkexec is played by programs that record
// how they were called.

#include "base/Clock.h"
#include "base/Logger.h"
#include "base/SettingsStore.h"
#include "HelperDaemon.h"
#include "HelperManagerTestSupport.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/doubles/ScriptedLoginItemApproval.h"
#include "support/ProcessSignal.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperInstallLayout.h"
#include "system/helper/HelperProtocol.h"
#include "system/helper/PrivilegedHelperManager.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <unistd.h>

using namespace fw;
using namespace fw::test;
using HelperStatus = PrivilegedHelperManager::HelperStatus;

namespace {

// Short enough to wait out the 15 s time-out, long enough for a loaded machine to answer in time.
constexpr double kTimeScale = 0.1;

// Gathers what a check does to the world outside the manager: alerts go to `alerts`, exit requests
// to `exits`, and pkexec runs to a log file. The daemon is not started here, because some cases
// need a listener of their own or none at all.
class HelperManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The check's debug lines are part of what the cases look at.
        SettingsStore::standard().set(QStringLiteral("selectLoggingApiLevel"), QStringLiteral("debug"));
        Clock::setScaleForTesting(kTimeScale);
        m_tools = TestEnvironment::root() + QStringLiteral("/tools-pkexec");
        QDir().mkpath(m_tools);
        // The fake tool gets the name pkexec through this link. QFile::link does not replace an
        // existing file, so the assertion also requires a test root without one.
        ASSERT_TRUE(
            QFile::link(HelperDaemon::binary(QStringLiteral("fernwick-helper-fake-tool")), recorder()));
        // The recorder is a child process and learns its log path from the inherited environment,
        // so this has to be set before an installer run.
        qputenv("FERNWICK_FAKE_TOOL_LOG", QFile::encodeName(pkexecLog()));
    }

    QString recorder() const { return m_tools + QStringLiteral("/pkexec"); }
    QString pkexecLog() const { return TestEnvironment::root() + QStringLiteral("/pkexec-calls.jsonl"); }

    // Reads the log anew at each call, so it can be polled while an installer runs. Without a file
    // the list is empty, which is what the cases that expect no pkexec run rely on. A line that is
    // not valid JSON still counts as a call, with no arguments.
    QList<QStringList> pkexecCalls() const
    {
        QList<QStringList> calls;
        QFile file(pkexecLog());
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                // The newline after the last record leaves an empty piece at the end of the split,
                // which must not count as a call.
                if (!line.isEmpty())
                    calls.append(
                        QJsonDocument::fromJson(line).object().value("args").toVariant().toStringList());
            }
        }
        return calls;
    }

    // Builds the paths and versions a manager works with. `bundledHelper` is both the
    // application's copy and the file handed to the installer, so a case that replaces it changes
    // the two together.
    PrivilegedHelperManager::Environment
    environmentFor(const QString& socketPath, const QString& bundledHelper = HelperDaemon::binary(
                                                  QLatin1String(HelperProtocol::kHelperLabel))) const
    {
        PrivilegedHelperManager::Environment environment;
        environment.socketPath = socketPath;
        environment.bundledHelperPath = bundledHelper;
        // The required version comes from the build and not from `bundledHelper`, so pointing that
        // at another file leaves it as it is.
        environment.requiredVersion = PrivilegedHelperManager::bundledHelperVersion();
        environment.unitPath = HelperInstallLayout::unitPath();
        // With the recorder as the pkexec program, an install attempt ends up in the log that
        // pkexecCalls() reads.
        environment.installer = HelperInstaller::Options{
            recorder(), HelperInstallLayout::installerScriptPath(), bundledHelper, ::getuid()};
        return environment;
    }

    // The daemon started, and where a manager finds it; the application's copy of the helper is of
    // `bundledVersion`, or of the daemon's own when none is given.
    PrivilegedHelperManager::Environment daemonEnvironment(const QString& bundledVersion = {})
    {
        // An ASSERT needs a function returning void, so a failed start is recorded here and the
        // case goes on.
        EXPECT_TRUE(daemon.start());
        auto environment = environmentFor(daemon.socketPath());
        // Just the requirement changes; the daemon keeps reporting its own version. Passing
        // "0.9.0" therefore makes the check see FERNWICK_VERSION against 0.9.0 and report
        // needUpdate.
        if (!bundledVersion.isEmpty())
            environment.requiredVersion = bundledVersion;
        return environment;
    }

    // Makes a manager whose exit requests are noted instead of ending the test process. The
    // handler captures the fixture, so the manager must not outlive it; the cases keep theirs in
    // local variables.
    std::unique_ptr<PrivilegedHelperManager> makeManager(PrivilegedHelperManager::Environment environment)
    {
        auto manager = std::make_unique<PrivilegedHelperManager>(std::move(environment));
        manager->setExitHandler([this](int status) { exits.append(status); });
        // A fixed language lets the cases compare alert texts and button titles word for word.
        manager->setLanguageProvider([] { return QStringLiteral("en"); });
        return manager;
    }

    // Asks for the status and returns all reports that came in by the end of the wait. An empty
    // list means that none came within `waitMs`, and more than one entry would show a callback
    // that ran twice.
    static QList<HelperStatus> statusOf(PrivilegedHelperManager& manager, int waitMs = 10000)
    {
        // Shared with the callback, because a report may still arrive after the wait has given up
        // and this function has returned.
        auto reported = std::make_shared<QList<HelperStatus>>();
        manager.getHelperStatus([reported](HelperStatus status) { reported->append(status); });
        waitUntil([reported] { return !reported->isEmpty(); }, waitMs);
        return *reported;
    }

    // Its own delays at their real length: the cases never wait for them.
    HelperDaemon daemon{HelperDaemon::Options{.timeScale = 1.0}};
    ScriptedAlertPresenter alerts;
    // Statuses passed to the exit handler, in order; empty means that the manager has not asked to
    // quit.
    QList<int> exits;
    QString m_tools;
};

} // namespace

TEST_F(HelperManagerTest, SameVersionFinishesWithoutAlert)
{
    auto manager = makeManager(daemonEnvironment());

    manager->checkInstall();
    ASSERT_TRUE(waitUntil([&] { return manager->isHelperCheckFinished().value(); }));
    EXPECT_TRUE(alerts.presented().isEmpty());
    EXPECT_TRUE(pkexecCalls().isEmpty());
    // The finished flag is also set after a cancel, so this tells that the check ended with a
    // matching version.
    EXPECT_FALSE(manager->cancelInstallCheck());

    const QString log = loggedText();
    EXPECT_TRUE(log.contains(QStringLiteral("PrivilegedHelperManager.cpp checkInstall() checkInstall")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("[info] PrivilegedHelperManager.cpp getHelperStatus(callback:) helper "
                                    "version " FERNWICK_VERSION " require version " FERNWICK_VERSION)));
    EXPECT_TRUE(log.contains(QStringLiteral("getHelperStatus(callback:) check helper using time: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("checkInstall() check result: installed")));
    // The reply stopped the time-out: no timer of the check is left to report afterwards.
    ASSERT_TRUE(drainMainQueue());
    // A stopped timer may well remain as a child of the manager, so the loop looks at activity and
    // not at existence.
    for (const QTimer* timer : manager->findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive()) << timer->interval();
    // The log is fetched again, since the copy taken above cannot show what was written later.
    EXPECT_FALSE(loggedText().contains(QStringLiteral("check helper timeout time")));
}

TEST_F(HelperManagerTest, DifferentVersionOffersTheInstallRunsItOnceAndChecksAgain)
{
    // The recorder installs nothing, so the second check finds the same mismatch as the first.
    // That brings a second alert, and its answer 2 is what ends the loop.
    auto manager = makeManager(daemonEnvironment("0.9.0"));
    alerts.answers = {0, 2}; // "Legacy Install", then "Cancel" at the second offer

    manager->checkInstall();
    ASSERT_TRUE(waitUntil([&] { return manager->isHelperCheckFinished().value(); }));

    ASSERT_EQ(alerts.presented().size(), 2);
    const AlertRequest& alert = alerts.presented().first();
    EXPECT_EQ(alert.messageText,
              QStringLiteral("Fernwick needs to install/update a helper tool with administrator "
                             "privileges, otherwise Fernwick won't be able to configure system "
                             "proxy."));
    // Scripted answers are positions in this list: 0 installs, 1 quits, 2 cancels. A new order
    // here would change what the other cases choose.
    EXPECT_EQ(alert.buttons, (QStringList{"Legacy Install", "Quit", "Cancel"}));
    EXPECT_EQ(alert.style, AlertStyle::warning);

    // One installer run, as root through pkexec, with the installer's fixed argument list.
    ASSERT_EQ(pkexecCalls().size(), 1);
    // Comparing whole lists also catches an extra argument, a changed order, or a path and an
    // option joined into one string.
    EXPECT_EQ(pkexecCalls().first(), (QStringList{HelperInstallLayout::installerScriptPath(), "install",
                                                  "--helper", manager->environment().installer.helperPath,
                                                  "--serve-uid", QString::number(::getuid())}));
    const QString log = loggedText();
    // One comparison comes from the first check and one from the check after the installer run.
    EXPECT_EQ(log.count(QStringLiteral("helper version " FERNWICK_VERSION " require version 0.9.0")), 2);
    EXPECT_EQ(log.count(QStringLiteral("check result: needUpdate")), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("checkInstall() need to install helper")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("runScriptWithRootPermission(script:) apple script result: nil")));
    EXPECT_TRUE(log.contains(QStringLiteral("[error] PrivilegedHelperManager.cpp showInstallHelperAlert() "
                                            "cancelInstallCheck = true")));
    EXPECT_TRUE(manager->cancelInstallCheck());
    EXPECT_TRUE(exits.isEmpty());
}

TEST_F(HelperManagerTest, ASuccessfulInstallFinishesAtTheNextCheck)
{
    // The installed helper is an older one until the installer has run.
    FakeHelperListener helper;
    // The reported version has to change in the middle of the case, which the daemon cannot do, so
    // a listener with settable replies takes its place.
    helper.replies[QStringLiteral("getVersion")] = QStringLiteral("0.9.0");
    auto manager = makeManager(environmentFor(helper.socketPath()));
    alerts.answers = {0};

    manager->checkInstall();
    // The condition also drives the case: at the first poll that sees a recorded pkexec call it
    // switches the listener to the new version. This has to happen before the next check asks, or
    // a second alert would appear with no scripted answer.
    ASSERT_TRUE(waitUntil([&] {
        if (!pkexecCalls().isEmpty())
            helper.replies[QStringLiteral("getVersion")] = QStringLiteral(FERNWICK_VERSION);
        return manager->isHelperCheckFinished().value();
    }));
    EXPECT_EQ(alerts.presented().size(), 1);
    EXPECT_EQ(pkexecCalls().size(), 1);
    EXPECT_FALSE(manager->cancelInstallCheck());
    const QString log = loggedText();
    EXPECT_TRUE(log.contains(QStringLiteral("helper version 0.9.0 require version " FERNWICK_VERSION)));
    EXPECT_TRUE(log.contains(QStringLiteral("check result: installed")));
}

TEST_F(HelperManagerTest, TheApplicationsCopyIsNeverRunForItsVersion)
{
    ASSERT_TRUE(daemon.start());
    // The application's copy would count its runs: the version it answers with is the build's.
    const QString runs = TestEnvironment::root() + QStringLiteral("/runs");
    const QString bundled = TestEnvironment::root() + QStringLiteral("/counting-helper");
    // If this script were asked for its version, two things would show it: the `runs` file would
    // exist, and 0.0.1 would not match the daemon's version.
    writeExecutable(bundled, "#!/bin/sh\necho run >> '" + QFile::encodeName(runs) + "'\necho 0.0.1\n");
    auto manager = makeManager(environmentFor(daemon.socketPath(), bundled));
    EXPECT_EQ(manager->environment().requiredVersion, QStringLiteral(FERNWICK_VERSION));

    EXPECT_EQ(statusOf(*manager), QList<HelperStatus>{HelperStatus::installed});
    bool installed = false;
    // The manager and the flag are passed as parameters, not captured. The closure is a temporary
    // that is gone after this statement, while the coroutine may resume later. Its references stay
    // valid because the wait below holds the locals until `finished` is set.
    [](PrivilegedHelperManager& m, bool& finished) -> QCoro::Task<> {
        QStringList arguments{QStringLiteral("install")};
        co_await m.runScriptWithRootPermission(std::move(arguments));
        finished = true;
    }(*manager, installed);
    ASSERT_TRUE(waitUntil([&] { return installed; }));
    // Asked once more, so that a run of the copy caused by the installer step or by a later check
    // would be noticed too.
    EXPECT_EQ(statusOf(*manager), QList<HelperStatus>{HelperStatus::installed});
    EXPECT_FALSE(QFile::exists(runs));

    // A copy that cannot be run cannot be installed either.
    QFile::setPermissions(bundled, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(statusOf(*manager, 1000), QList<HelperStatus>{HelperStatus::noFound});
    // The count of one belongs to the check just made, so the two earlier checks logged no such
    // failure.
    EXPECT_EQ(loggedText().count(QStringLiteral("getHelperStatus(callback:) check helper status fail")), 1);
}

TEST_F(HelperManagerTest, CancelFinishesAndNeverChecksAgain)
{
    // Here the required version is 2.0.0, and the answer 2 picks Cancel at the first offer, before
    // any installer run.
    auto manager = makeManager(daemonEnvironment("2.0.0"));
    alerts.answers = {2};

    manager->checkInstall();
    ASSERT_TRUE(waitUntil([&] { return manager->isHelperCheckFinished().value(); }));
    // Five recheck delays are enough for a wrongly scheduled check to run and show itself in the
    // counts below.
    settle(Clock::scaledMs(PrivilegedHelperManager::kInstallRecheckDelay) * 5);
    EXPECT_EQ(alerts.presented().size(), 1);
    EXPECT_TRUE(pkexecCalls().isEmpty());
    // Each comparison logs the required version, so a single line means a single check.
    EXPECT_EQ(loggedText().count(QStringLiteral("require version 2.0.0")), 1);
    EXPECT_TRUE(manager->cancelInstallCheck());
}

TEST_F(HelperManagerTest, QuitEndsTheProcessWithStatusZero)
{
    auto manager = makeManager(daemonEnvironment("0.9.0"));
    alerts.answers = {1};

    manager->checkInstall();
    // The wait is on the exit request, because quitting leaves the finished flag unset, as checked
    // below.
    ASSERT_TRUE(waitUntil([&] { return !exits.isEmpty(); }));
    // The handler returns, where a real exit would not, so the manager lives on. The pause shows
    // that it neither checks nor asks again.
    settle(Clock::scaledMs(PrivilegedHelperManager::kInstallRecheckDelay) * 5);
    EXPECT_EQ(exits, QList<int>{0});
    EXPECT_TRUE(pkexecCalls().isEmpty());
    EXPECT_FALSE(manager->isHelperCheckFinished().value());
    EXPECT_EQ(alerts.presented().size(), 1);
}

// Only the check's time-out can end these two checks, so it may be short: 0.3 s.
constexpr double kWaitedOutTimeoutScale = 0.02;

TEST_F(HelperManagerTest, ASilentHelperIsNotFoundAfterTheTimeOut)
{
    Clock::setTimeoutScaleForTesting(kWaitedOutTimeoutScale);
    auto manager = makeManager(daemonEnvironment());
    // A stopped process keeps its listening socket, so a connection can still be made but no reply
    // comes. The daemon was started by daemonEnvironment() above, so its process id is known by
    // now.
    ASSERT_TRUE(signalProcess(daemon.process().processId(), SIGSTOP));

    // The lower bound tells a time-out from an early failure: with the 0.3 s wait, nine tenths are
    // 270 ms.
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(statusOf(*manager), QList<HelperStatus>{HelperStatus::noFound});
    // Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(elapsed.elapsed(), Clock::timeoutMs(PrivilegedHelperManager::kHelperCheckTimeout) * 9 / 10);
    // The daemon has to run again before it is shut down, since a stopped process does not act on
    // a request to terminate until it is continued.
    ASSERT_TRUE(signalProcess(daemon.process().processId(), SIGCONT));
    // The log gives the unscaled 15.0 s even though the wait here was much shorter.
    EXPECT_TRUE(loggedText().contains(QStringLiteral(
        "[info] PrivilegedHelperManager.cpp getHelperStatus(callback:) check helper timeout time: 15.0")));
}

TEST_F(HelperManagerTest, AReplyAfterTheTimeOutIsIgnored)
{
    FakeHelperListener helper;
    helper.replies[QStringLiteral("getVersion")] = QStringLiteral(FERNWICK_VERSION);
    // The reply is held back until release(), so the time-out is certain to report first.
    helper.held = true;
    auto manager = makeManager(environmentFor(helper.socketPath()));

    // Kept in shared ownership, because the callback could still be called when the case has ended
    // early.
    auto reported = std::make_shared<QList<HelperStatus>>();
    manager->getHelperStatus([reported](HelperStatus status) { reported->append(status); });
    ASSERT_TRUE(waitUntil([reported] { return !reported->isEmpty(); }));
    helper.release();
    // The late version is logged even though its result is dropped. Waiting for that line proves
    // that the reply arrived, without which the single report below would mean little.
    ASSERT_TRUE(
        waitUntil([] { return loggedText().contains(QStringLiteral("helper version " FERNWICK_VERSION)); }));
    // Gives a second report, if one were queued, the chance to run before the list is compared.
    ASSERT_TRUE(drainMainQueue());
    EXPECT_EQ(*reported, QList<HelperStatus>{HelperStatus::noFound});
}

TEST_F(HelperManagerTest, NoHelperListeningIsNotFoundAfterTheTimeOut)
{
    Clock::setTimeoutScaleForTesting(kWaitedOutTimeoutScale);
    auto manager =
        makeManager(environmentFor(TestEnvironment::runtimeDir() + QStringLiteral("/none/helper.sock")));
    // A refused connection does not end the check by itself: the failure is logged, and the result
    // still comes from the time-out, so both lines are expected.
    EXPECT_EQ(statusOf(*manager), QList<HelperStatus>{HelperStatus::noFound});
    const QString log = loggedText();
    EXPECT_TRUE(log.contains(QStringLiteral("helper(failture:) Helper connection was closed with error: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("check helper timeout time: 15.0")));
}

TEST_F(HelperManagerTest, MissingPiecesAreNotFoundAtOnce)
{
    ASSERT_TRUE(daemon.start());

    // The installed helper is missing: nothing is asked and nothing logged.
    auto environment = environmentFor(daemon.socketPath());
    // Although the daemon listens and would answer, a missing installed tool must settle the
    // matter before a connection is made.
    environment.installedToolPath = TestEnvironment::root() + QStringLiteral("/usr/local/libexec/missing");
    auto manager = makeManager(environment);
    // The wait is cut to one second, because the answer should come straight away and not through
    // the time-out.
    EXPECT_EQ(statusOf(*manager, 1000), QList<HelperStatus>{HelperStatus::noFound});
    // With no request sent, there is no connection to name.
    EXPECT_FALSE(manager->connection().has_value());

    // The application's own copy says no version.
    auto unreadable =
        makeManager(environmentFor(daemon.socketPath(), TestEnvironment::root() + "/no-such-helper"));
    EXPECT_EQ(statusOf(*unreadable, 1000), QList<HelperStatus>{HelperStatus::noFound});
    const QString log = loggedText();
    // Both managers write to the same log, so a count of one also shows that the first of them
    // logged no failure.
    EXPECT_EQ(log.count(QStringLiteral("getHelperStatus(callback:) check helper status fail")), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("timeout")));
}

TEST_F(HelperManagerTest, EveryRequestHasAConnectionOfItsOwn)
{
    FakeHelperListener helper;
    helper.replies[QStringLiteral("getVersion")] = QStringLiteral("7.7.7");
    auto manager = makeManager(environmentFor(helper.socketPath()));

    // Both are requested before either is used, so a connection that was reused or replaced would
    // show in the serials.
    auto first = manager->helper();
    auto second = manager->helper();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->connectionSerial(), second->connectionSerial());
    // The manager reports the connection it opened last; the first one still works, as its reply
    // below shows.
    EXPECT_EQ(manager->connection(), second->connectionSerial());

    QStringList replies;
    first->send(HelperRequest::getVersion(), nullptr,
                [&](const QJsonValue& v) { replies.append(v.toString()); });
    second->send(HelperRequest::getVersion(), nullptr,
                 [&](const QJsonValue& v) { replies.append(v.toString()); });
    ASSERT_TRUE(waitUntil([&] { return replies.size() == 2; }));
    // Two accepted connections on the listener's side confirm that the differing serials stand for
    // separate sockets.
    EXPECT_EQ(helper.connections(), 2);
    EXPECT_EQ(helper.methods(), (QStringList{"getVersion", "getVersion"}));
    EXPECT_EQ(replies, (QStringList{"7.7.7", "7.7.7"}));
}

TEST_F(HelperManagerTest, AFailedConnectionRunsItsFailureClosureOnce)
{
    auto manager =
        makeManager(environmentFor(TestEnvironment::runtimeDir() + QStringLiteral("/none/helper.sock")));
    int failures = 0;
    bool replied = false;
    // The closure counts its calls instead of setting a flag, so that a second call for the same
    // failure can be seen.
    auto remote = manager->helper([&failures] { ++failures; });
    ASSERT_TRUE(remote);
    remote->send(HelperRequest::getVersion(), nullptr, [&replied](const QJsonValue&) { replied = true; });
    ASSERT_TRUE(waitUntil([&] { return failures > 0; }));
    // Waiting for the first failure is not enough: a repeated one could still be queued, so the
    // queue is emptied before the count is compared.
    ASSERT_TRUE(drainMainQueue());
    EXPECT_EQ(failures, 1);
    // A failed request is reported through the failure closure alone; the reply callback is not
    // run with an empty value.
    EXPECT_FALSE(replied);
    EXPECT_TRUE(loggedText().contains(QStringLiteral("Helper connection was closed with error: ")));

    // A socket path that is no path gives no connection at all: nothing is sent.
    auto nowhere = makeManager(environmentFor(QString()));
    EXPECT_FALSE(nowhere->helper().has_value());
}

TEST_F(HelperManagerTest, ApprovalAlertComesBeforeTheInstallAlert)
{
    ScriptedLoginItemApproval approval(LoginItemApproval::Status::requiresApproval);
    auto environment = daemonEnvironment();
    // The daemon runs, but the missing tool makes the status noFound, so the install alert follows
    // once the approval question is dealt with.
    environment.installedToolPath = TestEnvironment::root() + QStringLiteral("/missing-tool");
    auto manager = makeManager(environment);
    alerts.answers = {1, 2}; // "Reset Daemon", then "Cancel"

    manager->checkInstall();
    ASSERT_TRUE(waitUntil([&] { return manager->isHelperCheckFinished().value(); }));
    ASSERT_EQ(alerts.presented().size(), 2);
    EXPECT_EQ(alerts.presented()[0].messageText,
              QStringLiteral(
                  "Fernwick use a daemon helper to setup your system proxy. Please enable Fernwick in the "
                  "Login Items under the Allow in the Background section and relaunch the app\nIf you can "
                  "not find Fernwick in the settings, you can try reset daemon"));
    EXPECT_EQ(alerts.presented()[0].buttons, (QStringList{"Open System Login Item Setting", "Reset Daemon"}));
    EXPECT_EQ(alerts.presented()[1].buttons, (QStringList{"Legacy Install", "Quit", "Cancel"}));
    // The approval is asked for once, and for the unit file's path.
    EXPECT_EQ(approval.askedPaths, QStringList{HelperInstallLayout::unitPath()});
    // Choosing "Reset Daemon" runs the installer script with `reset`. The install alert that
    // follows is cancelled, so no `install` call may appear beside it.
    EXPECT_EQ(pkexecCalls(), (QList<QStringList>{{HelperInstallLayout::installerScriptPath(), "reset"}}));
    // The settings page belongs to the first button, which was not chosen.
    EXPECT_EQ(approval.settingsOpened, 0);
}

TEST_F(HelperManagerTest, OnLinuxNothingWaitsForApproval)
{
    // This case sets no scripted approval. A status of requiresApproval here would bring up the
    // approval alert seen in the case before.
    EXPECT_EQ(LoginItemApproval::shared().statusForLegacyService(HelperInstallLayout::unitPath()),
              LoginItemApproval::Status::enabled);
}

TEST_F(HelperManagerTest, TheInstallerRunsThroughPkexecWithThePathIntact)
{
    // pkexec's stand-in here runs its arguments, so the real installer runs, into DESTDIR.
    const QString bundle = TestEnvironment::root() + QStringLiteral("/Fern \"wick\" $(id) `id` 'x'");
    ASSERT_TRUE(QDir().mkpath(bundle));
    const QString helperCopy = bundle + QLatin1Char('/') + QLatin1String(HelperProtocol::kHelperLabel);
    ASSERT_TRUE(QFile::copy(HelperDaemon::binary(QLatin1String(HelperProtocol::kHelperLabel)), helperCopy));
    const QString destdir = TestEnvironment::root() + QStringLiteral("/destdir");
    // The script inherits this through env and puts its files below the test root instead of the
    // real system directories.
    qputenv("DESTDIR", QFile::encodeName(destdir));

    // The installer is called directly and needs no helper connection, so an empty socket path
    // will do.
    auto environment = environmentFor(QString(), helperCopy);
    // Called with the script and its arguments, env simply runs them, without asking for rights.
    environment.installer.pkexecProgram = QStringLiteral("/usr/bin/env");
    auto manager = makeManager(environment);
    bool done = false;
    [](PrivilegedHelperManager& m, bool& finished) -> QCoro::Task<> {
        co_await m.legacyInstallHelper();
        finished = true;
    }(*manager, done);
    // Real files are copied here by real processes, so the wait is longer than usual.
    ASSERT_TRUE(waitUntil([&] { return done; }, 30000));
    // The variable belongs to the whole test process, so it is taken back as soon as the run is
    // over.
    qunsetenv("DESTDIR");

    QFile installed(destdir + HelperInstallLayout::installedToolPath());
    QFile source(helperCopy);
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE, so that a mismatch does not print two whole binaries.
    EXPECT_TRUE(installed.readAll() == source.readAll());
    EXPECT_TRUE(QFileInfo::exists(destdir + HelperInstallLayout::unitPath()));
    EXPECT_TRUE(loggedText().contains(QStringLiteral("apple script result: nil")));
}

TEST_F(HelperManagerTest, AFailedInstallerRunIsLoggedAndTheLoopGoesOn)
{
    auto environment = daemonEnvironment("0.9.0");
    // No program exists at this path, so the installer cannot even start.
    environment.installer.pkexecProgram = TestEnvironment::root() + QStringLiteral("/no-pkexec-here");
    auto manager = makeManager(environment);
    alerts.answers = {0, 2};

    manager->checkInstall();
    ASSERT_TRUE(waitUntil([&] { return manager->isHelperCheckFinished().value(); }));
    // The failed run is followed by another check, as a good one would be. The version still
    // differs, so the second offer appears, and its Cancel ends the loop.
    EXPECT_EQ(alerts.presented().size(), 2);
    EXPECT_TRUE(
        loggedText().contains(QStringLiteral("runScriptWithRootPermission(script:) apple script failed")));
}
