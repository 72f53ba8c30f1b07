#pragma once

#include <optional>
#include <QObject>
#include <QString>

namespace fw::standin {

// The core's log levels in rising order of severity; `silent` filters everything out.
enum class LogLevel
{
    debug,
    info,
    warning,
    error,
    silent
};

std::optional<LogLevel> logLevelFromText(const QString& text);
QString logLevelText(LogLevel level);

// The core's log: every event is printed to standard output in logrus' text form when it reaches the
// configured level, and is handed to every stream subscriber whatever that level (the subscribers
// filter by their own level, as the real core does).
class CoreLog final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CoreLog)

public:
    static CoreLog& shared();

    void setPrintLevel(LogLevel level) { m_printLevel = level; }
    LogLevel printLevel() const { return m_printLevel; }

    void log(LogLevel level, const QString& message);
    // A fatal record is always printed; the caller ends the process.
    void fatal(const QString& message);

    // `time="<RFC 3339 with fractions>" level=<level> msg=<message, quoted when needed>`
    static QString formatLine(const QString& level, const QString& message);

Q_SIGNALS:
    void recorded(fw::standin::LogLevel level, const QString& message);

private:
    CoreLog() = default;
    void print(const QString& level, const QString& message);

    LogLevel m_printLevel = LogLevel::info;
};

inline void logDebug(const QString& m)
{
    CoreLog::shared().log(LogLevel::debug, m);
}
inline void logInfo(const QString& m)
{
    CoreLog::shared().log(LogLevel::info, m);
}
inline void logWarning(const QString& m)
{
    CoreLog::shared().log(LogLevel::warning, m);
}
inline void logError(const QString& m)
{
    CoreLog::shared().log(LogLevel::error, m);
}

// RFC 3339 as the core's Go runtime writes it: local time, fraction without trailing zeros, "Z" for UTC.
QString goTimeText(const class QDateTime& time);

} // namespace fw::standin
