/*
 * Picks the core binary to run, checks it and uses it to test configurations. launchPath()
 * resolves once under the mutex and keeps the result: the user's core if it is enabled and shows a
 * valid banner, else the internal one, which must match the bundle's digest either as found or
 * while it is unpacked. verify() starts from that path and lets testVerdict() read the output. The
 * child processes go through runProcess(), which blocks its caller.
 */
#include "core/CoreExecutable.h"

#include "base/Clock.h"
#include "base/Logger.h"
#include "base/Paths.h"
#include "base/Sha256.h"
#include "base/SharedInstance.h"
#include "base/StandardOutput.h"
#include "base/StrictUtf8.h"
#include "config/ClashResourceManager.h"
#include "config/ConfigManager.h"
#include "core/CoreLogLineFormatter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace fw {

namespace {

constexpr auto kChmod = "/bin/chmod";

// When `started` is false only `startError` has meaning. `status` begins at -1 so that a process
// that never ran cannot pass for one that ended with 0.
struct ProcessRun
{
    bool started = false;
    QString startError;
    int status = -1;
    QByteArray output;
};

ProcessRun runProcess(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Standard error is discarded, so `output` and all that is parsed from it hold standard output
    // alone.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    ProcessRun run;
    if (!process.waitForStarted(Clock::timeoutMs(CoreExecutable::kProcessTimeout))) {
        run.startError = process.errorString();
        return run;
    }
    run.started = true;
    if (!process.waitForFinished(Clock::timeoutMs(CoreExecutable::kProcessTimeout))) {
        // The second wait has no limit because the kill ends the process; it collects the exit, so
        // the QProcess is not destroyed while its child still runs. The killed run then carries a
        // nonzero status, which callers treat as a failure.
        process.kill();
        process.waitForFinished(-1);
    }
    run.output = process.readAllStandardOutput();
    // After a signal Qt reports the signal's number, as the platform's own process API does.
    run.status = process.exitCode();
    // A crash reported with code 0 becomes -1, so that status 0 always means a normal, successful
    // end.
    if (process.exitStatus() == QProcess::CrashExit && run.status == 0)
        run.status = -1;
    return run;
}

} // namespace

CoreExecutable::Locations CoreExecutable::Locations::standard()
{
    // Each location may be none, and the effect differs: resolve() gives up without the internal
    // or the alpha path, a missing archive matters only when unpacking, and a missing digest rules
    // out both reusing and unpacking the internal core.
    Locations locations;
    locations.internalCore = Paths::privateCoreURL();
    if (const auto support = Paths::appSupportFolderURL())
        locations.alphaCore = *support + QStringLiteral("/com.fernwick.desktop.core");
    locations.archive = Paths::coreArchiveResourcePath();
    locations.digest =
        Paths::bundleResourcePath(QStringLiteral("com.fernwick.desktop.core"), QStringLiteral("sha256"));
    return locations;
}

namespace {
constinit SharedInstance<CoreExecutable> g_shared;
}

CoreExecutable& CoreExecutable::shared()
{
    return g_shared.get(
        [] { return new CoreExecutable(Locations::standard(), ConfigManager::useAlphaCore()); });
}

void CoreExecutable::resetForTesting()
{
    g_shared.resetForTesting();
}

CoreExecutable::CoreExecutable(Locations locations, bool useAlphaCore)
    : m_locations(std::move(locations))
    , m_useAlphaCore(useAlphaCore)
{}

CoreExecutable::~CoreExecutable()
{
    // Keeps the worker from outliving the instance. If resolve() never started a check, the
    // default future counts as finished and this returns at once.
    m_versionCheck.waitForFinished();
}

CoreExecutable::LaunchPath CoreExecutable::launchPath()
{
    // Held for the whole of resolve(), so threads that arrive together wait for one resolution and
    // get the same answer instead of unpacking over each other.
    std::lock_guard lock(m_mutex);
    if (!m_launchPath)
        m_launchPath = resolve();
    return *m_launchPath;
}

std::optional<CoreExecutable::LaunchPath> CoreExecutable::resolvedLaunchPath()
{
    // Shares the mutex with launchPath(), so a call made during a resolution waits for its result
    // rather than reporting none.
    std::lock_guard lock(m_mutex);
    return m_launchPath;
}

