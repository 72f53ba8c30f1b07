#pragma once

#include "helper/CallerIdentity.h"

#include <optional>
#include <QDateTime>
#include <QString>

namespace fw {

// Writes the crash log of a core that died after it had started: "logs/proxy_helper_crash_<local date
// and time>.log" in the configuration folder. It writes with the rights of the user it writes for, never
// the helper's, so the log lands only where that user could put it and belongs to that user. Neither the
// "logs" folder nor the file is reached through a symbolic link, and an existing file is never
// overwritten. A core that crashes again and again does not fill the disk: only the newest kMaxLogs
// crash logs are kept.
class CrashLogWriter final
{
public:
    static constexpr int kMaxLogs = 10;

    // The file name for `localTime`.
    static QString fileName(const QDateTime& localTime);
    // Writes `text`; the path of the new file, or none when it could not be written.
    static std::optional<QString> write(const QString& configFolder, const QString& text,
                                        const QDateTime& localTime, const CallerIdentity& user);
};

} // namespace fw
