#pragma once

#include "helper/CallerIdentity.h"

#include <optional>
#include <QDateTime>
#include <QString>

namespace fw {

// Writes the crash log of a core that died after it had started: "logs/proxy_helper_crash_<local date
// and time>.log" in the configuration folder. The folder belongs to the user, and a root helper writing
// there must not be steered elsewhere: neither the "logs" folder nor the file is reached through a
// symbolic link, an existing file is never overwritten, and what a root helper creates is handed to the
// user it writes for.
class CrashLogWriter final
{
public:
    // The file name for `localTime`.
    static QString fileName(const QDateTime& localTime);
    // Writes `text`; the path of the new file, or none when it could not be written.
    static std::optional<QString> write(const QString& configFolder, const QString& text,
                                        const QDateTime& localTime, const CallerIdentity& owner);
};

} // namespace fw
