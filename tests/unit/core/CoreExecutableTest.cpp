/*
 * Runs CoreExecutable on real files and processes below the test's folder: shell scripts acting as
 * cores, archives packed on the spot, and the core program from the build's bin folder. Two tables
 * check the parsing of banner and verdict text alone. The other tests mostly go through
 * launchPath(), which settles on the alpha or the internal core, and verify(), which has that core
 * test a config. Bundle writes an archive and a digest that fit each other unless a test replaces
 * one of them to provoke an error. Rows of a table share one folder, so they use numbered names or
 * clear old files first.
 */
#include "core/CoreExecutable.h"

#include "base/Clock.h"
#include "base/Paths.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zlib.h>

using namespace fw;
using namespace fw::test;

namespace {

// Thirteen words, with the version third and the system fourth. The tests leave out the year or
// add a word to get a line that is refused. It holds no single quote, which scriptCore() relies
// on.
const QString kBanner =
    QStringLiteral("Mihomo Meta v1.2.3 linux amd64 with go1.24.1 Mon Jan 13 10:00:00 UTC 2025");

// Creates missing parent folders and replaces old content. Permissions are only added: with
// `executable` false, a file that already exists keeps the bits it had. Returns the path, so a
// call can fill a location directly.
QString writeFile(const QString& path, const QByteArray& content, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// A tiny core: answers "-v" with `banner`, runs `testBody` for everything else.
QByteArray scriptCore(const QString& banner, const QByteArray& testBody)
{
    // The banner lands in a single-quoted shell string, so it must not contain a single quote;
    // `%s` keeps percent signs and backslashes in it literal. The "-v" branch exits first, so a
    // version check never runs the body or its side effects.
    return "#!/bin/sh\nif [ \"$1\" = \"-v\" ]; then printf '%s\\n' '" + banner.toUtf8() + "'; exit 0; fi\n" +
           testBody + "\n";
}

// Compresses everything in one deflate() call. That works because deflateBound() gives the largest
// size the output can reach, so Z_FINISH has room to complete; the buffer is then cut to the bytes
// really written.
QByteArray gzip(const QByteArray& data)
{
    z_stream stream{};
    // 15 is the largest window size, and the added 16 makes zlib write a gzip header and trailer
    // instead of its own.
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))) + 64, Qt::Uninitialized);
    // The cast only satisfies zlib's non-const pointer type; deflate() reads the input and does
    // not write to it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray sha256Hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// Dates a file back, so a fresh copy written over it shows by its modification time.
void ageFile(const QString& path)
{
    QFile file(path);
    // ReadWrite keeps the content, which WriteOnly alone would truncate, and setFileTime() needs
    // an open file.
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC), QFileDevice::FileModificationTime);
}

int modificationYear(const QString& path)
{
    return QFileInfo(path).lastModified().date().year();
}

// A bundle of our own below the test's folder: archive, digest and the locations to go with them.
struct Bundle
{
    CoreExecutable::Locations locations;

    // An empty `archiveBytes` or `digest` means that file is derived from `core`; anything else
    // replaces just that file, which gives an archive and a digest that do not fit. The internal
    // and alpha cores are only named here, not created, so a test that needs one writes it itself.
    explicit Bundle(const QByteArray& core, const QByteArray& archiveBytes = {},
                    const QByteArray& digest = {})
    {
        const QString root = TestEnvironment::root();
        locations.internalCore = root + "/support/.private_core/com.fernwick.desktop.core";
        locations.alphaCore = root + "/support/com.fernwick.desktop.core";
        locations.archive = writeFile(root + "/bundle/com.fernwick.desktop.core.gz",
                                      archiveBytes.isEmpty() ? gzip(core) : archiveBytes);
        // The digest is that of the unpacked core, not of the archive, so the same core compressed
        // another way still matches. The newline means a reader has to trim the text.
        locations.digest = writeFile(root + "/bundle/com.fernwick.desktop.core.sha256",
                                     (digest.isEmpty() ? sha256Hex(core) : digest) + "\n");
    }
};

