/*
 * Follows a log line from its level to the disk: the level becomes a filter flag, a line that
 * passes gets its date, and files are rolled or deleted by size, age, number and quota. Lines
 * below error are queued, so the tests flush before they read a file back, while an error line is
 * written when its call returns. Paths are listed newest first, which makes value(0) the file in
 * use. Loggers built here write to a folder under the test root; the shared one writes under the
 * test home.
 */
#include "base/Logger.h"

#include "base/Clock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace fw;
using namespace std::chrono_literals;

namespace {

RollingFileLogger::Options optionsIn(const QString& folder)
{
    return RollingFileLogger::Options{.folder = folder,
                                      .fileBaseName = QStringLiteral("com.fernwick.desktop")};
}

// A path that cannot be opened gives an empty string, not a failure. A check that some text is
// absent would then pass, so it needs a check beside it that some text is present.
QString readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QString logFolder()
{
    return test::TestEnvironment::root() + QStringLiteral("/logs");
}

} // namespace

TEST(Logger, LineNamesLevelFileFunctionAndMessage)
{
    // The folders are dropped from the path and the message goes last. The level spelled unknow in
    // the code is written as unknown.
    EXPECT_EQ(Logger::makeLine("started", ClashLogLevel::info, "/src/app/AppDelegate.cpp", "launch"),
              "[info] AppDelegate.cpp launch started");
    EXPECT_EQ(Logger::makeLine("x", ClashLogLevel::unknow, "Foo.h", "f"), "[unknown] Foo.h f x");
}

TEST(Logger, FilterTableFollowsTheSetting)
{
    struct Row
    {
        QString setting;
        unsigned flags;
    };
    // An empty or unrecognised setting counts as info, but unknown is recognised and lets only
    // errors through. The setting silent gives an empty mask, which no level can pass.
    const Row rows[] = {
        {"info", Logger::FlagError | Logger::FlagWarning | Logger::FlagInfo},
        {"", Logger::FlagError | Logger::FlagWarning | Logger::FlagInfo},
        {"nonsense", Logger::FlagError | Logger::FlagWarning | Logger::FlagInfo},
        {"warning", Logger::FlagError | Logger::FlagWarning},
        {"error", Logger::FlagError},
        {"debug", Logger::FlagError | Logger::FlagWarning | Logger::FlagInfo | Logger::FlagDebug},
        {"silent", 0},
        {"unknown", Logger::FlagError},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Logger::filterForSetting(row.setting), row.flags) << row.setting.toStdString();
}

TEST(Logger, LevelTableGivesFlagAndHandOver)
{
    // Levels without a flag of their own borrow one: unknow passes wherever warnings do, and
    // silent only where debug lines do. The level silent is thus something else than the setting
    // silent, which turns everything off.
    EXPECT_EQ(Logger::flagForLevel(ClashLogLevel::info), Logger::FlagInfo);
    EXPECT_EQ(Logger::flagForLevel(ClashLogLevel::warning), Logger::FlagWarning);
    EXPECT_EQ(Logger::flagForLevel(ClashLogLevel::unknow), Logger::FlagWarning);
    EXPECT_EQ(Logger::flagForLevel(ClashLogLevel::error), Logger::FlagError);
    EXPECT_EQ(Logger::flagForLevel(ClashLogLevel::debug), Logger::FlagDebug);
    EXPECT_EQ(Logger::flagForLevel(ClashLogLevel::silent), Logger::FlagDebug);
    for (auto level : {ClashLogLevel::info, ClashLogLevel::warning, ClashLogLevel::debug,
                       ClashLogLevel::silent, ClashLogLevel::unknow})
        EXPECT_FALSE(Logger::isSynchronous(level));
    EXPECT_TRUE(Logger::isSynchronous(ClashLogLevel::error));
}

TEST(Logger, WritesOnlyTheLevelsTheFilterHolds)
{
    // The mask holds error and warning. Line c passes because unknow borrows the warning flag;
    // line d is dropped because silent borrows the debug flag.
    Logger logger(optionsIn(logFolder()), Logger::filterForSetting("warning"));
    logger.logToFile("[info] a", ClashLogLevel::info);
    logger.logToFile("[warning] b", ClashLogLevel::warning);
    logger.logToFile("[unknown] c", ClashLogLevel::unknow);
    logger.logToFile("[silent] d", ClashLogLevel::silent);
    logger.logToFile("[error] e", ClashLogLevel::error);
    logger.flush();
    const QString text = readAll(logger.logFilePaths().value(0));
    EXPECT_FALSE(text.contains("[info] a"));
    EXPECT_TRUE(text.contains("[warning] b"));
    EXPECT_TRUE(text.contains("[unknown] c"));
    EXPECT_FALSE(text.contains("[silent] d"));
    EXPECT_TRUE(text.contains("[error] e"));
}

