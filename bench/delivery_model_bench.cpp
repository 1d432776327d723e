#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine_test/delivery_model.h"
#include "scripted_app.h"

namespace tv {
namespace {

// Eleven batsmen from a tail-ender averaging 5 to one averaging 65, each some way into his
// innings, against a bowler averaging 28 on a normal pitch, six down.
MatchState midInnings() {
    MatchState match;
    match.team1Code = "ENG";
    match.team2Code = "AUS";
    match.battingTeamCode = "AUS";
    match.homeTeam = 1;
    match.matchDays = 5;
    match.innings = 2;
    match.wickets = 6;
    match.runsOffBat = 160;
    for (std::size_t i = 1; i <= 11; ++i) {
        BattingCard& card = match.battingCards[i];
        card.average = static_cast<int>(65 - 6 * (i - 1));
        card.runs = static_cast<int>(3 * i);
        card.balls = static_cast<int>(7 * i);
        match.bowlingCards[i].average = 28;
    }
    match.bowler = 9;
    return match;
}

// The delivery model alone: a seeded generator, a clock that stands still for the reseeds, the
// striker changing every ball.
void decideDeliveries(benchmark::State& state) {
    testing::ScriptedApp t(Program::kFivedays, 2024);
    App& app = t.app;
    MatchState match = midInnings();
    int striker = 0;
    for (auto _ : state) {
        match.striker = striker % 11 + 1;
        match.nonStriker = (striker + 1) % 11 + 1;
        ++striker;
        decideDelivery(app, match);
        match.previousOutcome = match.outcome;
        benchmark::DoNotOptimize(match.outcome.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(decideDeliveries);

// What the generator alone costs for a typical delivery's eleven draws and four reseeds: the
// floor under the model's figure.
void drawsOfOneDelivery(benchmark::State& state) {
    testing::ScriptedApp t(Program::kFivedays, 2024);
    App& app = t.app;
    for (auto _ : state) {
        app.reseed();
        int sum = app.random.baseRoll(30);
        app.reseed();
        app.reseed();
        for (int n = 1; n <= 10; ++n)
            sum += app.random.roll(n);
        app.reseed();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(drawsOfOneDelivery);

}  // namespace
}  // namespace tv
