#pragma once

#include "config/FileEvent.h"
#include "config/Witness.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <QList>
#include <QString>

namespace fw {

// The configuration files of the configuration folder: the sample configuration installed as the
// default file, backups of the default file, and the watcher of the selected configuration file, which
// tells the user when the file changed behind the application's back.
//
// The watcher and its state belong to the main thread.
class ConfigFileManager final
{
public:
    // One save of a file (write, rename, attributes) arrives within this time and gives one notice.
    static constexpr std::chrono::milliseconds kWatchLatency{300};

    static ConfigFileManager& shared();

    ConfigFileManager(const ConfigFileManager&) = delete;
    ConfigFileManager& operator=(const ConfigFileManager&) = delete;

    // The bundle's "sampleConfig.yaml", none when the bundle lacks it.
    static std::optional<QString> sampleConfigResourcePath();
    // Copies the sample configuration to "config.yaml" of the configuration folder when nothing is
    // there; a missing resource or a failed copy installs nothing.
    static void installSampleConfigIfMissing();
    // Moves "config.yaml" aside as "config_<seconds since 1970, with their fraction>.yaml" when it
    // exists. A failure leaves it in place; a backup is never overwritten.
    static void backupExistingConfigFile();

    // (Re)starts watching the selected configuration file ("selectConfigName" + ".yaml", read when the
    // path is built) in the configuration folder, or in the cloud folder while that is in use; when the
    // cloud folder cannot be reached, the previous watcher keeps running. At most one watcher lives.
    void watchConfigFile();
    // The watcher's handler for one delivery: swallowed while `pause` is set (clearing it); otherwise
    // one notice and one "kConfigFileChange" when some event renamed or modified the file.
    void onConfigFileEvents(const QList<FileEvent>& events);

    // The running watcher, none while not watching.
    const std::optional<Witness>& witness() const { return m_witness; }
    // Ends the running watcher; watching resumes at the next watchConfigFile().
    void stopWatching();

    // One-shot latch for the application's own writes of the selected file: the next delivery is
    // swallowed and clears it.
    bool pause() const { return m_pause.load(); }
    void setPause(bool pause) { m_pause.store(pause); }
    // Sets `pause`, runs `write` and clears `pause` again when the write failed (it returned false), so
    // the user's next real save is announced. Returns what `write` returned.
    bool writePaused(const std::function<bool()>& write);

private:
    ConfigFileManager() = default;

    void startWatching(const QString& path);

    std::optional<Witness> m_witness;
    std::atomic<bool> m_pause{false};
};

} // namespace fw
