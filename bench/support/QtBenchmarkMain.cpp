// The main() of the benchmarks that bring none of their own: Google Benchmark inside a Qt application
// object, which timers, sockets and processes need. The goals the benchmarks recorded follow the table.
#include "app/ServiceWiring.h"
#include "GoalReport.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    fw::ServiceWiring::install();
    QCoreApplication app(argc, argv);
    return fw::bench::runBenchmarksAndPrintGoals(argc, argv);
}
