/*
 * Prints the usual benchmark table while storing each function's counters in a map, which a
 * summary callback reads once the run is over.
 */
#include "bench/support/CounterReporter.h"

namespace bench {

void CounterReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the mean stands for the benchmark; otherwise its single run does.
        const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
        if ((run.run_type != Run::RT_Iteration && !mean) || run.error_occurred) continue;
        // The key leaves out benchmark arguments, so a later run of the same function overwrites
        // counters of the same name.
        Counters& counters = functions_[run.run_name.function_name];
        for (const auto& [name, counter] : run.counters) counters[name] = counter.value;
    }
}

std::optional<double> CounterReporter::Value(const std::string& function, const std::string& counter) const {
    const auto found = functions_.find(function);
    // A function that was filtered out or failed has no entry, so callers must handle an empty
    // result.
    if (found == functions_.end()) return std::nullopt;
    const auto value = found->second.find(counter);
    if (value == found->second.end()) return std::nullopt;
    return value->second;
}

int RunBenchmarks(int argc, char** argv, const std::function<void(const CounterReporter&)>& summary) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows; anything left over stops the program before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
