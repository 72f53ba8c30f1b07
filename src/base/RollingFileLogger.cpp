/*
 * Callers put lines in a bounded queue under m_mutex; one worker takes the whole queue at a time,
 * turns it into bytes and appends them to the current file. Rolling only closes a file and clears
 * its state, and the next write that needs a file creates it. The worker uses the descriptor,
 * size, deadline and cached prefix without the mutex; write() touches them only after the worker
 * has ended. File names carry the creation time, which gives the files' order and, after a
 * restart, their age.
 */
#include "base/RollingFileLogger.h"

#include "base/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

constexpr int kCreateAttempts = 5;
// Lines waiting for the worker; a caller that finds the queue full waits, so a flood of log lines
// slows its producer down instead of growing memory without bound.
constexpr std::size_t kMaximumQueuedLines = 1000;
// ensureFile() writes this format, parseFileName() reads it and m_namePattern matches its digits;
// change all three together, or existing files drop out of sorting and deletion.
const QString kNameTimeFormat = QStringLiteral("yyyy'-'MM'-'dd'--'HH'-'mm'-'ss'-'zzz");
// The date each file line starts with, up to the seconds; the milliseconds follow. The calendar year
// ("yyyy"), not the week-based one, so lines of the last days of December carry their own year.
const QString kLinePrefixFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss:");

struct FileName
{
    QDateTime created;
    int suffix = 1;
};

// None for a name that does not have the logger's form, which keeps such files out of
// sortedFiles() and so out of deletion.
std::optional<FileName> parseFileName(const QRegularExpression& pattern, const QString& base,
                                      const QString& name)
{
    if (!name.startsWith(base + QLatin1Char(' ')))
        return std::nullopt;
    const auto match = pattern.match(name.mid(base.size() + 1));
    if (!match.hasMatch())
        return std::nullopt;
    QDateTime created = QDateTime::fromString(match.captured(1), kNameTimeFormat);
    if (!created.isValid())
        return std::nullopt;
    // The digits were parsed as local time; this relabels them as UTC without shifting them, to
    // match the UTC stamp in the name. Otherwise ages would be off by the zone's offset.
    created.setTimeSpec(Qt::UTC);
    // A name without a number is the first of its millisecond, so it counts as 1 and sorts as
    // older than the one numbered 2.
    return FileName{created, match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()};
}

void report(const char* what, const QString& path, int error)
{
    std::fprintf(stderr, "fernwick log: %s %s: %s\n", what, qPrintable(path), std::strerror(error));
}

} // namespace

RollingFileLogger::RollingFileLogger(Options options)
    : m_options(std::move(options))
    , m_namePattern(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}--\\d{2}-\\d{2}-\\d{2}-\\d{3})(?: (\\d+))?\\.log$"))
    , m_worker([this] { run(); })
{}

// The descriptor may be closed only after stop() has joined the worker, which may still be writing
// the last lines to it.
RollingFileLogger::~RollingFileLogger()
{
    stop();
    if (m_fd >= 0)
        ::close(m_fd);
}

void RollingFileLogger::stop()
{
    std::call_once(m_stopOnce, [this] {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_worker.join();
    });
}

void RollingFileLogger::write(const QDateTime& timestamp, const QString& line, bool wait)
{
    std::unique_lock lock(m_mutex);
    if (m_workerEnded) {
        // The mutex keeps callers apart; the worker's file state is theirs now.
        writeBatch({Entry{timestamp, line}});
        return;
    }
    m_room.wait(lock, [&] { return m_queue.size() < kMaximumQueuedLines || m_stopping; });
    m_queue.push_back(Entry{timestamp, line});
    // Tickets number the lines in queue order. If 5, 6 and 7 are taken as one batch, m_handled
    // becomes 7 afterwards, which releases the waiters of all three.
    const quint64 ticket = ++m_queued;
    m_wake.notify_one();
    if (wait)
        m_done.wait(lock, [&] { return m_handled >= ticket || m_stopping; });
}