TEST(Logger, ErrorLineIsOnDiskWhenTheCallReturns)
{
    Logger logger(optionsIn(logFolder()), Logger::filterForSetting("info"));
    // The long queue gives the error line something to overtake. That it still ends the file shows
    // that the earlier lines were written first.
    for (int i = 0; i < 1000; ++i)
        logger.logToFile(QStringLiteral("[info] queued %1").arg(i), ClashLogLevel::info);
    logger.logToFile("[error] now", ClashLogLevel::error);
    // No flush: the synchronous hand-over already wrote it, after everything queued before it.
    const QString text = readAll(logger.logFilePaths().value(0));
    EXPECT_TRUE(text.contains("[info] queued 999"));
    EXPECT_TRUE(text.endsWith("[error] now\n"));
}

TEST(Logger, LinesAfterStopAreWrittenByTheCaller)
{
    Logger logger(optionsIn(logFolder()), Logger::filterForSetting("info"));
    logger.logToFile("[info] queued", ClashLogLevel::info);
    logger.stop();
    // A second stop must do no harm, and the flush below must return although no writer is left to
    // answer it.
    logger.stop();
    logger.logToFile("[info] after the writer ended", ClashLogLevel::info);
    logger.flush();
    const QString text = readAll(logger.logFilePaths().value(0));
    EXPECT_TRUE(text.contains("[info] queued\n"));
    EXPECT_TRUE(text.endsWith("[info] after the writer ended\n"));
}

TEST(Logger, FileLineIsDateTwoBlanksAndLineWithOneNewline)
{
    Logger logger(optionsIn(logFolder()), Logger::filterForSetting("info"));
    // One line comes with a newline and one without; both must end in exactly one. Splitting two
    // ended lines gives three pieces, the last of them empty.
    logger.logToFile("[info] first\n", ClashLogLevel::info);
    logger.logToFile("[info] second", ClashLogLevel::info);
    logger.flush();
    const QStringList lines = readAll(logger.logFilePaths().value(0)).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].isEmpty());
    const QRegularExpression form(R"(^(\d{4})/\d{2}/\d{2} \d{2}:\d{2}:\d{2}:\d{3}  \[info\] first$)");
    const auto match = form.match(lines[0]);
    ASSERT_TRUE(match.hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(match.captured(1).toInt(), QDateTime::currentDateTime().date().year());
}

TEST(Logger, LinesAroundNewYearCarryTheirCalendarYear)
{
    // Both dates lie in a week that the week-based calendar counts to the other year.
    RollingFileLogger writer(optionsIn(logFolder()));
    // 30 December 2025 lies in ISO week 1 of 2026, and 1 January 2027 in week 53 of 2026. A
    // week-based year in the date format would print 2026 for both.
    writer.write(QDateTime(QDate(2025, 12, 30), QTime(23, 5, 7, 9)), "[info] old year", false);
    writer.write(QDateTime(QDate(2027, 1, 1), QTime(0, 0)), "[info] new year", true);
    const QStringList lines = readAll(writer.logFilePaths().value(0)).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "2025/12/30 23:05:07:009  [info] old year");
    EXPECT_EQ(lines[1], "2027/01/01 00:00:00:000  [info] new year");
}

TEST(Logger, FileNameCarriesIdentifierAndUtcCreationTime)
{
    Logger logger(optionsIn(logFolder()), Logger::filterForSetting("info"));
    logger.logToFile("[info] x", ClashLogLevel::info);
    logger.flush();
    const QString name = QFileInfo(logger.logFilePaths().value(0)).fileName();
    EXPECT_TRUE(
        QRegularExpression(R"(^com\.fernwick\.desktop \d{4}-\d{2}-\d{2}--\d{2}-\d{2}-\d{2}-\d{3}\.log$)")
            .match(name)
            .hasMatch())
        << name.toStdString();
}

TEST(Logger, RollsAtOneMebibyteAndKeepsThreeFiles)
{
    Logger logger(optionsIn(logFolder()), Logger::filterForSetting("info"));
    // Ten such lines come to just over 1000 KiB and stay below 1024 KiB; the eleventh passes it.
    // Fifty lines therefore fill four files and begin a fifth.
    const QString chunk(100 * 1024, QLatin1Char('x'));
    // Deleted files drop out of the logger's list, so their paths are gathered after each line.
    // Four or more seen but three left proves both rolling and deletion.
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        logger.logToFile("[info] " + chunk, ClashLogLevel::info);
        logger.flush();
        for (const auto& path : logger.logFilePaths())
            seen.insert(path);
    }
    const QStringList files = logger.logFilePaths();
    EXPECT_GE(seen.size(), 4);
    EXPECT_EQ(files.size(), 3);
    // The newest file is skipped because it is still filling; the others were closed only once
    // they had reached the limit.
    for (const auto& path : files.mid(1))
        EXPECT_GE(QFileInfo(path).size(), 1024 * 1024);
}

