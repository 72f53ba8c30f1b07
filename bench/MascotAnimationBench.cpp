// What the mascot's jump costs while it runs: the landing screen's looping mascot, 100 by 100 px, shown on
// the offscreen platform, its event loop run for a second of real time per iteration. Reported:
//   cpu_percent    the process's CPU time over that second, in percent of one core;
//   frames        the mascot's repaints in that second (a running jump repaints on every animation tick);
// and, for comparison, the same window with a still mascot.
// Goal: cpu_percent at most 2 while the mascot jumps.
#include "app/ServiceWiring.h"
#include "GoalReport.h"
#include "views/style/AnimatedSVGView.h"
#include "views/style/Icons.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int kMascotSize = 100;
constexpr int kMeasuredMs = 1000;
constexpr int kSettleMs = 200;
constexpr double kGoalCpuPercent = 2;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Counts the paint events of the object it watches.
class PaintCounter final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void measureMascot(benchmark::State& state, bool jumping)
{
    fw::AnimatedSVGView view(QLatin1String(fw::Icons::kLogo), false, jumping);
    if (!view.hasCat()) {
        state.SkipWithError("the bundled logo has no cat");
        return;
    }
    view.resize(kMascotSize, kMascotSize);
    view.show();
    PaintCounter counter;
    view.installEventFilter(&counter);
    runFor(kSettleMs);

    double cpu = 0;
    double wall = 0;
    int paints = 0;
    for (auto _ : state) {
        counter.paints = 0;
        QElapsedTimer elapsed;
        elapsed.start();
        const double before = processCpuSeconds();
        runFor(kMeasuredMs);
        cpu += processCpuSeconds() - before;
        wall += double(elapsed.nsecsElapsed()) / 1e9;
        paints += counter.paints;
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);
    }
    state.counters["cpu_percent"] = 100 * cpu / wall;
    state.counters["frames"] = double(paints) / double(state.iterations());
    if (jumping)
        fw::bench::recordGoal("mascot jumping: CPU time per second, in percent of one core", 100 * cpu / wall,
                              kGoalCpuPercent, "%");
}

void BM_MascotJumping(benchmark::State& state)
{
    measureMascot(state, true);
}
BENCHMARK(BM_MascotJumping)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MascotStill(benchmark::State& state)
{
    measureMascot(state, false);
}
BENCHMARK(BM_MascotStill)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fw::ServiceWiring::install();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return fw::bench::runBenchmarksAndPrintGoals(argc, argv);
}