CoreExecutable::LaunchPath CoreExecutable::resolve()
{
    FW_LOG_INFO(QStringLiteral("Get launchPath"));
    // Both paths are required, even when the alpha core is switched off, since the check below
    // looks at it anyway.
    if (!m_locations.internalCore || !m_locations.alphaCore)
        return {std::nullopt, QLatin1String(kPathsError)};
    const QString internal = *m_locations.internalCore;
    const QString alpha = *m_locations.alphaCore;
    StandardOutput::printLine(QStringLiteral("alphaCorePath.path: ") + alpha);

    // The check runs whether or not the setting is on, so its log lines show what is there.
    if (verifyCoreFile(alpha) && m_useAlphaCore)
        return {alpha, std::nullopt};

    // A core left by an earlier run is used only when it still is the bundle's core.
    const bool reusable = QFileInfo::exists(internal) && chmodX(internal) && matchesDigest(internal);
    // A file that is absent, cannot be made executable or has another digest is replaced. The
    // conditions are tried in that order, so the costly hashing comes last.
    if (!reusable) {
        if (QFileInfo::exists(internal))
            QFile::remove(internal);
        // An unpacking error ends the resolution, and launchPath() keeps it: a later call returns
        // the same text without a new attempt.
        if (auto error = unzipMetaCore())
            return {std::nullopt, *error};
    }

    // The core's digest was checked above, on the file left by an earlier run or before unpacking: it
    // is the bundle's core. Its banner decides nothing more and only names the version in the log; the
    // core takes tens of milliseconds to print it, which the start does not wait for.
    m_versionCheck = QtConcurrent::run([internal] {
        // The lambda holds its own copy of the path and calls static functions only, so the worker
        // touches no member and needs no lock.
        if (const auto version = verifyCoreFile(internal))
            FW_LOG_INFO(QStringLiteral("version: ") + *version);
    });
    // The execute bit must be set before the path is handed out. A freshly unpacked file has not
    // had it set here yet, and the worker's own chmod may come too late for the caller.
    if (chmodX(internal))
        return {internal, std::nullopt};
    FW_LOG_INFO(QLatin1String(kVerifyFailure));
    FW_LOG_INFO(internal);
    return {std::nullopt, QLatin1String(kVerifyFailure) +
                              QStringLiteral("\nDo NOT replace core file in the resources folder.")};
}

std::optional<QString> CoreExecutable::expectedDigest() const
{
    if (!m_locations.digest)
        return std::nullopt;
    QFile file(*m_locations.digest);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reading is capped at 256 bytes. Trimming allows a final line break, and lower case makes the
    // comparison independent of how the digest was written.
    const QString hex = QString::fromLatin1(file.read(256)).trimmed().toLower();
    // A SHA-256 is 32 bytes, hence 64 hex digits and nothing else: a line with the digest followed
    // by a file name is longer and counts as no digest.
    if (hex.size() != 64 ||
        !std::all_of(hex.begin(), hex.end(), [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f'); }))
        return std::nullopt;
    return hex;
}

bool CoreExecutable::matchesDigest(const QString& path) const
{
    const auto expected = expectedDigest();
    QFile file(path);
    // Without a readable digest nothing matches, so an unchecked core is never reused.
    if (!expected || !file.open(QIODevice::ReadOnly))
        return false;
    const auto digest = Sha256::hex(file);
    return digest && QString::fromLatin1(*digest) == *expected;
}

std::optional<QString> CoreExecutable::unzipMetaCore()
{
    if (!m_locations.internalCore || !m_locations.archive)
        return QLatin1String(kPathsError);
    const QString target = *m_locations.internalCore;
    StandardOutput::printLine(QStringLiteral("corePath: ") + target);
    StandardOutput::printLine(QStringLiteral("gzPath: ") + *m_locations.archive);

    // Prints, logs and returns the same text, so each failure below is reported once and reaches
    // the caller in full.
    const auto fail = [](const QString& reason) {
        const QString text = QStringLiteral("Unzip Meta failed: ") + reason;
        StandardOutput::printLine(text);
        FW_LOG_ERROR(text);
        return text;
    };

    const QString folder = QFileInfo(target).absolutePath();
    // Must be read before mkpath(), which would make it true in every case. It decides whether the
    // folder may be removed after a failure.
    const bool folderExisted = QFileInfo::exists(folder);
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create the folder ") + folder);
    // Inflated straight into a file aside, hashed while it streams, and renamed over the old file only
    // once its digest is the bundle's: a core that still runs from there keeps its image, where writing
    // into the file itself would fail ("text file busy").
    Sha256 digest;
    // The digest is fed piece by piece as the archive inflates, and the last callback compares it
    // before the target is replaced. The object must therefore stay alive until inflateInto()
    // returns.
    const ClashResourceManager::InflateCheck check{
        [&digest](QByteArrayView piece) { return digest.add(piece); },
        [] { return QStringLiteral("the core could not be hashed"); },
        [&digest, this]() -> std::optional<QString> {
            const auto expected = expectedDigest();
            // A missing digest refuses the archive instead of letting its content through
            // unchecked.
            if (!expected)
                return QStringLiteral("the bundle holds no digest of the core");
            if (QString::fromLatin1(digest.hexDigest()) != *expected)
                return QStringLiteral("the core in the archive does not match the bundle's digest");
            return std::nullopt;
        }};
    if (const auto error = ClashResourceManager::inflateInto(*m_locations.archive, target, check)) {
        // Nothing is left of a refused core, not even the folder made for it.
        if (!folderExisted)
            QDir().rmdir(folder);
        return fail(*error);
    }
    StandardOutput::printLine(QStringLiteral("write core success"));
    return std::nullopt;
}

bool CoreExecutable::chmodX(const QString& path)
{
    // chmod fails on a missing file (the alpha core is usually absent): no process for that answer.
    if (!QFileInfo::exists(path))
        return false;
    // The path is passed as its own argument with no shell between, so blanks in it need no
    // quoting.
    const ProcessRun run = runProcess(QLatin1String(kChmod), {QStringLiteral("+x"), path});
    if (!run.started) {
        FW_LOG_INFO(QStringLiteral("chmod +x failed. ") + run.startError);
        return false;
    }
    return run.status == 0;
}

std::optional<QString> CoreExecutable::verifyCoreFile(const QString& path)
{
    // Comes first because a file without the execute bit could not be started for its banner.
    if (!chmodX(path))
        return std::nullopt;
    const ProcessRun run = runProcess(path, {QStringLiteral("-v")});
    if (!run.started) {
        FW_LOG_INFO(run.startError);
        return std::nullopt;
    }
    // Output that is not valid UTF-8 is rejected like a nonzero status, before any banner is
    // looked for.
    const auto output = StrictUtf8::decode(run.output);
    if (run.status != 0 || !output)
        return std::nullopt;
    FW_LOG_INFO(QStringLiteral("verify core path: ") + path);
    FW_LOG_INFO(QStringLiteral("-v out: ") + *output);
    return versionFromBanner(*output);
}

QString CoreExecutable::operatingSystemWord()
{
    return QSysInfo::kernelType();
}

// The first line with a known opening decides, and lines before it are skipped. On Linux, "Mihomo
// Meta v1.2.3 linux" plus nine more words makes 13 and yields "v1.2.3"; with eight more words the
// result is none, and later lines are not tried.
std::optional<QString> CoreExecutable::versionFromBanner(const QString& output)
{
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("Clash Meta")) && !line.startsWith(QLatin1String("Mihomo Meta")))
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() != 13 ||
            (words[0] != QLatin1String("Clash") && words[0] != QLatin1String("Mihomo")) ||
            words[1] != QLatin1String("Meta") || words[3] != operatingSystemWord())
            return std::nullopt;
        return words[2];
    }
    return std::nullopt;
}