void RollingFileLogger::flush()
{
    std::unique_lock lock(m_mutex);
    const quint64 ticket = m_queued;
    m_done.wait(lock, [&] { return m_handled >= ticket || m_stopping; });
}

QStringList RollingFileLogger::logFilePaths() const
{
    return sortedFiles();
}

void RollingFileLogger::run()
{
    continueOrStart();
    std::unique_lock lock(m_mutex);
    for (;;) {
        const auto due = [&] {
            return m_rollDeadline && std::chrono::steady_clock::now() >= *m_rollDeadline;
        };
        const auto ready = [&] { return !m_queue.empty() || m_stopping || due(); };
        // The deadline also ends the wait, so an idle logger closes its file on time without a new
        // line arriving.
        if (m_rollDeadline)
            m_wake.wait_until(lock, *m_rollDeadline, ready);
        else
            m_wake.wait(lock, ready);

        std::deque<Entry> batch;
        batch.swap(m_queue);
        // Read under the same lock as the swap, so the ticket covers exactly the lines taken so
        // far. The file work then runs unlocked and callers can go on queueing.
        const quint64 ticket = m_queued;
        const bool stopping = m_stopping;
        lock.unlock();
        m_room.notify_all();

        if (due())
            roll();
        if (!batch.empty())
            writeBatch(batch);

        lock.lock();
        m_handled = ticket;
        m_done.notify_all();
        // Lines may have been queued while the lock was released; the loop then goes round again
        // without waiting, because m_stopping stays set.
        if (stopping && m_queue.empty()) {
            m_workerEnded = true;
            return;
        }
    }
}

// Joins lines into as few writes as the size limit allows. With a limit of 1000, a file of 900 and
// 120 bytes collected, the sum of 1020 reaches the limit: the bytes are written, writeBytes()
// rolls, and the next line goes to a new file. A file may pass the limit, but a line is not split
// between two files.
void RollingFileLogger::writeBatch(const std::deque<Entry>& batch)
{
    QByteArray bytes;
    for (const auto& entry : batch) {
        appendTimestamp(bytes, entry.timestamp);
        bytes += "  ";
        bytes += entry.line.toUtf8();
        if (!entry.line.endsWith(QLatin1Char('\n')))
            bytes += '\n';
        // The size limit holds per line, also inside one batch.
        if (m_currentSize + bytes.size() >= m_options.maximumFileSize) {
            writeBytes(bytes);
            bytes.clear();
        }
    }
    if (!bytes.isEmpty())
        writeBytes(bytes);
}

void RollingFileLogger::appendTimestamp(QByteArray& bytes, const QDateTime& timestamp)
{
    // Formatting a local date is the costliest step of a line; lines come in bursts within one second,
    // so the text up to the seconds is kept and only the milliseconds are added per line.
    const qint64 ms = timestamp.toMSecsSinceEpoch();
    // Rounds down before 1970 too, where plain division would round towards zero: -1 ms gives
    // second -1 and 999 milliseconds, so the digits below are never negative.
    const qint64 second = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    if (second != m_cachedSecond || m_cachedPrefix.isEmpty()) {
        m_cachedSecond = second;
        m_cachedPrefix =
            QDateTime::fromSecsSinceEpoch(second).toLocalTime().toString(kLinePrefixFormat).toUtf8();
    }
    bytes += m_cachedPrefix;
    const int millis = int(ms - second * 1000);
    bytes += char('0' + millis / 100);
    bytes += char('0' + millis / 10 % 10);
    bytes += char('0' + millis % 10);
}

// A write may accept only part of the data, so the loop advances by what was taken. After an error
// other than an interruption the rest is dropped, but the file stays open for later lines.
void RollingFileLogger::writeBytes(const QByteArray& bytes)
{
    if (!ensureFile())
        return;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            report("cannot write", m_currentPath, errno);
            return;
        }
        data += n;
        left -= n;
        m_currentSize += n;
    }
    if (m_currentSize >= m_options.maximumFileSize)
        roll();
}

