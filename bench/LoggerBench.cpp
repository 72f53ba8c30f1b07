// Log lines per second through the asynchronous hand-over, and the cost of a synchronous error line.
#include "base/Logger.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

namespace {

// The logger writes into the caller's temporary folder, so each benchmark declares the folder
// first: the logger is then destroyed before the folder is deleted.
fw::RollingFileLogger::Options options(const QTemporaryDir& dir)
{
    return {.folder = dir.path(), .fileBaseName = QStringLiteral("com.fernwick.desktop")};
}

void BM_AsyncInfoLines(benchmark::State& state)
{
    QTemporaryDir dir;
    fw::Logger logger(options(dir), fw::Logger::filterForSetting(QStringLiteral("info")));
    // Built once, outside the loop, so that formatting the line is not part of the measurement.
    const QString line = fw::Logger::makeLine(QStringLiteral("requestConfig finished with 12 proxies"),
                                              fw::ClashLogLevel::info, __FILE__, __func__);
    constexpr int kLinesPerRound = 1000;
    for (auto _ : state) {
        for (int i = 0; i < kLinesPerRound; ++i)
            logger.logToFile(line, fw::ClashLogLevel::info);
        // A line counts once it is in the file, not when it is queued.
        logger.flush();
    }
    // Counts lines rather than rounds: 5 iterations report 5,000 items.
    state.SetItemsProcessed(state.iterations() * kLinesPerRound);
}
// Measured in real time, since CPU time of the calling thread would leave out work done elsewhere
// while flush() waits.
BENCHMARK(BM_AsyncInfoLines)->UseRealTime();

void BM_SyncErrorLines(benchmark::State& state)
{
    QTemporaryDir dir;
    fw::Logger logger(options(dir), fw::Logger::filterForSetting(QStringLiteral("info")));
    const QString line = fw::Logger::makeLine(QStringLiteral("core start failed"), fw::ClashLogLevel::error,
                                              __FILE__, __func__);
    // No flush is needed, as an error line is written within the call itself.
    for (auto _ : state)
        logger.logToFile(line, fw::ClashLogLevel::error);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SyncErrorLines)->UseRealTime();

void BM_FilteredOutDebugLines(benchmark::State& state)
{
    QTemporaryDir dir;
    fw::Logger logger(options(dir), fw::Logger::filterForSetting(QStringLiteral("info")));
    // The "info" filter rejects this level, so the loop measures the cost of a line that is
    // dropped.
    for (auto _ : state)
        logger.logToFile(QStringLiteral("[debug] x"), fw::ClashLogLevel::debug);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FilteredOutDebugLines);

} // namespace