// The last nonempty line decides. For "bad port" followed by "configuration file c.yaml test
// failed", the result is "bad port", the line before the verdict; if the verdict stands alone, a
// general text is returned.
std::optional<QString> CoreExecutable::testVerdict(const QString& output)
{
    QStringList lines;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines.append(CoreLogLineFormatter::format(line));
    if (lines.isEmpty())
        return QStringLiteral("Test failed, no found output.");
    const QString& last = lines.last();
    if (last.startsWith(QLatin1String("configuration file"))) {
        if (last.endsWith(QLatin1String("test is successful")))
            return std::nullopt;
        if (last.endsWith(QLatin1String("test failed")))
            return lines.size() > 1 ? lines[lines.size() - 2]
                                    : QStringLiteral("Test failed, unknown result.");
    }
    // A last line that is no recognised verdict is itself returned as the reason, so only the
    // explicit success line passes.
    return last;
}

std::optional<QString> CoreExecutable::verify(const QString& configFolder, const QString& confFilePath)
{
    const LaunchPath core = launchPath();
    // Without a core nothing was tested: say so instead of passing the file.
    if (!core.path)
        return core.err.value_or(QLatin1String(kPathsError));
    QStringList arguments{QStringLiteral("-t"), QStringLiteral("-d"), configFolder};
    // With an empty file path "-f" is left out, and the core is given the folder alone.
    if (!confFilePath.isEmpty())
        arguments << QStringLiteral("-f") << confFilePath;
    const ProcessRun run = runProcess(*core.path, arguments);
    if (!run.started)
        return run.startError;
    // Checked before the output is read, so a crashed or timed-out core is reported by its status
    // and never reaches testVerdict().
    if (run.status != 0)
        return QStringLiteral("Test failed, status %1").arg(run.status);
    const auto output = StrictUtf8::decode(run.output);
    if (!output)
        return QStringLiteral("Test failed, no found output.");
    return testVerdict(*output);
}

} // namespace fw
