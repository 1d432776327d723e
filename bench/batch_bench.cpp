#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <sstream>

#include "match_driver.h"
#include "score_card_reader.h"
#include "shell/batch.h"

namespace tv {
namespace {

// Whole batches as `fivedays --auto N ENG AUS` plays them: the setup screens typed by the
// autopilot, the virtual clock, an off-screen screen, both transcripts and both team files
// written (the team files in flushed group commits, as a batch makes them) in a scratch directory.
// Set TMPDIR to a tmpfs to leave the disk out. Reports matches and legal balls per second and the
// peak memory of the process.
void batchOfTestMatches(benchmark::State& state) {
    const long matches = state.range(0);
    long balls = 0;
    long played = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchDirectory directory;
        Workspace workspace(directory.path());
        testing::installSampleTeam(workspace, Program::kFivedays, "ENG");
        testing::installSampleTeam(workspace, Program::kFivedays, "AUS");
        BatchRequest request;
        request.matches = matches;
        request.codes = {"ENG", "AUS"};
        request.seed = std::to_string(seed);
        seed += static_cast<std::uint64_t>(matches);
        BatchOptions options;
        options.afterMatch = [&](long) {
            state.PauseTiming();
            for (const auto& card :
                 testing::readInningsCards(testing::fileLines(workspace, "score.txt")))
                balls += card.balls;
            ++played;
            state.ResumeTiming();
        };
        std::ostringstream out;
        std::ostringstream err;
        state.ResumeTiming();
        if (runBatch(request, workspace, out, err, options) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    state.SetItemsProcessed(played);
    state.counters["matches_per_second"] =
        benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    state.counters["balls_per_second"] =
        benchmark::Counter(static_cast<double>(balls), benchmark::Counter::kIsRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(batchOfTestMatches)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv
