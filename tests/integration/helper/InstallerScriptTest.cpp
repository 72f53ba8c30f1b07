// The helper's installer script, run as the test user (or root in CI) always with DESTDIR set, so it
// writes below the test's own folder and only prints the systemctl calls it would make.

#include "HelperDaemon.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperInstallLayout.h"
#include "system/helper/HelperProtocol.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

using namespace fw;
using namespace fw::test;

namespace {

// A bundle folder whose name holds everything a shell would read as syntax.
const QString kOddBundleName = QStringLiteral("Fern wick's \"bundle\" $HOME `touch pwned` $(id) ;&|*");

// What one run of the script left behind. The default exit code of -1 matches none of the codes
// the tests expect, which are 0, 2, 3 and 4.
struct ScriptRun
{
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// Each test works on its own copy of the script and the helper, so it can swap or link to them
// freely. The root has to be fresh for every test: QFile::copy() does not overwrite, so a bundle
// left from an earlier test would fail SetUp().
class InstallerScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bundle = TestEnvironment::root() + QLatin1Char('/') + kOddBundleName;
        // This one call creates the bundle folder and the script's subfolder together; the helper
        // itself goes directly into the bundle, one level above the script.
        ASSERT_TRUE(QDir().mkpath(m_bundle + QStringLiteral("/helper")));
        ASSERT_TRUE(QFile::copy(HelperInstallLayout::installerScriptPath(), script()));
        ASSERT_TRUE(QFile::copy(HelperDaemon::binary(QLatin1String(HelperProtocol::kHelperLabel)), helper()));
        // Just the name is set here; creating the folder is left to the script under test.
        m_destdir = TestEnvironment::root() + QStringLiteral("/destdir");
    }

    QString script() const
    {
        return m_bundle + QStringLiteral("/helper/") + QLatin1String(HelperInstallLayout::kInstallerFileName);
    }
    QString helper() const
    {
        return m_bundle + QLatin1Char('/') + QLatin1String(HelperProtocol::kHelperLabel);
    }
    QString uid() const { return QString::number(::getuid()); }
    QString installedTool() const { return m_destdir + HelperInstallLayout::installedToolPath(); }
    QString installedUnit() const { return m_destdir + HelperInstallLayout::unitPath(); }

    // Runs the script to its end and hands back its outcome without judging it, since a refusal is
    // as valid a result here as a success. Arguments go to the process as a list, with no shell in
    // between, so the odd bundle name reaches the script unchanged.
    ScriptRun run(const QStringList& arguments, const QMap<QString, QString>& extraEnvironment = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A value inherited from the session that runs the tests would be compared with
        // --serve-uid and could turn a valid install into exit code 2.
        environment.remove(QStringLiteral("PKEXEC_UID"));
        environment.insert(QStringLiteral("DESTDIR"), m_destdir);
        // The extras go in last, so a test can put PKEXEC_UID back after the removal above.
        for (auto it = extraEnvironment.begin(); it != extraEnvironment.end(); ++it)
            environment.insert(it.key(), it.value());
        QProcess process;
        process.setProcessEnvironment(environment);
        // With the bundle as working folder, a stray "touch pwned" would leave its file below the
        // test's root, where strayFiles() finds it. It also lets a relative helper name point to a
        // real file.
        process.setWorkingDirectory(m_bundle);
        process.start(script(), arguments);
        // EXPECT rather than ASSERT, because ASSERT returns nothing and cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(process.waitForFinished(30000));
        return ScriptRun{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                         QString::fromUtf8(process.readAllStandardError())};
    }

