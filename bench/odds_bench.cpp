/*
 * Measures how fast results are forecast by playing a match on from its opening position. One
 * shared routine prepares the teams, the position and the team file contents once, then times the
 * forecast alone. Small wrappers choose the program and the thread count, the five-day one running
 * on all cores and on one so that the gain can be compared.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

#include "engine_oneday/one_day_match.h"
#include "engine_test/test_match.h"
#include "match/match_odds.h"
#include "match_driver.h"
#include "scripted_app.h"

namespace tv {
namespace {

// The odds of the O key from a match's first ball, the longest any continuation plays: every
// continuation a whole match, shared over the machine's cores as in play. Reports the
// continuations played per second.
void oddsFromTheFirstBall(benchmark::State& state, Program program, unsigned threads) {
    testing::ScriptedApp t(program);
    for (const char* code : {"ENG", "AUS"})
        testing::installSampleTeam(t.workspace, program, code);
    App app(t.screen, t.keys, t.clock, t.workspace, t.random, program, Display::kHeadless);
    const bool fivedays = program == Program::kFivedays;
    const MatchSetup setup = testing::computerMatchSetup(program, "ENG", "AUS", fivedays ? 5 : 50);
    const MatchState position =
        fivedays ? testMatchAtFirstBall(app, setup) : oneDayMatchAtFirstBall(app, setup);
    const Continuation playOn = fivedays ? continueTestMatch : continueOneDayMatch;
    std::vector<std::string> bytes(2);
    std::vector<FileContent> files;
    // Read ahead of the timed loop, so that this reading stays out of the figures.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& name = i == 0 ? setup.teamFile1 : setup.teamFile2;
        t.workspace.readFile(name, bytes[i]);
        files.push_back(FileContent{name, bytes[i]});
    }
    for (auto _ : state) {
        ResultOdds odds = forecastResults(program, position, playOn, t.workspace.directory(), files,
                                          kOddsContinuations, threads);
        benchmark::DoNotOptimize(odds);
    }
    // One iteration plays kOddsContinuations matches, so the item rate counts continuations, not
    // forecasts.
    state.SetItemsProcessed(state.iterations() * kOddsContinuations);
}

unsigned allCores() {
    // The library may return 0 when it cannot tell the number of cores, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

void testMatchOddsOnAllCores(benchmark::State& state) {
    oddsFromTheFirstBall(state, Program::kFivedays, allCores());
}
// Real time, because CPU time is by default the main thread's alone and would miss work done on
// other threads.
BENCHMARK(testMatchOddsOnAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

void testMatchOddsOnOneCore(benchmark::State& state) {
    oddsFromTheFirstBall(state, Program::kFivedays, 1);
}
// Fixed at one iteration, so the library does not repeat the run to fill its minimum time.
BENCHMARK(testMatchOddsOnOneCore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void oneDayMatchOddsOnAllCores(benchmark::State& state) {
    oddsFromTheFirstBall(state, Program::kFiftyover, allCores());
}
BENCHMARK(oneDayMatchOddsOnAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tv