TEST(Logger, SameSecondFilesGetANumberSuffix)
{
    auto options = optionsIn(logFolder());
    // Every line is longer than ten bytes, so each one fills a file. Without a flush in between,
    // the files are created in quick succession.
    options.maximumFileSize = 10;
    Logger logger(options, Logger::filterForSetting("info"));
    for (int i = 0; i < 3; ++i)
        logger.logToFile("[info] long enough to roll", ClashLogLevel::info);
    logger.flush();
    const QStringList files = logger.logFilePaths();
    ASSERT_EQ(files.size(), 3);
    // Creation times can share their millisecond; the suffix keeps names apart and orders them.
    QSet<QString> names(files.begin(), files.end());
    EXPECT_EQ(names.size(), 3);
}

TEST(Logger, DiskQuotaDeletesOlderFiles)
{
    auto options = optionsIn(logFolder());
    // A line takes 1133 bytes with its date and newline, so each long one fills a file. Two of
    // them make 2266 bytes and fit the quota, three make 3399 and do not. Nine lines cannot reach
    // the limit of ten files, so the quota alone causes the deletions.
    options.maximumFileSize = 1000;
    options.logFilesDiskQuota = 2500;
    options.maximumNumberOfLogFiles = 10;
    Logger logger(options, Logger::filterForSetting("info"));
    for (int i = 0; i < 8; ++i) {
        logger.logToFile("[info] " + QString(1100, 'y'), ClashLogLevel::info);
        logger.flush();
    }
    logger.logToFile("[info] tail", ClashLogLevel::info);
    logger.flush();
    qint64 total = 0;
    const QStringList files = logger.logFilePaths();
    // The file in use is left out of the sum; only the older ones are measured against the quota.
    for (const auto& path : files.mid(1))
        total += QFileInfo(path).size();
    EXPECT_LE(files.size(), 3);
    EXPECT_LE(total, 2500);
}

TEST(Logger, RollsWhenTheFileIsADayOld)
{
    // A day of file age, scaled down to about 40 ms.
    Clock::setScaleForTesting(40.0 / 86400'000.0);
    Logger logger(optionsIn(logFolder()), Logger::filterForSetting("info"));
    logger.logToFile("[info] first", ClashLogLevel::info);
    logger.flush();
    const QString first = logger.logFilePaths().value(0);
    // Each poll writes and flushes a line, so the test holds whether the roll comes by itself or
    // with the next write.
    ASSERT_TRUE(test::waitUntil([&] {
        logger.logToFile("[info] later", ClashLogLevel::info);
        logger.flush();
        return logger.logFilePaths().value(0) != first;
    }));
    // Rolling by age must leave the old file in place, not delete or empty it.
    EXPECT_TRUE(readAll(first).contains("[info] first"));
}

TEST(Logger, ContinuesAYoungFileAtStart)
{
    QString first;
    {
        // The block ends the first logger before the second is built, as a restart would.
        Logger logger(optionsIn(logFolder()), Logger::filterForSetting("info"));
        logger.logToFile("[info] before restart", ClashLogLevel::info);
        logger.flush();
        first = logger.logFilePaths().value(0);
    }
    Logger logger(optionsIn(logFolder()), Logger::filterForSetting("info"));
    logger.logToFile("[info] after restart", ClashLogLevel::info);
    logger.flush();
    // Exactly one path, and the same one: a file that is neither full nor old is appended to, not
    // replaced.
    EXPECT_EQ(logger.logFilePaths(), QStringList{first});
    EXPECT_TRUE(readAll(first).contains("[info] after restart"));
}

TEST(Logger, SharedLoggerReadsTheLevelOnceAndWritesUnderTheStateFolder)
{
    FW_LOG_DEBUG("not written at the default level");
    // An error is written before the call returns, so no flush is needed before reading.
    FW_LOG_ERROR("written");
    const QStringList files = Logger::shared().logFilePaths();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(test::TestEnvironment::home() + "/.local/state/com.fernwick.desktop/"));
    const QString text = readAll(files[0]);
    // The macro adds the file and function itself; the body of a TEST is a method named TestBody.
    EXPECT_TRUE(text.contains("[error] LoggerTest.cpp TestBody written"));
    EXPECT_FALSE(text.contains("not written"));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // No bit for group or others may remain on the folder, so only its owner can list or enter it.
    EXPECT_FALSE(QFileInfo(QFileInfo(files[0]).absolutePath()).permissions() & others);
}
