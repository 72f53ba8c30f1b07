#include "base/Logger.h"

#include "base/Clock.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"

#include <atomic>
#include <mutex>
#include <QCoreApplication>
#include <QFileInfo>
#include <vector>

namespace fw {

namespace {
constexpr auto kLoggingLevelKey = "selectLoggingApiLevel";

std::atomic<Logger*> g_shared{nullptr};
std::mutex g_sharedMutex;

// Every shared logger made, the current one last; destroyed at exit.
std::vector<std::unique_ptr<Logger>>& madeLoggers()
{
    static std::vector<std::unique_ptr<Logger>> loggers;
    return loggers;
}
} // namespace

Logger& Logger::shared()
{
    if (Logger* logger = g_shared.load(std::memory_order_acquire))
        return *logger;
    std::lock_guard lock(g_sharedMutex);
    if (Logger* logger = g_shared.load(std::memory_order_relaxed))
        return *logger;
    // Qt's globals that the writer thread comes to use are made after the first logger and so are
    // destroyed before it at exit: the thread ends with the application object instead, and lines
    // logged after that are written by their callers.
    static const bool stopsWithTheApplication = [] {
        qAddPostRoutine([] {
            if (Logger* logger = g_shared.load(std::memory_order_acquire))
                logger->stop();
        });
        return true;
    }();
    Q_UNUSED(stopsWithTheApplication);
    // The filter is read once: a later change of the setting takes effect at the next start.
    auto logger = std::make_unique<Logger>(
        RollingFileLogger::Options{.folder = Paths::logsFolderPath(),
                                   .fileBaseName = QLatin1String(Paths::kBundleIdentifier)},
        filterForSetting(
            SettingsStore::standard().stringValue(QLatin1String(kLoggingLevelKey)).value_or(QString())));
    // The list is made after what the logger was made from (settings, paths), so at exit it goes first.
    Logger& made = *madeLoggers().emplace_back(std::move(logger));
    g_shared.store(&made, std::memory_order_release);
    return made;
}

void Logger::resetForTesting()
{
    std::lock_guard lock(g_sharedMutex);
    if (Logger* logger = g_shared.exchange(nullptr, std::memory_order_acq_rel))
        logger->stop();
}

void Logger::log(const QString& msg, ClashLogLevel level, const char* file, const char* function)
{
    shared().logToFile(makeLine(msg, level, file, function), level);
}

QString Logger::makeLine(const QString& msg, ClashLogLevel level, const char* file, const char* function)
{
    return QLatin1Char('[') + toRaw(level) + QStringLiteral("] ") +
           QFileInfo(QString::fromUtf8(file)).fileName() + QLatin1Char(' ') + QString::fromUtf8(function) +
           QLatin1Char(' ') + msg;
}

unsigned Logger::filterForSetting(const QString& setting)
{
    switch (clashLogLevelFromRaw(setting).value_or(ClashLogLevel::info)) {
    case ClashLogLevel::info:
        return FlagError | FlagWarning | FlagInfo;
    case ClashLogLevel::warning:
        return FlagError | FlagWarning;
    case ClashLogLevel::error:
    case ClashLogLevel::unknow:
        return FlagError;
    case ClashLogLevel::debug:
        return FlagError | FlagWarning | FlagInfo | FlagDebug;
    case ClashLogLevel::silent:
        return 0;
    }
    return FlagError | FlagWarning | FlagInfo;
}

Logger::Flag Logger::flagForLevel(ClashLogLevel level)
{
    switch (level) {
    case ClashLogLevel::info:
        return FlagInfo;
    case ClashLogLevel::warning:
    case ClashLogLevel::unknow:
        return FlagWarning;
    case ClashLogLevel::error:
        return FlagError;
    case ClashLogLevel::debug:
    case ClashLogLevel::silent:
        return FlagDebug;
    }
    return FlagDebug;
}

bool Logger::isSynchronous(ClashLogLevel level)
{
    return level == ClashLogLevel::error;
}

Logger::Logger(RollingFileLogger::Options options, unsigned filter)
    : m_filter(filter)
    , m_fileLogger(std::make_unique<RollingFileLogger>(std::move(options)))
{}

Logger::~Logger() = default;

void Logger::logToFile(const QString& line, ClashLogLevel level)
{
    if (!(m_filter & flagForLevel(level)))
        return;
    m_fileLogger->write(Clock::now(), line, isSynchronous(level));
}

QStringList Logger::logFilePaths() const
{
    return m_fileLogger->logFilePaths();
}

void Logger::flush()
{
    m_fileLogger->flush();
}

void Logger::stop()
{
    m_fileLogger->stop();
}

} // namespace fw