bool RollingFileLogger::ensureFile()
{
    if (m_fd >= 0)
        return true;
    QDir().mkpath(m_options.folder);
    QFile::setPermissions(m_options.folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString stamp = Clock::now().toUTC().toString(kNameTimeFormat);
    int failures = 0;
    for (int suffix = 1;; ++suffix) {
        const QString name = m_options.fileBaseName + QLatin1Char(' ') + stamp +
                             (suffix > 1 ? QLatin1Char(' ') + QString::number(suffix) : QString()) +
                             QStringLiteral(".log");
        const QString path = m_options.folder + QLatin1Char('/') + name;
        // O_EXCL makes a taken name fail with EEXIST instead of opening that file; the loop then
        // tries the suffixes 2, 3 and so on, and such misses do not count as failures.
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) {
            m_fd = fd;
            m_currentPath = path;
            m_currentSize = 0;
            m_rollDeadline = std::chrono::steady_clock::now() + Clock::scaled(m_options.rollingFrequency);
            // Runs after m_currentPath is set, so the new file counts towards the limits but is
            // itself spared.
            deleteOldFiles();
            return true;
        }
        if (errno == EEXIST)
            continue;
        report("cannot create", path, errno);
        if (++failures >= kCreateAttempts)
            return false;
    }
}

void RollingFileLogger::continueOrStart()
{
    const QStringList files = sortedFiles();
    if (files.isEmpty())
        return;
    const QFileInfo newest(files.first());
    const auto parsed = parseFileName(m_namePattern, m_options.fileBaseName, newest.fileName());
    // An age below zero, from an unreadable name or a clock that was set back, rules out
    // continuing the file.
    const qint64 ageMs = parsed ? parsed->created.msecsTo(Clock::now()) : -1;
    const auto periodMs = Clock::scaled(m_options.rollingFrequency).count();
    if (!parsed || ageMs < 0 || ageMs >= periodMs || newest.size() >= m_options.maximumFileSize) {
        deleteOldFiles();
        return;
    }
    const int fd = ::open(QFile::encodeName(newest.filePath()).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return;
    m_fd = fd;
    m_currentPath = newest.filePath();
    m_currentSize = newest.size();
    // The deadline still counts from the file's creation: with a period of 86400000 ms and an age
    // of 3600000, 82800000 ms remain.
    m_rollDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(periodMs - ageMs);
    deleteOldFiles();
}

void RollingFileLogger::roll()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_currentPath.clear();
    m_currentSize = 0;
    m_rollDeadline.reset();
}

// Goes from newest to oldest. With a maximum of 3, files from index 3 on are removed. Once the sum
// of sizes passes the quota, that file and the older ones go as well, since the sum never shrinks;
// the current file is the exception.
void RollingFileLogger::deleteOldFiles()
{
    const QStringList files = sortedFiles();
    qint64 total = 0;
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files.at(i);
        total += QFileInfo(path).size();
        if (path == m_currentPath)
            continue;
        if (i >= m_options.maximumNumberOfLogFiles || total > m_options.logFilesDiskQuota)
            QFile::remove(path);
    }
}

QStringList RollingFileLogger::sortedFiles() const
{
    struct Found
    {
        FileName name;
        QString path;
    };
    std::vector<Found> found;
    const QDir folder(m_options.folder);
    // The wildcard only narrows the listing; parseFileName() decides which files belong to the
    // logger.
    for (const QString& entry :
         folder.entryList({m_options.fileBaseName + QStringLiteral(" *.log")}, QDir::Files)) {
        if (auto name = parseFileName(m_namePattern, m_options.fileBaseName, entry))
            found.push_back({*name, folder.filePath(entry)});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.name.created != b.name.created)
            return a.name.created > b.name.created;
        return a.name.suffix > b.name.suffix;
    });
    QStringList paths;
    for (const auto& f : found)
        paths.append(f.path);
    return paths;
}

} // namespace fw
