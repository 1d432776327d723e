#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

#include "match_driver.h"
#include "scripted_app.h"
#include "shell/headless_match.h"
#include "shell/match_journal.h"
#include "shell/program.h"

namespace tv {
namespace {

void scriptMatch(testing::ScriptedApp& t, Program program) {
    t.keys.when("MAIN OPTIONS MENU").type("1\r");
    if (program == Program::kFivedays) {
        testing::scriptComputerTestMatch(t.keys, "ENG", "AUS", "LORDS");
    } else {
        testing::scriptComputerOneDayMatch(t.keys, "ENG", "AUS", "LORDS", 50);
    }
}

// Whole matches, headless: the computer plays both sides in fast mode on the
// virtual clock, the screen is drawn as in play, and both transcripts and both
// team files are written in a scratch directory. Reports matches and legal
// balls per second (the balls of completed overs).
//
// The workspace is set as a headless batch of matches sets it: the two team files are held in
// memory while the match is played and committed together at its end (atomic, not flushed to
// the disk: only a power cut could lose them, and the matches can be replayed), and the
// transcripts are gathered and written in large pieces and when each is closed, rather than
// block by block. The interactive setting writes as play on the screen does: every commit of
// the team files reaches the directory, flushed, and every transcript block is written before
// its writer returns.
enum class Files { kHeadless, kInteractive };

void wholeMatches(benchmark::State& state, Program program, Files files = Files::kHeadless) {
    std::uint64_t seed = 1;
    long balls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Built and taken down (the scratch directory removed) outside the timing.
        auto scripted = std::make_unique<testing::ScriptedApp>(program, seed++);
        testing::ScriptedApp& t = *scripted;
        if (files == Files::kHeadless) {
            t.workspace.setDurableCommits(false);
            t.workspace.setBufferedAppends(true);
        }
        testing::installSampleTeam(t.workspace, program, "ENG");
        testing::installSampleTeam(t.workspace, program, "AUS");
        scriptMatch(t, program);
        const std::string extension = program == Program::kFivedays ? ".stc" : ".src";
        const std::string teamFiles[] = {"ENG" + extension, "AUS" + extension};
        state.ResumeTiming();
        if (files == Files::kHeadless) t.workspace.holdFiles(teamFiles);
        runProgram(t.app, "");
        if (files == Files::kHeadless) t.workspace.commitHeld();
        state.PauseTiming();
        for (const std::string& line : testing::fileLines(t.workspace, "comm.txt")) {
            if (line.find("End of over") != std::string::npos) balls += 6;
        }
        scripted.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["balls_per_second"] =
        benchmark::Counter(static_cast<double>(balls), benchmark::Counter::kIsRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void wholeTestMatches(benchmark::State& state) {
    wholeMatches(state, Program::kFivedays);
}
BENCHMARK(wholeTestMatches)->Unit(benchmark::kMillisecond);

// The same Test matches with the files written as in interactive play: the price of the
// flushes and of a write per commentary block, for comparison.
void wholeTestMatchesWithInteractiveFiles(benchmark::State& state) {
    wholeMatches(state, Program::kFivedays, Files::kInteractive);
}
BENCHMARK(wholeTestMatchesWithInteractiveFiles)->Unit(benchmark::kMillisecond);

// The same interactive Test matches with the journal a match on the screen keeps, so that it
// can be taken up after an interruption: every key, clock reading and poll of play noted and
// written, and each change of the team files carrying the count of changes landed.
struct JournalledApp {
    explicit JournalledApp(std::uint64_t seed) : random(seed) {}

    ScratchDirectory directory;
    Screen screen;
    ScriptedKeyboard keys{screen};
    ScriptedClock clock{keys};
    InputJournal inputs{keys, clock};
    JournalledWorkspace workspace{directory.path()};
    Random random;
    App app{screen, inputs, inputs, workspace, random, Program::kFivedays};
    MatchJournal journal{app, inputs, workspace};
};

void wholeTestMatchesJournalled(benchmark::State& state) {
    std::uint64_t seed = 1;
    long balls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto journalled = std::make_unique<JournalledApp>(seed++);
        JournalledApp& t = *journalled;
        testing::installSampleTeam(t.workspace, Program::kFivedays, "ENG");
        testing::installSampleTeam(t.workspace, Program::kFivedays, "AUS");
        t.keys.when("MAIN OPTIONS MENU").type("1\r");
        testing::scriptComputerTestMatch(t.keys, "ENG", "AUS", "LORDS");
        state.ResumeTiming();
        runProgram(t.app, "", &t.journal);
        state.PauseTiming();
        for (const std::string& line : testing::fileLines(t.workspace, "comm.txt")) {
            if (line.find("End of over") != std::string::npos) balls += 6;
        }
        journalled.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["balls_per_second"] =
        benchmark::Counter(static_cast<double>(balls), benchmark::Counter::kIsRate);
}
BENCHMARK(wholeTestMatchesJournalled)->Unit(benchmark::kMillisecond);

void wholeOneDayMatches(benchmark::State& state) {
    wholeMatches(state, Program::kFiftyover);
}
BENCHMARK(wholeOneDayMatches)->Unit(benchmark::kMillisecond);

// Whole matches as a batch plays them: the setup given whole, no screen, the same files
// written in the same headless setting. The figure a batch's CPU time per match follows.
void headlessMatches(benchmark::State& state, Program program) {
    std::uint64_t seed = 1;
    long balls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto directory = std::make_unique<ScratchDirectory>();
        Workspace workspace(directory->path());
        workspace.setDurableCommits(false);
        workspace.setBufferedAppends(true);
        testing::installSampleTeam(workspace, program, "ENG");
        testing::installSampleTeam(workspace, program, "AUS");
        const MatchSetup setup = testing::computerMatchSetup(
            program, "ENG", "AUS", program == Program::kFivedays ? 5 : 50);
        const std::string teamFiles[] = {setup.teamFile1, setup.teamFile2};
        HeadlessMatch match(workspace, program, seed++, nullptr);
        state.ResumeTiming();
        workspace.holdFiles(teamFiles);
        match.play(setup);
        workspace.commitHeld();
        state.PauseTiming();
        for (const std::string& line : testing::fileLines(workspace, "comm.txt")) {
            if (line.find("End of over") != std::string::npos) balls += 6;
        }
        directory.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["balls_per_second"] =
        benchmark::Counter(static_cast<double>(balls), benchmark::Counter::kIsRate);
}

void headlessTestMatches(benchmark::State& state) {
    headlessMatches(state, Program::kFivedays);
}
BENCHMARK(headlessTestMatches)->Unit(benchmark::kMillisecond);

void headlessOneDayMatches(benchmark::State& state) {
    headlessMatches(state, Program::kFiftyover);
}
BENCHMARK(headlessOneDayMatches)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv
