#include "StandinCoreProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTcpServer>

using namespace fw::test;

namespace {

struct CoreRun
{
    // Stays -1 for a process that did not exit normally, a value that none of the expected codes
    // here equals.
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to 20 seconds for the program to end, so it is not meant for arguments that leave the
// core serving. The two channels are kept apart because the tests check which one a text goes to.
CoreRun runCore(const QStringList& arguments, const QMap<QString, QString>& environment = {})
{
    QProcess process;
    // The given variables are laid over the inherited environment, so the program keeps what it
    // needs from the system, and a variable of the same name is replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(StandinCoreProcess::programPath(), arguments);
    process.waitForFinished(20000);
    // After a crash QProcess gives no valid exit code, so the status is looked at first.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(StandinCoreCommandLine, VersionBannerHasThirteenWordsAndTheRunningSystem)
{
    const CoreRun run = runCore({"-v"});
    EXPECT_EQ(run.exitCode, 0);
    const QString first = run.out.split(QLatin1Char('\n')).first();
    // Empty parts are skipped, so doubled spaces would not change the count of words. Just the
    // first line of the output is split.
    const QStringList words = first.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(words.size(), 13) << first.toStdString();
    EXPECT_EQ(words[0], "Mihomo");
    EXPECT_EQ(words[1], "Meta");
    EXPECT_EQ(words[2], "v1.19.31");
    EXPECT_EQ(words[3], "linux");

    // The version variable replaces the third word and leaves the rest of the banner, while the
    // banner variable replaces the whole line; the core adds the newline itself.
    EXPECT_TRUE(runCore({"-v"}, {{"FW_CORE_VERSION", "v9.9.9-alpha"}})
                    .out.startsWith("Mihomo Meta v9.9.9-alpha linux"));
    EXPECT_EQ(runCore({"-v"}, {{"FW_CORE_BANNER", "Clash Meta x darwin"}}).out, "Clash Meta x darwin\n");
}

TEST(StandinCoreCommandLine, ConfigurationTestTable)
{
    StandinCoreProcess core;
    const QString good =
        core.copyFixture(QStringLiteral("configs/standin-basic.yaml"), QStringLiteral("good.yaml"));
    const QString brokenRule =
        core.copyFixture(QStringLiteral("configs/standin-broken-rule.yaml"), QStringLiteral("rule.yaml"));
    const QString dir = core.home();
    struct Row
    {
        QString file;
        int exitCode;
        QString lastLine;
        QString errorPart;
    };
    // Building the table also writes the files, through writeFile(), before the loop starts. The
    // last row names a file that is deliberately not written, so the core meets a path that
    // doesn't exist.
    const Row rows[] = {
        {good, 0, "configuration file " + good + " test is successful", {}},
        {core.writeFile("syntax.yaml", "proxies: [\n"), 1,
         "configuration file " + dir + "/syntax.yaml test failed", "level=error msg=\"yaml: line"},
        {brokenRule, 1, "configuration file " + brokenRule + " test failed", "proxy [Missing] not found"},
        {core.writeFile("empty.yaml", ""), 1, "configuration file " + dir + "/empty.yaml test failed",
         "is empty"},
        {core.writeFile("mode.yaml", "mode: sideways\n"), 1,
         "configuration file " + dir + "/mode.yaml test failed", "invalid mode"},
        {dir + "/missing.yaml", 1, "configuration file " + dir + "/missing.yaml test failed", "level=error"},
    };
    for (const Row& row : rows) {
        const CoreRun run = runCore({"-t", "-d", core.home(), "-f", row.file});
        SCOPED_TRACE(row.file.toStdString() + "\n" + run.out.toStdString());
        EXPECT_EQ(run.exitCode, row.exitCode);
        // The verdict is the last line and the reason stands directly before it. The successful
        // row has an empty errorPart and skips the check for a reason. For "mode: sideways" the
        // second to last line must contain "invalid mode".
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.last(), row.lastLine);
        if (!row.errorPart.isEmpty()) {
            ASSERT_GE(lines.size(), 2);
            EXPECT_TRUE(lines[lines.size() - 2].contains(row.errorPart));
        }
    }
}

TEST(StandinCoreCommandLine, TestWithoutFileUsesTheHomeFoldersConfig)
{
    StandinCoreProcess core;
    // No target name is given, and none is passed to the core by -f either: the verdict has to
    // name config.yaml in the home folder.
    core.copyFixture(QStringLiteral("configs/standin-other.yaml"));
    const CoreRun run = runCore({"-t", "-d", core.home()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.trimmed(), "configuration file " + core.home() + "/config.yaml test is successful");
}

TEST(StandinCoreCommandLine, HelpAndFlagErrors)
{
    // The help text is expected on standard error although the exit code is 0.
    const CoreRun help = runCore({"-h"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* name : {"FW_CORE_REFUSE_START", "FW_CORE_CRASH_AFTER_S", "FW_CORE_SLOW_MS",
                             "FW_CORE_NEVER_READY", "FW_CORE_DELAYS", "-ext-ctl"})
        EXPECT_TRUE(help.err.contains(QLatin1String(name))) << name;

    // The flags follow the conventions of Go's flag package: an unknown flag or a missing value
    // ends with 2, and two dashes mean the same as one. With "-v=false" the banner is switched
    // off, so "-t" takes effect and fails with 1 on the missing file.
    const CoreRun unknown = runCore({"-nope"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.startsWith("flag provided but not defined: -nope"));
    EXPECT_EQ(runCore({"-d"}).exitCode, 2);
    EXPECT_EQ(runCore({"--v"}).exitCode, 0);
    EXPECT_EQ(runCore({"-v=false", "-t", "-f", "/nonexistent/x.yaml"}).exitCode, 1);
}

TEST(StandinCoreCommandLine, RefusesToStartWhenAsked)
{
    StandinCoreProcess core;
    core.setEnvironment(QStringLiteral("FW_CORE_REFUSE_START"), QStringLiteral("injected refusal"));
    // launch() rather than start(), because this core exits before it has an interface to wait
    // for.
    core.launch(core.copyFixture(QStringLiteral("configs/standin-basic.yaml")));
    ASSERT_TRUE(core.waitForExit());
    EXPECT_EQ(core.process().exitCode(), 1);
    EXPECT_TRUE(core.output().contains(R"(level=fatal msg="injected refusal")"));
    EXPECT_FALSE(core.output().contains("RESTful API"));
}

TEST(StandinCoreCommandLine, InvalidStartFileIsFatal)
{
    StandinCoreProcess core;
    core.launch(core.copyFixture(QStringLiteral("configs/standin-broken-rule.yaml")));
    // The same broken rule that "-t" reports as a failed test ends a normal start with a fatal
    // line and exit code 1.
    ASSERT_TRUE(core.waitForExit());
    EXPECT_EQ(core.process().exitCode(), 1);
    EXPECT_TRUE(core.output().contains("level=fatal msg=\"Parse config error: rules[0]"));
}

TEST(StandinCoreCommandLine, MissingStartFileIsCreated)
{
    StandinCoreProcess core;
    const QString path = core.home() + QStringLiteral("/fresh.yaml");
    // The created file holds nothing but a mixed port, so the controller address has to come from
    // the flag. Without it there would be no REST interface to reach.
    ASSERT_TRUE(core.start(path, {"-ext-ctl", "127.0.0.1:0"}));
    EXPECT_TRUE(core.output().contains("Can't find config, create a initial config file"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares the whole content, so a trailing newline would already fail the test.
    EXPECT_EQ(file.readAll(), "mixed-port: 7890");
}

TEST(StandinCoreCommandLine, CrashesAfterTheGivenTime)
{
    StandinCoreProcess core;
    core.setEnvironment(QStringLiteral("FW_CORE_CRASH_AFTER_S"), QStringLiteral("1"));
    // The start has to succeed first: the crash is timed to come one second into a normal run, and
    // its panic text goes to standard error.
    ASSERT_TRUE(core.start(core.copyFixture(QStringLiteral("configs/standin-basic.yaml"))));
    ASSERT_TRUE(core.waitForExit());
    EXPECT_EQ(core.process().exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(core.process().readAllStandardError()).startsWith("panic: injected crash"));
}

TEST(StandinCoreCommandLine, NeverReadyKeepsRunningWithoutTheInterface)
{
    StandinCoreProcess core;
    core.setEnvironment(QStringLiteral("FW_CORE_NEVER_READY"), QStringLiteral("1"));
    core.launch(core.copyFixture(QStringLiteral("configs/standin-basic.yaml")));
    // Waiting for this line makes sure the configuration has been processed before the process is
    // told to end.
    ASSERT_TRUE(core.waitForOutput(QStringLiteral("Initial configuration complete")));
    // SIGTERM is handled in the event loop: once the exit is seen, the REST line would have been
    // printed before it had the core meant to open the interface.
    core.process().terminate();
    ASSERT_TRUE(core.waitForExit());
    EXPECT_EQ(core.process().exitCode(), 0);
    EXPECT_FALSE(core.output().contains("RESTful API"));
}

TEST(StandinCoreCommandLine, ControllerPortInUseIsLoggedAndTheCoreKeepsRunning)
{
    // Holds the port until the end of the test. Listening on port 0 lets the system choose a free
    // one, which is then handed to the core as its controller address.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    StandinCoreProcess core;
    const QString address = QStringLiteral("127.0.0.1:%1").arg(taken.serverPort());
    core.launch(core.copyFixture(QStringLiteral("configs/standin-basic.yaml")), {"-ext-ctl", address});
    ASSERT_TRUE(core.waitForOutput(QStringLiteral("External controller listen error: listen tcp ") + address +
                                   QStringLiteral(": bind: address already in use")));
    // The listen error must not end the process, unlike the fatal configuration errors above.
    EXPECT_EQ(core.process().state(), QProcess::Running);
}
