/*
 * Checks the steps around installing the privileged helper: the argument lists handed to pkexec,
 * the fixed places of unit, tool and script, the process runner, and the environment in which the
 * manager looks for the helper. The argument and path tests only compare values and install
 * nothing. The AsyncProcess tests start real programs through runToEnd(), which turns the
 * coroutine into a plain call by running the event loop.
 */
#include "system/helper/HelperInstaller.h"

#include "base/Clock.h"
#include "platform/AsyncProcess.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperInstallLayout.h"
#include "system/helper/HelperProtocol.h"
#include "system/helper/PrivilegedHelperManager.h"

#include <gtest/gtest.h>
#include <QFile>
#include <unistd.h>

using namespace fw;
using namespace fw::test;

namespace {

// Starts the coroutine and waits until it has stored its outcome. Program, arguments and time
// limit are passed as parameters by value, so they live in the coroutine's frame and not in the
// closure, which is gone after this statement. The outcome is passed by reference, which holds
// because this function waits for it.
AsyncProcess::Outcome runToEnd(QString program, QStringList arguments, std::chrono::milliseconds timeout)
{
    std::optional<AsyncProcess::Outcome> outcome;
    [](QString p, QStringList a, std::chrono::milliseconds t,
       std::optional<AsyncProcess::Outcome>& out) -> QCoro::Task<> {
        out = co_await AsyncProcess::run(std::move(p), std::move(a), t);
    }(std::move(program), std::move(arguments), timeout, outcome);
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }, 20000));
    return outcome.value_or(AsyncProcess::Outcome{});
}

} // namespace

TEST(HelperInstaller, PassesEveryValueAsOneArgument)
{
    // Spaces, quotes, a variable, command substitutions and separators would each be changed or
    // split by a shell. The path must come out as one unchanged list element, so no quoting may be
    // added on the way.
    const QString odd = QStringLiteral("/tmp/a b/\"q\" 'x' $HOME `id` $(id) ;|&/helper");
    const HelperInstaller installer(
        {QStringLiteral("/usr/bin/pkexec"), QStringLiteral("/opt/Fern wick/installer"), odd, 1000});
    // The list starts with the script, because pkexec is the program being run and not one of its
    // own arguments. The reset takes neither a helper path nor a user id.
    EXPECT_EQ(installer.installArguments(),
              (QStringList{"/opt/Fern wick/installer", "install", "--helper", odd, "--serve-uid", "1000"}));
    EXPECT_EQ(installer.resetArguments(), (QStringList{"/opt/Fern wick/installer", "reset"}));
}

TEST(HelperInstaller, StandardOptionsUseTheFixedPlaces)
{
    const auto options = HelperInstaller::Options::standard();
    EXPECT_EQ(options.pkexecProgram, QStringLiteral("/usr/bin/pkexec"));
    EXPECT_EQ(options.scriptPath, HelperInstallLayout::installerScriptPath());
    EXPECT_TRUE(options.scriptPath.endsWith(QStringLiteral("/helper/fernwick-helper-installer")));
    EXPECT_EQ(options.helperPath, HelperInstallLayout::bundledHelperPath());
    // The helper is to serve the user who runs the application, so the id comes from the calling
    // process.
    EXPECT_EQ(options.servedUid, ::getuid());
}

TEST(HelperInstallLayout, OneNameEverywhere)
{
    // Unit, installed tool and bundled helper all take their file names from this one label; a
    // change to one of them alone would break the match between what is installed and what is
    // looked for.
    const QString label = QLatin1String(HelperProtocol::kHelperLabel);
    EXPECT_EQ(HelperInstallLayout::unitName(), label + QStringLiteral(".service"));
    EXPECT_EQ(HelperInstallLayout::unitPath(), QStringLiteral("/etc/systemd/system/") + label + ".service");
    EXPECT_EQ(HelperInstallLayout::installedToolPath(), QStringLiteral("/usr/local/libexec/") + label);
    EXPECT_TRUE(HelperInstallLayout::bundledHelperPath().endsWith(QLatin1Char('/') + label));
}

TEST(AsyncProcess, ReportsOutputAndExitStatus)
{
    // A program that ran and returned 3 has started but not succeeded, and its two output streams
    // are kept apart.
    const auto ok = runToEnd(QStringLiteral("/bin/sh"), {"-c", "printf 'out'; printf 'err' >&2; exit 3"},
                             std::chrono::seconds(10));
    EXPECT_TRUE(ok.started);
    EXPECT_FALSE(ok.succeeded());
    EXPECT_EQ(ok.exitCode, 3);
    EXPECT_EQ(ok.standardOutput, "out");
    EXPECT_EQ(ok.standardError, "err");

    // With no such program there is no exit code to judge by, so started is false and the reason
    // is in the error text.
    const auto missing = runToEnd(TestEnvironment::root() + "/nothing-here", {}, std::chrono::seconds(10));
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.errorText.isEmpty());
}

TEST(AsyncProcess, KillsAProgramThatOutlivesItsTimeOut)
{
    // The scale turns the limit of 10 seconds into 0.1 seconds, far below the 30 seconds the
    // program would sleep. A program that is killed still counts as started.
    Clock::setScaleForTesting(0.01);
    const auto hung = runToEnd(QStringLiteral("/bin/sleep"), {"30"}, std::chrono::seconds(10));
    EXPECT_TRUE(hung.started);
    EXPECT_TRUE(hung.timedOut);
    EXPECT_FALSE(hung.succeeded());
}

TEST(PrivilegedHelperManagerEnvironment, AUserRunHelperIsNotLookedForAsInstalled)
{
    // The variable may be set where the tests run, so it is cleared first to get the installed
    // case.
    qunsetenv(HelperProtocol::kSocketPathEnv);
    const auto installed = PrivilegedHelperManager::Environment::standard();
    EXPECT_EQ(installed.socketPath, HelperProtocol::systemSocketPath());
    EXPECT_EQ(installed.installedToolPath, HelperInstallLayout::installedToolPath());
    EXPECT_EQ(installed.unitPath, HelperInstallLayout::unitPath());
    EXPECT_EQ(installed.bundledHelperPath, HelperInstallLayout::bundledHelperPath());
    // Built together with the helper: the version it must answer with is the build's.
    EXPECT_EQ(installed.requiredVersion, QStringLiteral(FERNWICK_VERSION));

    const QString socket = TestEnvironment::runtimeDir() + QStringLiteral("/mine/helper.sock");
    qputenv(HelperProtocol::kSocketPathEnv, QFile::encodeName(socket));
    const auto userRun = PrivilegedHelperManager::Environment::standard();
    // Cleared right after its use and before the checks, so that later tests do not inherit the
    // path.
    qunsetenv(HelperProtocol::kSocketPathEnv);
    EXPECT_EQ(userRun.socketPath, socket);
    // With a socket path given from outside there is no installed tool to look for, and the empty
    // optional says so.
    EXPECT_FALSE(userRun.installedToolPath.has_value());
}
