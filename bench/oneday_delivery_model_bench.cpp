#include <benchmark/benchmark.h>

#include "engine_oneday/delivery_model.h"
#include "scripted_app.h"

namespace tv {
namespace {

// Eleven batsmen from a tail-ender averaging 5 to one averaging 65, each some way into his
// innings, against a bowler averaging 28 on a normal pitch, in the 35th over of a chase of 240
// with four down.
MatchState midChase() {
    MatchState match;
    match.oversPerInnings = 50;
    match.inningsBalls = 300;
    match.innings = 2;
    match.target = 240;
    match.wickets = 4;
    match.runsOffBat = 150;
    match.wideExtras = 6;
    for (std::size_t i = 1; i <= 11; ++i) {
        BattingCard& card = match.battingCards[i];
        card.average = static_cast<int>(65 - 6 * (i - 1));
        card.runs = static_cast<int>(3 * i);
        card.balls = static_cast<int>(7 * i);
        card.fours = static_cast<int>(i % 3);
        BowlingCard& bowler = match.bowlingCards[i];
        bowler.average = 28;
        bowler.balls = 36;
        bowler.runs = 30;
    }
    match.bowler = 9;
    return match;
}

// The one-day delivery model alone: a seeded generator, a clock that stands still for the
// reseeds, the striker and the ball of the innings changing every delivery.
void decideOneDayDeliveries(benchmark::State& state) {
    testing::ScriptedApp t(Program::kFiftyover, 2024);
    App& app = t.app;
    MatchState match = midChase();
    int delivery = 0;
    for (auto _ : state) {
        match.striker = delivery % 11 + 1;
        match.nonStriker = (delivery + 1) % 11 + 1;
        match.ballsInInnings = 180 + delivery % 120;
        ++delivery;
        decideOneDayDelivery(app, match);
        match.previousOutcome = match.outcome;
        benchmark::DoNotOptimize(match.outcome.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(decideOneDayDeliveries);

// What the generator alone costs for a typical one-day delivery's twenty-eight draws and four
// reseeds: the floor under the model's figure.
void drawsOfOneOneDayDelivery(benchmark::State& state) {
    testing::ScriptedApp t(Program::kFiftyover, 2024);
    App& app = t.app;
    for (auto _ : state) {
        app.reseed();
        int sum = app.random.baseRoll(31);
        app.reseed();
        for (int n = 1; n <= 7; ++n)
            sum += app.random.roll(n);
        app.reseed();
        for (int n = 1; n <= 4; ++n)
            sum += app.random.roll(n);
        app.reseed();
        for (int n = 1; n <= 14; ++n)
            sum += app.random.roll(n);
        sum += Random::nearest(app.random.uniform() * 10.0);
        sum += Random::nearest(app.random.uniform() * 2.0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(drawsOfOneOneDayDelivery);

}  // namespace
}  // namespace tv
