// The main() of the benchmarks that bring none of their own: Google Benchmark inside a Qt application
// object, which timers, sockets and processes need. The goals the benchmarks recorded follow the table.
#include "GoalReport.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fw::bench::printGoals();
    return 0;
}
