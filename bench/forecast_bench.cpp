#include <benchmark/benchmark.h>

#include <sstream>

#include "match_driver.h"
#include "shell/forecast.h"

namespace tv {
namespace {

// Forecasts as `fiftyover --auto N ENG AUS --forecast --jobs J` plays them: every match in
// memory from the same team files, nothing written. Arguments: the program (0 fivedays, 1
// fiftyover) and the threads. Reports matches a second, wall time being what the threads save.
void forecastMatches(benchmark::State& state) {
    const Program program = state.range(0) == 0 ? Program::kFivedays : Program::kFiftyover;
    const long jobs = state.range(1);
    const long matches = 40 * jobs;
    ScratchDirectory directory;
    Workspace workspace(directory.path());
    testing::installSampleTeam(workspace, program, "ENG");
    testing::installSampleTeam(workspace, program, "AUS");
    std::uint64_t seed = 1;
    long played = 0;
    for (auto _ : state) {
        BatchRequest request;
        request.program = program;
        request.matches = matches;
        request.codes = {"ENG", "AUS"};
        request.seed = std::to_string(seed);
        request.forecast = true;
        request.jobs = jobs;
        seed += static_cast<std::uint64_t>(matches);
        std::ostringstream out;
        std::ostringstream err;
        if (runForecast(request, workspace, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        played += matches;
    }
    state.counters["matches_per_second"] =
        benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
}
BENCHMARK(forecastMatches)
    ->ArgsProduct({{0, 1}, {1, 4, 8, 15}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tv
