#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <QFuture>
#include <QString>

namespace fw {

// The proxy core's executable: unpacked from the bundle's gzip archive into the application-support
// folder, made executable, checked by its version banner, and used to test configuration files.
// Every process run here waits for its process on the calling thread, except the internal core's
// banner, which is read for the log on a worker while the start goes on.
//
// The bundle also carries the SHA-256 of the unpacked core ("com.fernwick.desktop.core.sha256"): an
// unpacked core is used only when it matches, so a core replaced behind the application's back is
// unpacked afresh, and an archive whose content does not match is refused.
class CoreExecutable final
{
public:
    // The outcome of resolving the executable: exactly one of the two holds a value.
    struct LaunchPath
    {
        std::optional<QString> path;
        std::optional<QString> err;
    };

    struct Locations
    {
        // application support/.private_core/com.fernwick.desktop.core
        std::optional<QString> internalCore;
        // application support/com.fernwick.desktop.core: a core the user supplies.
        std::optional<QString> alphaCore;
        // The bundle's "com.fernwick.desktop.core.gz", when it exists.
        std::optional<QString> archive;
        // The bundle's "com.fernwick.desktop.core.sha256", when it exists.
        std::optional<QString> digest;

        static Locations standard();
    };

    // A core that has not ended by then is killed: a hung core must not hold the caller for ever.
    static constexpr std::chrono::milliseconds kProcessTimeout = std::chrono::seconds(30);
    static constexpr auto kPathsError = "Paths error";
    static constexpr auto kVerifyFailure = "Failure to verify the internal Fernwick Core.";

    // The application's instance: standard locations and ConfigManager::useAlphaCore (the "useAlphaCore"
    // setting), both read once.
    static CoreExecutable& shared();
    // Has the next use make a new instance from the locations and settings of the environment as it is
    // then (see SharedInstance).
    static void resetForTesting();
    CoreExecutable(Locations locations, bool useAlphaCore);
    // Waits for the version check that resolving the launch path left running.
    ~CoreExecutable();

    // Resolved on first use and kept for the life of the instance, failures included. Thread-safe.
    LaunchPath launchPath();
    // The launch path when it has been resolved already; never resolves.
    std::optional<LaunchPath> resolvedLaunchPath();
    // Inflates the archive into the internal core location; an error text on failure.
    std::optional<QString> unzipMetaCore();
    // Tests a configuration with the core: none when the core accepts it, else the reason.
    std::optional<QString> verify(const QString& configFolder, const QString& confFilePath);

    // "/bin/chmod +x <path>"; true when it ran and ended with status 0.
    static bool chmodX(const QString& path);
    // The core's version from its "-v" banner, none when the file is not a usable core.
    static std::optional<QString> verifyCoreFile(const QString& path);
    // The version in a "-v" output, by the banner rule (13 words, "Clash"/"Mihomo", "Meta", the
    // running system's name as the fourth word).
    static std::optional<QString> versionFromBanner(const QString& output);
    // The verdict on a configuration test's standard output (already known to have ended with 0).
    static std::optional<QString> testVerdict(const QString& output);
    // The operating-system word the banner must carry: the running kernel's name ("linux").
    static QString operatingSystemWord();

    // Whether `path` holds exactly the bytes whose SHA-256 the digest file records.
    bool matchesDigest(const QString& path) const;

private:
    LaunchPath resolve();
    std::optional<QString> expectedDigest() const;

    const Locations m_locations;
    const bool m_useAlphaCore;
    std::mutex m_mutex;
    std::optional<LaunchPath> m_launchPath;
    // The internal core's banner, read for the log beside the start.
    QFuture<void> m_versionCheck;
};

} // namespace fw