    // Every file below the test's root except the bundle's two, relative to the root.
    QStringList strayFiles() const
    {
        QStringList files;
        // Hidden and System bring in dot files and dangling links, which a plain file listing
        // would leave out. Links to folders are not followed.
        QDirIterator it(TestEnvironment::root(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The test's home folder is left out as well, so files that appear there do not count
            // as the script's work.
            if (path != script() && path != helper() && !path.startsWith(TestEnvironment::home()))
                files.append(QDir(TestEnvironment::root()).relativeFilePath(path));
        }
        // The iterator promises no order, and callers compare the result with a fixed list.
        files.sort();
        return files;
    }

    // Permission bits including setuid, setgid and sticky, so an unexpected special bit shows up
    // too: a regular file's 0100755 becomes 0755. A path that cannot be read gives 0, which
    // differs from both modes the tests expect.
    static unsigned modeOf(const QString& path)
    {
        struct stat info = {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    // Hex digest of the content, read through the device in pieces. A file that cannot be opened
    // or read gives an empty array, which never equals the 64 digits of a real digest.
    static QByteArray sha256(const QString& path)
    {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result().toHex() : QByteArray();
    }

    QString m_bundle;
    QString m_destdir;
};

} // namespace

TEST_F(InstallerScriptTest, InstallsFromABundlePathFullOfShellSyntax)
{
    const ScriptRun result = run({QStringLiteral("install"), QStringLiteral("--helper"), helper(),
                                  QStringLiteral("--serve-uid"), uid()});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();

    // The whole output is compared, not parts of it, so an additional systemctl call or a changed
    // order of the calls fails the test.
    const QString unit = HelperInstallLayout::unitName();
    EXPECT_EQ(result.standardOutput, QStringLiteral("would run: systemctl daemon-reload\n"
                                                    "would run: systemctl enable ") +
                                         unit + QStringLiteral("\nwould run: systemctl restart ") + unit +
                                         QStringLiteral("\ninstalled ") +
                                         QLatin1String(HelperProtocol::kHelperLabel) +
                                         QStringLiteral(" for uid ") + uid() + QLatin1Char('\n'));

    // The copy is the helper byte for byte, executable by all and writable by its owner only.
    EXPECT_EQ(sha256(installedTool()), sha256(helper()));
    EXPECT_EQ(modeOf(installedTool()), 0755u);
    EXPECT_EQ(modeOf(installedUnit()), 0644u);

    // Nothing but the two files came into being: no word of the path was run as a command.
    const QString destdirName = QFileInfo(m_destdir).fileName();
    // The list is sorted, so the unit's path has to be named before the tool's. Each entry is the
    // name of the DESTDIR folder followed by the absolute install path, which brings its own
    // slash.
    EXPECT_EQ(strayFiles(), (QStringList{destdirName + HelperInstallLayout::unitPath(),
                                         destdirName + HelperInstallLayout::installedToolPath()}));
}

TEST_F(InstallerScriptTest, WritesTheUnitThatRunsTheHelperForTheUser)
{
    // For uid 1000 the script gets "001000". Read as octal that would be 512, and the unit would
    // serve a different user.
    ASSERT_EQ(run({QStringLiteral("install"), QStringLiteral("--helper"), helper(),
                   QStringLiteral("--serve-uid"), QStringLiteral("00") + uid()})
                  .exitCode,
              0);
    QFile file(installedUnit());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Split into lines so that contains() below compares whole lines: a setting with anything
    // added before or after it does not match.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));

    const QString label = QLatin1String(HelperProtocol::kHelperLabel);
    // Leading zeros of the user id are read as decimal, never as octal.
    EXPECT_TRUE(lines.contains(QStringLiteral("ExecStart=") + HelperInstallLayout::installedToolPath() +
                               QStringLiteral(" --serve-uid ") + uid()));
    // The socket's folder is the unit's runtime folder, where the application looks for it.
    EXPECT_TRUE(lines.contains(QStringLiteral("RuntimeDirectory=") + label));
    // systemd creates a system unit's RuntimeDirectory below /run, so the socket path has to be
    // /run/, the same label and the socket's file name. A change on either side alone would leave
    // the application looking in the wrong folder.
    EXPECT_EQ(HelperProtocol::systemSocketPath(), QStringLiteral("/run/") + label + QLatin1Char('/') +
                                                      QLatin1String(HelperProtocol::kSocketFileName));
    EXPECT_TRUE(lines.contains(QStringLiteral("RuntimeDirectoryMode=0700")));
    EXPECT_TRUE(lines.contains(QStringLiteral("StateDirectory=") + label));
    // The state folder is readable, so the served user's application can watch the proxy state file in
    // it; the helper keeps the other files there private.
    EXPECT_TRUE(lines.contains(QStringLiteral("StateDirectoryMode=0755")));
    // The filter catches both the runtime and the state setting. With both expected lines present
    // and a count of 2, there is no room for a later line that overrides one of the modes.
    EXPECT_EQ(lines.filter(QStringLiteral("DirectoryMode=")).size(), 2);
    // The core the helper starts goes down with it, whatever ends the helper.
    EXPECT_TRUE(lines.contains(QStringLiteral("KillMode=control-group")));
    EXPECT_TRUE(lines.contains(QStringLiteral("[Install]")));
    // This is what "systemctl enable" links the unit to; without an install section the helper
    // would not come up at boot.
    EXPECT_TRUE(lines.contains(QStringLiteral("WantedBy=multi-user.target")));
    // A second ExecStart line would add a command or change which one runs, even though the
    // expected line is present.
    EXPECT_EQ(lines.filter(QStringLiteral("ExecStart=")).size(), 1);
    // An @ anywhere in the unit, such as a placeholder that was not filled in, fails the test.
    EXPECT_TRUE(lines.filter(QStringLiteral("@")).isEmpty());
    EXPECT_EQ(QFileInfo(installedUnit()).fileName(), label + QStringLiteral(".service"));
}

TEST_F(InstallerScriptTest, ResetRemovesTheHelperAndItsUnit)
{
    ASSERT_EQ(run({QStringLiteral("install"), QStringLiteral("--helper"), helper(),
                   QStringLiteral("--serve-uid"), uid()})
                  .exitCode,
              0);
    // No other argument is needed: reset finds the files by their fixed paths below DESTDIR.
    const ScriptRun result = run({QStringLiteral("reset")});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(installedTool()));
    EXPECT_FALSE(QFileInfo::exists(installedUnit()));
    const QString unit = HelperInstallLayout::unitName();
    // Disabling comes first, while the unit file still has to be known to systemd, and the reload
    // follows. Text after these two lines is left open.
    EXPECT_TRUE(result.standardOutput.startsWith(QStringLiteral("would run: systemctl disable --now ") +
                                                 unit +
                                                 QStringLiteral("\nwould run: systemctl daemon-reload\n")));
    // A second reset finds nothing to remove and still succeeds.
    EXPECT_EQ(run({QStringLiteral("reset")}).exitCode, 0);
}

TEST_F(InstallerScriptTest, RefusesAHelperOtherThanTheOneItWasBuiltWith)
{
    // Same name and place, other content: a helper swapped in the bundle.
    ASSERT_TRUE(QFile::remove(helper()));
    // The copy needs the removal above, as QFile::copy() fails when the target exists.
    ASSERT_TRUE(QFile::copy(HelperDaemon::binary(QStringLiteral("fernwick-helper-fake-tool")), helper()));
    const ScriptRun result = run({QStringLiteral("install"), QStringLiteral("--helper"), helper(),
                                  QStringLiteral("--serve-uid"), uid()});
    // A helper with the wrong content has its own exit code, apart from the 2 for unusable
    // arguments.
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("not the one recorded at build time")));
    // Empty output means that not even a systemctl call was announced before the refusal.
    EXPECT_TRUE(result.standardOutput.isEmpty());
    // The folder is searched instead of the final path alone, so a copy left there under a
    // temporary name is found too.
    EXPECT_TRUE(strayFiles().filter(QStringLiteral("/usr/local/libexec/")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(installedUnit()));
}