// Gives empty bytes if the file cannot be opened, so FirstRunUnpacksTheBundledCore checks for that
// before it packs them.
QByteArray standinCoreBytes()
{
    QFile file(QStringLiteral(FERNWICK_BIN_DIR "/fernwick-standin-core"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(CoreExecutable, BannerTable)
{
    // The accepted rows all name linux, so they only hold where that is the expected system.
    ASSERT_EQ(CoreExecutable::operatingSystemWord(), "linux");
    struct Row
    {
        QString output;
        std::optional<QString> version;
    };
    // The start of the line is matched literally: two spaces inside "Mihomo  Meta" are refused,
    // while extra spaces further on do no harm. Thirteen words are needed, so the row without the
    // year (twelve) and the one with "extra" (fourteen) fail. The "Clash v1.2.3" row does have
    // thirteen words and fails by its start.
    const Row rows[] = {
        {kBanner + "\n", "v1.2.3"},
        {"Clash Meta v1.14.0 linux amd64 with go1.20 Mon Jan 13 10:00:00 UTC 2025", "v1.14.0"},
        {"Use tags: with_gvisor\n\n" + kBanner + "\nmore", "v1.2.3"},
        {"Mihomo Meta   v9  linux amd64 with go1.24.1 Mon Jan 13 10:00:00 UTC 2025", "v9"},
        {"Mihomo  Meta v9 linux amd64 with go1.24.1 Mon Jan 13 10:00:00 UTC 2025", std::nullopt},
        {"Mihomo Meta v1.2.3 darwin arm64 with go1.24.1 Mon Jan 13 10:00:00 UTC 2025", std::nullopt},
        {"Mihomo Meta v1.2.3 linux amd64 with go1.24.1 Mon Jan 13 10:00:00 UTC", std::nullopt},
        {kBanner + " extra", std::nullopt},
        {"Mihomo Metal v1.2.3 linux amd64 with go1.24.1 Mon Jan 13 10:00:00 UTC 2025", std::nullopt},
        {"Clash v1.2.3 linux amd64 with go1.24.1 Mon Jan 13 10:00:00 UTC 2025 x", std::nullopt},
        // Only the first banner-like line counts.
        {"Mihomo Meta broken\n" + kBanner, std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CoreExecutable::versionFromBanner(row.output), row.version) << row.output.toStdString();
}

TEST(CoreExecutable, VerifyCoreFileRunsTheCore)
{
    EXPECT_EQ(CoreExecutable::verifyCoreFile(QStringLiteral(FERNWICK_BIN_DIR "/fernwick-standin-core")),
              "v1.19.31");
    // The started core inherits this variable and answers with it, so the second result shows that
    // the version comes from a new run of the same file.
    qputenv("FW_CORE_VERSION", "v2.0.0-alpha");
    EXPECT_EQ(CoreExecutable::verifyCoreFile(QStringLiteral(FERNWICK_BIN_DIR "/fernwick-standin-core")),
              "v2.0.0-alpha");
    // Removed again because cores started later in this process would inherit it too.
    qunsetenv("FW_CORE_VERSION");

    const QString dir = TestEnvironment::root();
    struct Row
    {
        QByteArray script;
        std::optional<QString> version;
    };
    // The refused rows each break something else: a good banner with exit status 1, a thirteenth
    // word that is not valid UTF-8 (the byte \377), another system, and a core killed before it
    // prints.
    const Row rows[] = {
        {scriptCore(kBanner, "exit 0"), "v1.2.3"},
        {"#!/bin/sh\necho '" + kBanner.toUtf8() + "'\nexit 1\n", std::nullopt},
        {"#!/bin/sh\nprintf 'Mihomo Meta v1 linux amd64 with go1 Mon Jan 13 10:00:00 UTC \\377\\n'\n",
         std::nullopt},
        {"#!/bin/sh\necho 'Mihomo Meta v1.2.3 darwin amd64 with go1.24.1 Mon Jan 13 10:00:00 UTC 2025'\n",
         std::nullopt},
        {"#!/bin/sh\nkill -9 $$\n", std::nullopt},
    };
    int i = 0;
    for (const Row& row : rows) {
        // Written without the executable bit: verifyCoreFile makes it executable first.
        const QString path = writeFile(dir + QStringLiteral("/core%1").arg(i++), row.script);
        EXPECT_EQ(CoreExecutable::verifyCoreFile(path), row.version) << row.script.constData();
        EXPECT_TRUE(QFileInfo(path).isExecutable());
    }
    EXPECT_EQ(CoreExecutable::verifyCoreFile(dir + "/missing"), std::nullopt);
}

TEST(CoreExecutable, TestVerdictTable)
{
    struct Row
    {
        QString output;
        std::optional<QString> verdict;
    };
    // An empty verdict means the test passed. In the other rows the last non-blank line decides,
    // but a closing "test failed" line gives way to the line before it, if there is one. Log lines
    // are cut down to level and message, as in "[warning] last words".
    const Row rows[] = {
        {"configuration file /c.yaml test is successful\n", std::nullopt},
        {"time=\"t\" level=info msg=\"loading\"\nconfiguration file /c.yaml test is successful",
         std::nullopt},
        {"time=\"t\" level=error msg=\"rules[0] [MATCH,X] error: proxy [X] not found\"\n"
         "configuration file /c.yaml test failed\n",
         "[error] rules[0] [MATCH,X] error: proxy [X] not found"},
        {"configuration file /c.yaml test failed", "Test failed, unknown result."},
        {"plain reason\n\nconfiguration file /c.yaml test failed", "plain reason"},
        {"something else entirely\n", "something else entirely"},
        {"time=\"t\" level=warning msg=\"last words\"", "[warning] last words"},
        {"\n\n", "Test failed, no found output."},
        {"", "Test failed, no found output."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CoreExecutable::testVerdict(row.output), row.verdict) << row.output.toStdString();
}

TEST(CoreExecutable, VerifyTableWithScriptCores)
{
    const QString dir = TestEnvironment::root();
    // Each script writes its arguments here before its body runs, replacing those of the run
    // before. The version check exits earlier and leaves the file alone.
    const QString argsFile = dir + "/args.txt";
    struct Row
    {
        QByteArray body;
        std::optional<QString> verdict;
    };
    const Row rows[] = {
        {"echo \"configuration file $5 test is successful\"", std::nullopt},
        {"printf 'time=\"t\" level=error msg=\"bad thing\"\\nconfiguration file x test failed\\n'",
         "[error] bad thing"},
        {"echo 'configuration file x test failed'", "Test failed, unknown result."},
        {"echo 'configuration file x test failed'; exit 3", "Test failed, status 3"},
        {"exit 0", "Test failed, no found output."},
        {"printf '\\377\\n'", "Test failed, no found output."},
        {"echo 'unexpected last line'", "unexpected last line"},
        {"kill -9 $$", "Test failed, status 9"},
    };
    int i = 0;
    for (const Row& row : rows) {
        const QString alpha =
            writeFile(dir + QStringLiteral("/alpha%1").arg(i++),
                      scriptCore(kBanner, "echo \"$@\" > '" + argsFile.toUtf8() + "'\n" + row.body));
        CoreExecutable::Locations locations;
        // No file is created here, so only the alpha core can be launched; the assertion below
        // confirms that before verify() is judged.
        locations.internalCore = dir + "/unused/core";
        locations.alphaCore = alpha;
        CoreExecutable executable(locations, true);
        ASSERT_EQ(executable.launchPath().path, alpha);
        EXPECT_EQ(executable.verify(dir + "/conf", dir + "/conf/a.yaml"), row.verdict)
            << row.body.constData();
    }
    QFile args(argsFile);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // These come from the last row, whose script kills itself only after writing its arguments.
    EXPECT_EQ(args.readAll().trimmed(),
              QString("-t -d " + dir + "/conf -f " + dir + "/conf/a.yaml").toUtf8());

    // An empty file path leaves "-f" out.
    CoreExecutable::Locations locations;
    locations.internalCore = dir + "/unused/core";
    // The first row's script is used again. Without "-f" its `$5` is empty, but the line it prints
    // still ends in "test is successful", so the verdict stays a pass.
    locations.alphaCore = dir + "/alpha0";
    CoreExecutable executable(locations, true);
    EXPECT_EQ(executable.verify(dir + "/conf", {}), std::nullopt);
    // The script has rewritten the file, and the old handle stands at the end of what it read;
    // opening it anew reads from the top.
    args.close();
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().trimmed(), QString("-t -d " + dir + "/conf").toUtf8());
}

TEST(CoreExecutable, VerifyWithTheUnpackedStandinCore)
{
    CoreExecutable executable(CoreExecutable::Locations::standard(), false);
    const auto core = executable.launchPath();
    ASSERT_TRUE(core.path) << core.err.value_or("").toStdString();
    EXPECT_EQ(*core.path, *Paths::privateCoreURL());

    const QString dir = TestEnvironment::root();
    // The two configs differ in their rule's target: DIRECT is built in, while no proxy called
    // Nowhere is defined.
    writeFile(dir + "/good.yaml", "mixed-port: 7890\nrules: [\"MATCH,DIRECT\"]\n");
    writeFile(dir + "/bad.yaml", "rules: [\"MATCH,Nowhere\"]\n");
    EXPECT_EQ(executable.verify(dir, dir + "/good.yaml"), std::nullopt);
    // The real core ends a failed test with status 1, which is reported before its output is read.
    EXPECT_EQ(executable.verify(dir, dir + "/bad.yaml"), "Test failed, status 1");
    // With no file named, the core takes config.yaml from the folder given by "-d".
    writeFile(dir + "/config.yaml", "mode: rule\n");
    EXPECT_EQ(executable.verify(dir, {}), std::nullopt);
}

TEST(CoreExecutable, VerifyWithoutACoreReportsTheFailure)
{
    // With no location set, there is neither a core to launch nor a place to unpack one.
    CoreExecutable::Locations noSupport;
    CoreExecutable executable(noSupport, false);
    EXPECT_EQ(executable.launchPath().err, "Paths error");
    EXPECT_EQ(executable.verify(TestEnvironment::root(), {}), "Paths error");

    // 64 hex digits have the form of a SHA-256 digest, so this is refused because it does not
    // match the core, not because it cannot be read.
    Bundle bundle("core", {}, QByteArray(64, 'a'));
    CoreExecutable mismatched(bundle.locations, false);
    // Called without launchPath() before it: verify() resolves the core itself and returns the
    // launch error as its verdict.
    const auto result = mismatched.verify(TestEnvironment::root(), {});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->startsWith("Unzip Meta failed: "));
}

TEST(CoreExecutable, FirstRunUnpacksTheBundledCore)
{
    const QByteArray core = standinCoreBytes();
    ASSERT_FALSE(core.isEmpty());
    Bundle bundle(core);
    CoreExecutable executable(bundle.locations, false);
    const auto launch = executable.launchPath();
    ASSERT_EQ(launch.path, bundle.locations.internalCore);
    QFile unpacked(*bundle.locations.internalCore);
    ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
    EXPECT_EQ(sha256Hex(unpacked.readAll()), sha256Hex(core));
    // The archive carries no permissions, so the executable bit has to be set while unpacking.
    EXPECT_TRUE(QFileInfo(unpacked).isExecutable());
    // Kept for the life of the instance.
    QFile::remove(*bundle.locations.internalCore);
    EXPECT_EQ(executable.launchPath().path, bundle.locations.internalCore);
}

TEST(CoreExecutable, TheBuildsArchiveAndDigestDescribeTheStandin)
{
    const auto archive = Paths::coreArchiveResourcePath();
    ASSERT_TRUE(archive);
    QFile digest(Paths::bundleFolderPath() + "/com.fernwick.desktop.core.sha256");
    ASSERT_TRUE(digest.open(QIODevice::ReadOnly));
    const QByteArray hex = digest.readAll().trimmed();
    EXPECT_EQ(hex, sha256Hex(standinCoreBytes()));
    // The same digest is compiled into the privileged helper through the generated header.
    QFile header(QStringLiteral(FERNWICK_BIN_DIR "/../standins/core/generated/BundledCoreDigest.h"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    // Compared as source text, which fixes the array's name as well as its value.
    EXPECT_TRUE(header.readAll().contains("kBundledCoreSha256[] = \"" + hex + "\";"));
}

TEST(CoreExecutable, AHungCoreIsKilled)
{
    // Shortens the time limit so that it runs out long before the script's 60 seconds, which pass
    // in real time.
    Clock::setScaleForTesting(0.01);
    const QString dir = TestEnvironment::root();
    CoreExecutable::Locations locations;
    locations.internalCore = dir + "/unused/core";
    // `exec` turns the shell into the sleep process, so the kill hits the sleeper itself. A child
    // of the shell would survive it and could keep the output pipe open.
    locations.alphaCore = writeFile(dir + "/alpha", scriptCore(kBanner, "exec sleep 60"));
    CoreExecutable executable(locations, true);
    ASSERT_EQ(executable.launchPath().path, locations.alphaCore);
    EXPECT_EQ(executable.verify(dir, {}), "Test failed, status 9");
}

TEST(CoreExecutable, UnzipTable)
{
    const QByteArray core = scriptCore(kBanner, "exit 0");
    // qCompress() puts a four-byte length in front of its zlib stream; without it a plain zlib
    // stream remains.
    const QByteArray zlibStream = qCompress(core).mid(4);
    QByteArray truncated = gzip(core);
    // A gzip file ends in an eight-byte trailer, so cutting ten bytes also takes the last two of
    // the compressed data.
    truncated.chop(10);
    struct Row
    {
        const char* name;
        QByteArray archive;
        QByteArray digest;
        QString errorStart;
    };
    // Empty archive and digest fields let Bundle derive them from `core`, and an empty
    // `errorStart` marks a row that must succeed.
    const Row rows[] = {
        {"gzip", {}, {}, {}},
        {"zlib header", zlibStream, {}, {}},
        {"other content",
         gzip("#!/bin/sh\necho tampered\n"),
         {},
         "Unzip Meta failed: the core in the archive does not match"},
        {"truncated", truncated, {}, "Unzip Meta failed: "},
        {"not compressed", core, {}, "Unzip Meta failed: "},
        {"bad digest file", {}, "not a digest", "Unzip Meta failed: the bundle holds no digest"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bundle bundle(core, row.archive, row.digest);
        const QString folder = QFileInfo(*bundle.locations.internalCore).absolutePath();
        // An earlier row may have unpacked a core here. With the folder gone, its absence after a
        // refusal proves that nothing was left behind.
        QDir(folder).removeRecursively();
        CoreExecutable executable(bundle.locations, false);
        const auto error = executable.unzipMetaCore();
        if (row.errorStart.isEmpty()) {
            EXPECT_EQ(error, std::nullopt);
            QFile unpacked(*bundle.locations.internalCore);
            ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
            EXPECT_EQ(unpacked.readAll(), core);
        } else {
            ASSERT_TRUE(error);
            EXPECT_TRUE(error->startsWith(row.errorStart)) << error->toStdString();
            // A refused core is never written, nor anything aside, nor the folder made for it.
            EXPECT_FALSE(QFileInfo::exists(folder));
        }
    }

    // Bundle has no destructor that cleans up, so its files outlast the temporary and only the
    // archive's location is missing.
    CoreExecutable::Locations noArchive = Bundle(core).locations;
    noArchive.archive.reset();
    EXPECT_EQ(CoreExecutable(noArchive, false).unzipMetaCore(), "Paths error");
}

TEST(CoreExecutable, TamperedUnpackedCoreIsReplaced)
{
    const QByteArray core = scriptCore(kBanner, "exit 0");
    Bundle bundle(core);
    // The added line follows `exit 0` and never runs: the file behaves like the real core and
    // prints the same banner, so only its content gives it away.
    writeFile(*bundle.locations.internalCore, core + "echo tampered\n", true);
    const auto launch = CoreExecutable(bundle.locations, false).launchPath();
    ASSERT_EQ(launch.path, bundle.locations.internalCore);
    QFile unpacked(*launch.path);
    ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
    EXPECT_EQ(unpacked.readAll(), core);
}

TEST(CoreExecutable, ExistingInternalCoreTable)
{
    struct Row
    {
        const char* name;
        QString banner;
        // The version line the log gets, after the launch path was resolved; empty: none.
        QString versionLine;
    };
    // The bundle's core is used as it is: its banner only names the version in the log, also when it
    // names another system.
    const Row rows[] = {
        {"good banner", kBanner, QStringLiteral("version: v1.2.3")},
        {"wrong system", QStringLiteral("Mihomo Meta v1 darwin amd64 with go1 Mon Jan 13 10:00:00 UTC 2025"),
         QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray core = scriptCore(row.banner, "exit 0");
        // The archive is packed from the same bytes as the file already in place, so the digest
        // matches and nothing needs unpacking.
        Bundle bundle(core);
        writeFile(*bundle.locations.internalCore, core, true);
        ageFile(*bundle.locations.internalCore);
        {
            // The inner block destroys the instance before the log is read; without it the version
            // check could still be running.
            CoreExecutable executable(bundle.locations, false);
            EXPECT_EQ(executable.launchPath().path, bundle.locations.internalCore);
            // The instance waits for its version check as it goes.
        }
        // The time was set in UTC but the year is read in local time, so an untouched file shows
        // 2000 west of UTC. A fresh copy would show the current year.
        EXPECT_FALSE(modificationYear(*bundle.locations.internalCore) > 2001);
        EXPECT_TRUE(loggedText().contains(QStringLiteral("-v out: ") + row.banner));
        if (!row.versionLine.isEmpty()) {
            EXPECT_TRUE(loggedText().contains(row.versionLine));
        }
    }
    // The log keeps growing over the rows, so the loop cannot tell that the second one added no
    // version line. A total of one can.
    EXPECT_EQ(loggedText().count(QStringLiteral("version: v")), 1);
}

TEST(CoreExecutable, AlphaCoreTable)
{
    const QByteArray internal = scriptCore(kBanner, "exit 0");
    struct Row
    {
        const char* name;
        QString alphaBanner;
        bool useAlpha;
        bool alphaChosen;
    };
    // The alpha core needs both the switch and an accepted banner; in every other row the internal
    // core is used instead. An empty banner means that no alpha file is written.
    const Row rows[] = {
        {"valid and on",
         QStringLiteral("Mihomo Meta v9-alpha linux amd64 with go1 Mon Jan 13 10:00:00 UTC 2025"), true,
         true},
        {"valid but off",
         QStringLiteral("Mihomo Meta v9-alpha linux amd64 with go1 Mon Jan 13 10:00:00 UTC 2025"), false,
         false},
        {"twelve words", QStringLiteral("Mihomo Meta v9-alpha linux amd64 with go1 Mon Jan 13 10:00:00 UTC"),
         true, false},
        {"absent", {}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bundle bundle(internal);
        // Both cores of the previous row are removed, so an internal core found at the end was
        // unpacked by this row.
        QFile::remove(*bundle.locations.internalCore);
        QFile::remove(*bundle.locations.alphaCore);
        if (!row.alphaBanner.isEmpty())
            writeFile(*bundle.locations.alphaCore, scriptCore(row.alphaBanner, "exit 0"));
        const auto launch = CoreExecutable(bundle.locations, row.useAlpha).launchPath();
        EXPECT_EQ(launch.path, row.alphaChosen ? bundle.locations.alphaCore : bundle.locations.internalCore);
        // The internal core is not touched when the alpha core is used.
        EXPECT_EQ(QFileInfo::exists(*bundle.locations.internalCore), !row.alphaChosen);
    }
}
