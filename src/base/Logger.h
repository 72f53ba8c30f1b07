#pragma once

#include "base/ClashLogLevel.h"
#include "base/RollingFileLogger.h"

#include <memory>
#include <QString>
#include <QStringList>

namespace fw {

// The application's rolling file log. Every subsystem logs through `Logger::log` (use the FW_LOG
// macros, which supply the caller's file and function); the line goes to the log files and nowhere
// else. Error lines are on their way to disk when the call returns; the others are written by the
// logger's own thread.
class Logger final
{
public:
    // The logging flags that mark each line; the filter is a set of them.
    enum Flag : unsigned
    {
        FlagError = 1,
        FlagWarning = 2,
        FlagInfo = 4,
        FlagDebug = 8
    };

    static Logger& shared();
    // Ends the shared logger, so that the next use makes a new one in the logs folder and with the level
    // of the environment as it is then (tests change both between cases). The ended one stays alive for
    // the process, so a thread that still holds it writes on, into its own folder.
    static void resetForTesting();

    // Builds "[level] File.cpp function msg" and hands it to the shared logger.
    static void log(const QString& msg, ClashLogLevel level, const char* file, const char* function);
    static QString makeLine(const QString& msg, ClashLogLevel level, const char* file, const char* function);

    // The filter that the "selectLoggingApiLevel" setting selects; an unknown text selects info.
    static unsigned filterForSetting(const QString& setting);
    static Flag flagForLevel(ClashLogLevel level);
    static bool isSynchronous(ClashLogLevel level);

    Logger(RollingFileLogger::Options options, unsigned filter);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void logToFile(const QString& line, ClashLogLevel level);
    unsigned filter() const { return m_filter; }
    // Existing log files, newest first.
    QStringList logFilePaths() const;
    // Waits until every line handed over so far is written.
    void flush();
    // Writes what is queued and ends the writer thread; later lines are written on the caller's thread.
    void stop();

private:
    const unsigned m_filter;
    std::unique_ptr<RollingFileLogger> m_fileLogger;
};

} // namespace fw

#define FW_LOG(level, msg) ::fw::Logger::log((msg), (level), __FILE__, __func__)
#define FW_LOG_INFO(msg) FW_LOG(::fw::ClashLogLevel::info, msg)
#define FW_LOG_WARNING(msg) FW_LOG(::fw::ClashLogLevel::warning, msg)
#define FW_LOG_ERROR(msg) FW_LOG(::fw::ClashLogLevel::error, msg)
#define FW_LOG_DEBUG(msg) FW_LOG(::fw::ClashLogLevel::debug, msg)
