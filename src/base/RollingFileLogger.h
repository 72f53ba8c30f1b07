#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <thread>

namespace fw {

// Writes timestamped lines to a folder of rolling log files from one worker thread. A new file starts
// when the current one reaches its age or size limit; the oldest files are deleted beyond a count and
// a total size. Writing never fails towards the caller: problems are reported on standard error.
class RollingFileLogger final
{
public:
    struct Options
    {
        QString folder;
        QString fileBaseName;
        qint64 maximumFileSize = 1024 * 1024;
        std::chrono::seconds rollingFrequency{86400};
        int maximumNumberOfLogFiles = 3;
        qint64 logFilesDiskQuota = 20 * 1024 * 1024;
    };

    explicit RollingFileLogger(Options options);
    // Writes what is queued, then stops the worker.
    ~RollingFileLogger();
    RollingFileLogger(const RollingFileLogger&) = delete;
    RollingFileLogger& operator=(const RollingFileLogger&) = delete;

    // Queues `line` stamped with `timestamp`. With `wait`, returns only once the line has been handed
    // to the file (or given up), after every line queued before it.
    void write(const QDateTime& timestamp, const QString& line, bool wait);
    // Returns once every line queued so far has been handled.
    void flush();
    // Writes what is queued and ends the worker thread; lines written afterwards go to the file on the
    // caller's thread. For the end of the process, before the libraries' own globals go away.
    void stop();
    // Full paths of the existing log files, newest first; the first is the one being written.
    QStringList logFilePaths() const;

private:
    struct Entry
    {
        QDateTime timestamp;
        QString line;
    };
    using SteadyTime = std::chrono::steady_clock::time_point;

    void run();
    void writeBatch(const std::deque<Entry>& batch);
    void writeBytes(const QByteArray& bytes);
    void appendTimestamp(QByteArray& bytes, const QDateTime& timestamp);
    bool ensureFile();
    void continueOrStart();
    void roll();
    void deleteOldFiles();
    QStringList sortedFiles() const;

    const Options m_options;
    // The worker matches file names until it is joined, which without stop() happens only in the
    // destructor, possibly after function-local statics are gone: the pattern lives as long as the writer.
    const QRegularExpression m_namePattern;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::condition_variable m_room;
    std::deque<Entry> m_queue;
    quint64 m_queued = 0;
    quint64 m_handled = 0;
    bool m_stopping = false;
    bool m_workerEnded = false;
    std::once_flag m_stopOnce;

    // Worker-thread state.
    int m_fd = -1;
    QString m_currentPath;
    qint64 m_currentSize = 0;
    std::optional<SteadyTime> m_rollDeadline;
    qint64 m_cachedSecond = 0;
    QByteArray m_cachedPrefix;

    std::thread m_worker;
};

} // namespace fw
