#pragma once
// The benchmarks' shared reporting: the usual console table, with each benchmark function's counters
// kept so a program can print its figures as ratios of a baseline measured in the same run.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class CounterReporter : public benchmark::ConsoleReporter {
public:
    using Counters = std::map<std::string, double>;

    void ReportRuns(const std::vector<Run>& runs) override;

    // A counter of a benchmark function that ran (with repetitions, their mean).
    std::optional<double> Value(const std::string& function, const std::string& counter) const;
    // Every function that ran, by name, with its counters.
    const std::map<std::string, Counters>& Functions() const { return functions_; }

private:
    std::map<std::string, Counters> functions_;
};

// Runs the benchmarks the command line selects, then prints the summary; main's exit status.
int RunBenchmarks(int argc, char** argv, const std::function<void(const CounterReporter&)>& summary);

}  // namespace bench
