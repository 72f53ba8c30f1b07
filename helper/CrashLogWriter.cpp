/*
 * Takes on the user's file rights, opens the configuration folder, makes or finds the logs folder
 * in it, creates one new file there and then removes the oldest logs. Below the configuration
 * folder each step starts from an open descriptor instead of a path, so a folder renamed meanwhile
 * cannot redirect a later step. The identity is built first and so ends last, which means that
 * pruning too runs with the user's rights.
 */
#include "helper/CrashLogWriter.h"

#include "helper/FileDescriptor.h"
#include "helper/FileSystemIdentity.h"
#include "helper/HelperLog.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <QFile>
#include <QList>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

constexpr auto kLogsFolder = "logs";
constexpr mode_t kFolderMode = 0755;
constexpr mode_t kFileMode = 0644;
constexpr auto kNamePrefix = "proxy_helper_crash_";
constexpr auto kNameSuffix = ".log";

// Removes the oldest crash logs in the open folder `logs` beyond kMaxLogs; the names sort by their time.
void pruneOldLogs(int logs)
{
    // closedir() also closes the descriptor that fdopendir() took over, so the listing gets a
    // duplicate and `logs` stays open for unlinkat() and the caller.
    const int listing = ::dup(logs);
    if (listing < 0)
        return;
    DIR* folder = ::fdopendir(listing);
    if (!folder) {
        ::close(listing);
        return;
    }
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(kNamePrefix) && name.endsWith(kNameSuffix))
            names.append(name);
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end());
    // With 12 logs and a limit of 10, indexes 0 and 1 go; with 10 or fewer the loop does not run.
    for (qsizetype i = 0; i + CrashLogWriter::kMaxLogs < names.size(); ++i)
        ::unlinkat(logs, names.at(i).constData(), 0);
}

} // namespace

QString CrashLogWriter::fileName(const QDateTime& localTime)
{
    // Fixed-width fields, largest unit first, make the order of the names the order of time, which
    // pruneOldLogs() needs.
    return QLatin1String(kNamePrefix) + localTime.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
           QLatin1String(kNameSuffix);
}

std::optional<QString> CrashLogWriter::write(const QString& configFolder, const QString& text,
                                             const QDateTime& localTime, const CallerIdentity& user)
{
    // Whatever is made here is made by the user and belongs to the user; where the user may not write,
    // nothing is made.
    const FileSystemIdentity as(user);
    if (!as.isValid())
        return std::nullopt;
    const FileDescriptor folder(
        ::open(QFile::encodeName(configFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isValid())
        return std::nullopt;
    // EEXIST is also reported for a plain file or a symbolic link of that name; the flags of the
    // next open turn those down.
    const bool created = ::mkdirat(folder.get(), kLogsFolder, kFolderMode) == 0;
    if (!created && errno != EEXIST)
        return std::nullopt;
    const FileDescriptor logs(
        ::openat(folder.get(), kLogsFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!logs.isValid()) {
        qCWarning(lcHelper) << "crash log: the logs folder is no folder of its own in" << configFolder;
        return std::nullopt;
    }

    const QString name = fileName(localTime);
    // Names differ by the second, so a second crash within the same second finds the name taken
    // and gets no log.
    const FileDescriptor file(::openat(logs.get(), QFile::encodeName(name).constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode));
    if (!file.isValid()) {
        qCWarning(lcHelper) << "crash log: cannot create" << name << "in" << configFolder;
        return std::nullopt;
    }
    const QByteArray bytes = text.toUtf8();
    qsizetype written = 0;
    // write() may take only part of the bytes or be interrupted by a signal, so it goes on from
    // what was written.
    while (written < bytes.size()) {
        const ssize_t n = ::write(file.get(), bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        written += n;
    }
    // Comes after the new file exists, so that it is counted too: with ten logs there before, one
    // of eleven goes.
    pruneOldLogs(logs.get());
    return configFolder + QLatin1Char('/') + QLatin1String(kLogsFolder) + QLatin1Char('/') + name;
}

} // namespace fw
