#pragma once

// The goals of the benchmarks: a benchmark that measures a goal records its figure here, and the
// benchmark's main() prints every recorded figure beside its goal once the table is done, so one run of
// `make bench` shows each goal with what was measured.

#include <cstdio>
#include <string>
#include <vector>

namespace fw::bench {

struct Goal
{
    std::string what;
    double measured = 0;
    // The figure must stay at or below this.
    double limit = 0;
    // "x" for ratios, "MB" for memory.
    std::string unit;
};

inline std::vector<Goal>& recordedGoals()
{
    static std::vector<Goal> goals;
    return goals;
}

inline void recordGoal(std::string what, double measured, double limit, std::string unit = "x")
{
    recordedGoals().push_back(Goal{std::move(what), measured, limit, std::move(unit)});
}

inline void printGoals()
{
    if (recordedGoals().empty())
        return;
    std::printf("\n%-66s %12s %12s\n", "goal", "measured", "at most");
    for (const Goal& goal : recordedGoals()) {
        char measured[32];
        char limit[32];
        std::snprintf(measured, sizeof measured, "%.2f %s", goal.measured, goal.unit.c_str());
        std::snprintf(limit, sizeof limit, "%.2f %s", goal.limit, goal.unit.c_str());
        std::printf("%-66s %12s %12s  %s\n", goal.what.c_str(), measured, limit,
                    goal.measured <= goal.limit ? "met" : "MISSED");
    }
    std::fflush(stdout);
}

} // namespace fw::bench