TEST_F(InstallerScriptTest, RefusesUnusableArguments)
{
    // The link lies outside the bundle and points to the genuine helper, so being a link is the
    // one thing wrong with it.
    const QString helperLink = TestEnvironment::root() + QStringLiteral("/helper-link");
    ASSERT_TRUE(QFile::link(helper(), helperLink));
    const QString install = QStringLiteral("install");
    const QString helperOption = QStringLiteral("--helper");
    const QString uidOption = QStringLiteral("--serve-uid");

    // One refused call. The text in "what" names the row in a failure message, and the environment
    // is added to the one run() builds.
    struct Case
    {
        const char* what;
        QStringList arguments;
        QMap<QString, QString> environment;
    };
    // Most rows spoil a valid install in one way, so the refusal can be put down to that. The
    // relative path does name an existing file, since run() starts in the bundle. The id
    // 4000000000 still fits an unsigned 32-bit number, so it has to be refused for having no user,
    // not for its size.
    const QList<Case> cases = {
        {"no command", {}, {}},
        {"unknown command", {QStringLiteral("frobnicate")}, {}},
        {"install without values", {install}, {}},
        {"no user id", {install, helperOption, helper()}, {}},
        {"no helper", {install, uidOption, uid()}, {}},
        {"option without its value", {install, helperOption, helper(), uidOption}, {}},
        {"helper given twice",
         {install, helperOption, helper(), helperOption, helper(), uidOption, uid()},
         {}},
        {"unknown option",
         {install, helperOption, helper(), uidOption, uid(), QStringLiteral("--force")},
         {}},
        {"relative helper path",
         {install, helperOption, QLatin1String(HelperProtocol::kHelperLabel), uidOption, uid()},
         {}},
        {"missing helper", {install, helperOption, helper() + QStringLiteral(".gone"), uidOption, uid()}, {}},
        {"helper is a folder", {install, helperOption, m_bundle, uidOption, uid()}, {}},
        {"helper is a link", {install, helperOption, helperLink, uidOption, uid()}, {}},
        {"line break in the path",
         {install, helperOption, helper() + QStringLiteral("\n/etc/passwd"), uidOption, uid()},
         {}},
        {"user id with a command",
         {install, helperOption, helper(), uidOption, uid() + QStringLiteral("; touch pwned")},
         {}},
        {"negative user id", {install, helperOption, helper(), uidOption, QStringLiteral("-1")}, {}},
        {"user id by name", {install, helperOption, helper(), uidOption, QStringLiteral("root")}, {}},
        {"user id of nobody known",
         {install, helperOption, helper(), uidOption, QStringLiteral("4000000000")},
         {}},
        {"another user than the one asking",
         {install, helperOption, helper(), uidOption, uid()},
         {{QStringLiteral("PKEXEC_UID"), QString::number(::getuid() + 1)}}},
        {"reset with arguments", {QStringLiteral("reset"), QStringLiteral("now")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptRun result = run(c.arguments, c.environment);
        // EXPECT lets the remaining rows run after a failure, and the trace above tells which row
        // it was.
        EXPECT_EQ(result.exitCode, 2) << result.standardError.toStdString();
        EXPECT_TRUE(result.standardError.startsWith(QStringLiteral("fernwick-helper-installer: ")));
        EXPECT_TRUE(result.standardOutput.isEmpty());
    }
    // Checked once after all rows: the link made by the test itself is the sole file that may have
    // appeared.
    EXPECT_EQ(strayFiles(), QStringList{QStringLiteral("helper-link")});
}

TEST_F(InstallerScriptTest, ServesTheUserPkexecNamesWhenTheyAgree)
{
    // The counterpart to the refused row where PKEXEC_UID is one higher than --serve-uid: here
    // both name the same user.
    const ScriptRun result = run({QStringLiteral("install"), QStringLiteral("--helper"), helper(),
                                  QStringLiteral("--serve-uid"), uid()},
                                 {{QStringLiteral("PKEXEC_UID"), uid()}});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
}

TEST_F(InstallerScriptTest, WithoutDestdirOnlyRootMayInstall)
{
    // The effective user decides what the process may write, so that is the id to ask for.
    if (::geteuid() == 0)
        GTEST_SKIP() << "as root the script would really install";
    // run() is not used here, because it sets DESTDIR for every call.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DESTDIR"));
    process.setProcessEnvironment(environment);
    process.start(script(), {QStringLiteral("install"), QStringLiteral("--helper"), helper(),
                             QStringLiteral("--serve-uid"), uid()});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 4);
    // The finished process object can be started again and keeps its environment, so reset also
    // runs without DESTDIR.
    process.start(script(), {QStringLiteral("reset")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 4);
}
