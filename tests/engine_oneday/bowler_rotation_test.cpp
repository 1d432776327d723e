#include "engine_oneday/bowler_rotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/text_forms.h"
#include "scripted_app.h"
#include "scripted_rolls.h"

namespace tv {
namespace {

using testing::rolled;
using testing::ScriptedApp;

struct Fielder {
    const char* bowlType;
    int average;
};

// A fielding side: pace bowlers 1-3 and 6, a spinner (4) and a leg-break bowler (5), the keeper
// at 7, and part-timers, the last of them a poor one.
const Fielder kSide[11] = {
    {"Right Arm Fast", 28},
    {"Left Arm Fast Medium", 26},
    {"Right Arm Medium", 31},
    {"Right Arm Off Spin", 33},
    {"Left Arm Leg Break", 34},
    {"Right Arm Medium", 36},
    {"Keeper", 99},
    {"Right Arm Off Spin", 45},
    {"Right Arm Medium", 55},
    {"Right Arm Fast", 70},
    {"Left Arm Slow", 85},
};

BowlingCard& card(MatchState& match, int i) {
    return match.bowlingCards[static_cast<std::size_t>(i)];
}

MatchState sideInTheField() {
    MatchState match;
    match.oversPerInnings = 50;
    match.inningsBalls = 300;
    match.bowlerQuota = 60;
    for (int i = 1; i <= 11; ++i) {
        card(match, i).bowlType = fixedWidth(kSide[i - 1].bowlType, 22);
        card(match, i).average = kSide[i - 1].average;
    }
    return match;
}

// The draw that makes pick(11) come out as k.
float picked(int k) {
    return (static_cast<float>(k) - 0.5f) / 11.0f;
}

// ---- The openers and the keeper

std::vector<float> none() {
    return {};
}

TEST(OneDayOpeningBowlersTest, PaceBowlersOpenAndTheKeeperIsTheOneMarkedSo) {
    ScriptedApp t{Program::kFiftyover};
    t.random = Random::scripted(none());
    MatchState match = sideInTheField();
    match.wickets = 4;
    chooseOpeningBowlers(t.app, match);
    EXPECT_EQ(match.openingBowler[1], 2);
    EXPECT_EQ(match.bowler, 2);
    EXPECT_EQ(card(match, 2).bowlingOrder, 1);
    EXPECT_EQ(match.keeper, 7);
    EXPECT_EQ(match.openingBowler[2], 1);
    EXPECT_EQ(match.wickets, 0);
    // Before each of the eleven players of the first opener's search.
    EXPECT_EQ(t.random.reseeds(), 11);
}

TEST(OneDayOpeningBowlersTest, TiesGoToTheLaterFirstOpenerAndTheEarlierSecond) {
    ScriptedApp t{Program::kFiftyover};
    t.random = Random::scripted(none());
    MatchState match = sideInTheField();
    card(match, 1).average = 26;
    card(match, 10).average = 26;
    chooseOpeningBowlers(t.app, match);
    EXPECT_EQ(match.openingBowler[1], 10);
    EXPECT_EQ(match.openingBowler[2], 1);
}

TEST(OneDayOpeningBowlersTest, ASpinnerNeverTakesTheFirstOverButMayTheSecond) {
    ScriptedApp t{Program::kFiftyover};
    t.random = Random::scripted(none());
    MatchState match = sideInTheField();
    // "pin" is looked for as written: "SPIN" in capitals does not keep a bowler off.
    card(match, 3).bowlType = fixedWidth("Medium Pace Spinner", 22);
    card(match, 3).average = 20;
    card(match, 9).bowlType = fixedWidth("MEDIUM SPIN", 22);
    card(match, 9).average = 27;
    chooseOpeningBowlers(t.app, match);
    EXPECT_EQ(match.openingBowler[1], 2);
    EXPECT_EQ(match.openingBowler[2], 3);

    t.random = Random::scripted(none());
    MatchState again = sideInTheField();
    card(again, 9).bowlType = fixedWidth("MEDIUM SPIN", 22);
    card(again, 9).average = 20;
    chooseOpeningBowlers(t.app, again);
    EXPECT_EQ(again.openingBowler[1], 9);
}

TEST(OneDayOpeningBowlersTest, WithoutPaceBowlersPlayerFourOpensAndTheSecondIsDrawn) {
    ScriptedApp t{Program::kFiftyover};
    MatchState match = sideInTheField();
    for (int i : {1, 2, 3, 6, 9, 10})
        card(match, i).bowlType = fixedWidth("Right Arm Off Spin", 22);
    // pick(11): the keeper, the first opener, then player 5.
    t.random = Random::scripted({picked(7), picked(4), picked(5)});
    chooseOpeningBowlers(t.app, match);
    EXPECT_EQ(match.openingBowler[1], 4);
    EXPECT_EQ(match.keeper, 7);
    EXPECT_EQ(match.openingBowler[2], 5);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
}

TEST(OneDayOpeningBowlersTest, TheLastPlayerMarkedKeepKeepsInAnyCase) {
    ScriptedApp t{Program::kFiftyover};
    t.random = Random::scripted(none());
    MatchState match = sideInTheField();
    card(match, 7).bowlType = fixedWidth("Right Arm Off Spin", 22);
    card(match, 3).bowlType = fixedWidth("KEEPER", 22);
    card(match, 9).bowlType = fixedWidth("Wicket keeper", 22);
    chooseOpeningBowlers(t.app, match);
    EXPECT_EQ(match.keeper, 9);
    EXPECT_EQ(card(match, 9).bowlType, fixedWidth("Keeper", 22));
    EXPECT_EQ(card(match, 3).bowlType, fixedWidth("KEEPER", 22));
}

TEST(OneDayOpeningBowlersTest, WithNoneMarkedThePoorBowlerIsDrawnAfterAReseed) {
    ScriptedApp t{Program::kFiftyover};
    MatchState match = sideInTheField();
    card(match, 7).bowlType = fixedWidth("Right Arm Off Spin", 22);
    card(match, 7).average = 40;
    // roll(11): 0 never counts, 5 averages 34, 11 averages 85.
    t.random = Random::scripted({rolled(11, 0), rolled(11, 5), rolled(11, 11)});
    chooseOpeningBowlers(t.app, match);
    EXPECT_EQ(match.keeper, 11);
    EXPECT_EQ(card(match, 11).bowlType, fixedWidth("Keeper", 22));
    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.random.reseeds(), 12);
}

TEST(OneDayOpeningBowlersTest, ASideWithNoKeeperAndNoPoorBowlerStillGetsOne) {
    for (int opener : {10, 11}) {
        SCOPED_TRACE(opener);
        ScriptedApp t{Program::kFiftyover};
        t.random = Random::scripted(none());
        MatchState match = sideInTheField();
        for (int i = 1; i <= 11; ++i) {
            card(match, i).bowlType = fixedWidth("Right Arm Off Spin", 22);
            card(match, i).average = 40;
        }
        card(match, opener).bowlType = fixedWidth("Right Arm Fast", 22);
        // A spinner never opens first, but may second.
        card(match, 2).bowlType = fixedWidth("Right Arm Medium Spin", 22);
        card(match, 2).average = 30;
        chooseOpeningBowlers(t.app, match);
        EXPECT_EQ(match.openingBowler[1], opener);
        EXPECT_EQ(match.keeper, opener == 11 ? 10 : 11);
        EXPECT_EQ(match.openingBowler[2], 2);
    }
}

TEST(OneDayOpeningBowlersTest, TheKeeperNeverOpensTheBowling) {
    ScriptedApp t{Program::kFiftyover};
    MatchState match = sideInTheField();
    for (int i = 1; i <= 11; ++i)
        card(match, i).bowlType = fixedWidth("Right Arm Off Spin", 22);
    // Player 4 would open by default, but he keeps.
    card(match, 4).bowlType = fixedWidth("Wicket Keeper", 22);
    card(match, 4).average = 10;
    t.random = Random::scripted({picked(4), picked(1)});
    chooseOpeningBowlers(t.app, match);
    EXPECT_EQ(match.keeper, 4);
    EXPECT_EQ(match.openingBowler[1], 2);
    EXPECT_EQ(match.bowler, 2);
    EXPECT_EQ(card(match, 2).bowlingOrder, 1);
    EXPECT_EQ(card(match, 4).bowlingOrder, 0);
    EXPECT_EQ(match.openingBowler[2], 1);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
}

// ---- The next bowler

// The draw of a candidate: players 3-11 directly, 1 and 2 by the folded ends 12 and 13.
std::vector<float> drawnAs(int c) {
    if (c >= 3) return {(static_cast<float>(c) - 2.5f) / 11.0f};
    return {(static_cast<float>(c) + 8.5f) / 11.0f, rolled(1, 0)};
}

// The rolls of the tests an eligible candidate goes through, as the values they come out as.
// The defaults bring nobody on.
struct Weighing {
    int economical = 0;      // a: roll(2)
    int partnerWickets = 0;  // b: roll(2)
    int best = 0;            // e: roll(2), for an average under 31
    int good = 0;            // f: roll(4), under 40
    int anyone = 0;          // g: roll(30), under 65
    int fair = 0;            // h: roll(10), under 50
    int tight = 0;           // i: roll(1)
    int expensive = 0;       // k: roll(1)
    int costly = 0;          // l: roll(3)
    int poor = 0;            // n: roll(1), refuses an average over 35
    int lastOver = 0;        // x: roll(1)
};

std::vector<float> weighed(int c, const Weighing& w = {}) {
    std::vector<float> draws = drawnAs(c);
    for (float d :
         {rolled(2, w.economical), rolled(2, w.partnerWickets), rolled(2, w.best),
          rolled(4, w.good), rolled(30, w.anyone), rolled(10, w.fair), rolled(1, w.tight),
          rolled(1, w.expensive), rolled(3, w.costly), rolled(1, w.poor), rolled(1, w.lastOver)}) {
        draws.push_back(d);
    }
    return draws;
}

std::vector<float> joined(std::initializer_list<std::vector<float>> parts) {
    std::vector<float> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The twentieth over has just ended: player 3 bowled it, 2 and 1 opened, everyone has bowled a
// little and nobody is near his quota.
MatchState afterTwentyOvers() {
    MatchState match = sideInTheField();
    match.ballsInInnings = 120;
    match.bowler = 3;
    match.openingBowler = {0, 2, 1};
    match.keeper = 7;
    for (int i : {1, 2, 3, 4, 6})
        card(match, i).balls = 24;
    for (int i : {1, 2, 3, 4, 6})
        card(match, i).runs = 24;
    return match;
}

class NextOneDayBowlerTest : public ::testing::Test {
  protected:
    int choose(MatchState& match, std::vector<float> draws) {
        t.random = Random::scripted(std::move(draws));
        const int chosen = chooseNextOneDayBowler(t.app, match);
        EXPECT_EQ(t.random.drawsLeft(), 0u) << "the choice drew fewer than scripted";
        return chosen;
    }

    ScriptedApp t{Program::kFiftyover};
};

TEST_F(NextOneDayBowlerTest, TheRollOfHisAverageBringsHimOn) {
    MatchState match = afterTwentyOvers();
    EXPECT_EQ(choose(match, weighed(6, {.good = 1})), 6);
}

TEST_F(NextOneDayBowlerTest, TheBowlerJustFinishedIsDrawnAgainWithoutATest) {
    MatchState match = afterTwentyOvers();
    EXPECT_EQ(choose(match, joined({drawnAs(3), weighed(6, {.good = 1})})), 6);
}

TEST_F(NextOneDayBowlerTest, TheFoldedEndsGiveThePlayersOneAndTwo) {
    MatchState match = afterTwentyOvers();
    match.bowler = 6;
    // 12 with roll(1) = 1 gives 7, the keeper: never eligible.
    const std::vector<float> keeper{8.5f / 11.0f + 1.0f / 11.0f, rolled(1, 1)};
    EXPECT_EQ(choose(match, joined({keeper, weighed(1, {.good = 1})})), 1);
    EXPECT_EQ(choose(match, weighed(2, {.best = 1})), 2);
}

TEST_F(NextOneDayBowlerTest, ACandidateNotTakenLeadsToAnotherDraw) {
    MatchState match = afterTwentyOvers();
    // 9 averages 55: only roll(30) or a cheap rate would bring him on.
    EXPECT_EQ(choose(match, joined({weighed(9), weighed(9, {.anyone = 1})})), 9);
    // An average over 35 is refused on roll(1) = 1 after everything else.
    EXPECT_EQ(choose(match, joined({weighed(6, {.good = 1, .poor = 1}), weighed(4)})), 4);
}

TEST_F(NextOneDayBowlerTest, ExpensiveBowlersWithoutAWicketAreKeptOff) {
    MatchState match = afterTwentyOvers();
    card(match, 6).balls = 18;
    card(match, 6).runs = 19;
    EXPECT_EQ(choose(match, joined({weighed(6, {.good = 1, .expensive = 1}), weighed(4)})), 4);
    card(match, 6).wickets = 1;
    EXPECT_EQ(choose(match, weighed(6, {.good = 1, .expensive = 1})), 6);
}

TEST_F(NextOneDayBowlerTest, CheapBowlersLateInTheInningsComeOnWithoutARoll) {
    MatchState match = afterTwentyOvers();
    match.ballsInInnings = 216;  // past 0.7 of the innings
    card(match, 9).balls = 30;
    card(match, 9).runs = 17;  // 0.57 a ball
    EXPECT_EQ(choose(match, weighed(9)), 9);
}

struct SpinnerCase {
    const char* name;
    int player;
    int ball;
    bool chosen;
};

class SpinnersEarlyTest : public NextOneDayBowlerTest,
                          public ::testing::WithParamInterface<SpinnerCase> {};

TEST_P(SpinnersEarlyTest, NoSpinnerBeforeFifteenPerCentOfTheInnings) {
    const SpinnerCase c = GetParam();
    MatchState match = afterTwentyOvers();
    match.ballsInInnings = c.ball;
    // Spin or leg breaks under 35 are taken, unless it is too early for them.
    std::vector<float> draws = weighed(c.player);
    if (!c.chosen) draws = joined({draws, weighed(6, {.good = 1})});
    EXPECT_EQ(choose(match, draws), c.chosen ? c.player : 6);
}

INSTANTIATE_TEST_SUITE_P(OneDay, SpinnersEarlyTest,
                         ::testing::Values(SpinnerCase{"OffSpinAfterSevenOvers", 4, 42, false},
                                           SpinnerCase{"LegBreakAfterSevenOvers", 5, 42, false},
                                           SpinnerCase{"OffSpinAfterEightOvers", 4, 48, true},
                                           SpinnerCase{"LegBreakAfterEightOvers", 5, 48, true},
                                           SpinnerCase{"LegBreakAfterTwentyOvers", 5, 120, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NextOneDayBowlerTest, TheSecondOpenerTakesTheSecondOver) {
    MatchState match = afterTwentyOvers();
    match.ballsInInnings = 6;
    match.bowler = 2;
    for (int i = 1; i <= 11; ++i)
        card(match, i).balls = card(match, i).runs = 0;
    card(match, 2).balls = 6;
    // Whoever is drawn and taken, the second opener comes on.
    EXPECT_EQ(choose(match, weighed(6, {.good = 1})), 1);
    // A candidate not taken is not taken as the second opener either.
    EXPECT_EQ(choose(match, joined({weighed(9), weighed(6, {.good = 1})})), 1);
    // Unless the second opener bowled the first over himself.
    match.bowler = 1;
    match.openingBowler = {0, 2, 1};
    EXPECT_EQ(choose(match, weighed(6, {.good = 1})), 6);
}

struct OpenerCase {
    const char* name;
    int balls;  // the first opener's, of a quota of 60
    int ball;   // balls of the innings
    bool chosen;
};

class OpenerSpellTest : public NextOneDayBowlerTest,
                        public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(OpenerSpellTest, AnOpenerPastSixtyPerCentIsSavedForLater) {
    const OpenerCase c = GetParam();
    MatchState match = afterTwentyOvers();
    match.ballsInInnings = c.ball;
    card(match, 2).balls = c.balls;
    std::vector<float> draws = weighed(2, {.best = 1});
    if (!c.chosen) draws = joined({draws, weighed(6, {.good = 1})});
    EXPECT_EQ(choose(match, draws), c.chosen ? 2 : 6);
}

// 0.6 x 60 and 0.6 x 300 against the single-precision 0.60000002: 36 balls are not yet at it,
// and the 180th ball is still below it.
INSTANTIATE_TEST_SUITE_P(OneDay, OpenerSpellTest,
                         ::testing::Values(OpenerCase{"SevenOversEarly", 42, 174, false},
                                           OpenerCase{"SevenOversAtTheHundredAndEightiethBall", 42,
                                                      180, false},
                                           OpenerCase{"SevenOversPastSixtyPerCent", 42, 186, true},
                                           OpenerCase{"SixOversIsNotAboveTheFloat", 36, 174, true},
                                           OpenerCase{"FiveOvers", 30, 174, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NextOneDayBowlerTest, ABowlerAtHisQuotaIsNeverEligible) {
    MatchState match = afterTwentyOvers();
    card(match, 6).balls = 60;
    EXPECT_EQ(choose(match, joined({drawnAs(6), weighed(9, {.anyone = 1})})), 9);
    // One over of his quota left brings him on without a roll.
    card(match, 6).balls = 54;
    EXPECT_EQ(choose(match, weighed(6)), 6);
}

TEST_F(NextOneDayBowlerTest, TheKeeperAndPoorBowlersAreNeverEligible) {
    MatchState match = afterTwentyOvers();
    card(match, 7).average = 20;
    EXPECT_EQ(choose(match, joined({drawnAs(7), drawnAs(11), weighed(6, {.good = 1})})), 6);
}

TEST_F(NextOneDayBowlerTest, LastOverGoesToTheFirstOpener) {
    MatchState match = afterTwentyOvers();
    match.ballsInInnings = 294;
    card(match, 2).balls = 48;
    EXPECT_EQ(choose(match, weighed(9, {.lastOver = 1})), 2);
    // Drawn himself, the opener is taken with one over left.
    EXPECT_EQ(choose(match, weighed(2)), 2);
    // At his quota, the second opener instead.
    card(match, 2).balls = 60;
    EXPECT_EQ(choose(match, weighed(9, {.lastOver = 1})), 1);
}

TEST_F(NextOneDayBowlerTest, LastOverDrawnForTheOpenerWhoJustBowledStartsAgain) {
    MatchState match = afterTwentyOvers();
    match.ballsInInnings = 294;
    match.bowler = 2;
    EXPECT_EQ(choose(match, joined({weighed(9, {.lastOver = 1}), weighed(9, {.anyone = 1})})), 9);
}

TEST_F(NextOneDayBowlerTest, LastOverBestAveragePassesOverBowlersWithOneOverLeft) {
    MatchState match = afterTwentyOvers();
    match.ballsInInnings = 294;
    match.bowler = 9;
    card(match, 1).balls = card(match, 2).balls = 60;
    card(match, 1).average = 40;
    card(match, 3).balls = card(match, 4).balls = 54;
    // Player 5 has the best average of those with two overs of quota left.
    EXPECT_EQ(choose(match, weighed(10, {.lastOver = 1})), 5);
    EXPECT_EQ(t.random.reseeds(), 12);
}

TEST_F(NextOneDayBowlerTest, LastOverBestAverageNeverGivesTheKeeper) {
    MatchState match = afterTwentyOvers();
    match.ballsInInnings = 294;
    card(match, 1).balls = card(match, 2).balls = 60;
    card(match, 7).average = 10;
    EXPECT_EQ(choose(match, joined({weighed(9, {.lastOver = 1}), weighed(6, {.good = 1})})), 6);
}

TEST_F(NextOneDayBowlerTest, LastOverBestAverageJustBowledDrawsAFreshCandidate) {
    MatchState match = afterTwentyOvers();
    match.ballsInInnings = 294;
    card(match, 1).balls = card(match, 2).balls = 60;
    card(match, 1).average = card(match, 2).average = 40;
    // Player 3 bowled the last over and has the best average: 6 is drawn instead and weighed by
    // his figures alone (tests a-j).
    std::vector<float> fresh{picked(6),    rolled(2, 0),  rolled(2, 0),  rolled(2, 0),
                             rolled(4, 1), rolled(30, 0), rolled(10, 0), rolled(1, 0)};
    EXPECT_EQ(choose(match, joined({weighed(9, {.lastOver = 1}), fresh})), 6);
}

TEST_F(NextOneDayBowlerTest, AfterABowlerAveragingOver98EveryoneIsRefusedUntilTry10200) {
    MatchState match = afterTwentyOvers();
    card(match, 3).average = 99;
    std::vector<float> draws;
    for (int tries = 1; tries <= 10200; ++tries) {
        // The thousandth try takes player 11, who averages 85: not eligible.
        const std::vector<float> next = tries == 1000 ? drawnAs(6) : weighed(6, {.good = 1});
        draws.insert(draws.end(), next.begin(), next.end());
    }
    EXPECT_EQ(choose(match, draws), 6);
}

TEST_F(NextOneDayBowlerTest, ASideWithNobodyElseToBowlStillGetsAnOver) {
    // Not a side a match can produce: everyone but the bowler just finished has bowled out.
    MatchState match = afterTwentyOvers();
    for (int i = 1; i <= 11; ++i)
        card(match, i).balls = 60;
    card(match, 3).balls = 24;
    t.random = Random(5);
    EXPECT_EQ(chooseNextOneDayBowler(t.app, match), 3);
}

// A whole innings over by over, the choice made at every over end, for many seeds and lengths.
TEST(OneDayBowlerRotationPropertyTest, EveryChoiceEndsWithinQuotaAndNeverTheKeeper) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        ScriptedApp t{Program::kFiftyover, seed};
        Random sides(seed * 7919);
        MatchState match = sideInTheField();
        match.oversPerInnings = 25 + sides.roll(25);
        match.inningsBalls = 6 * match.oversPerInnings;
        match.bowlerQuota = 6 * Random::nearest(2.0 * match.oversPerInnings / 10);
        for (int i = 1; i <= 11; ++i) {
            if (i != 7) card(match, i).average = 15 + sides.roll(80);
        }
        chooseOpeningBowlers(t.app, match);
        ASSERT_NE(match.openingBowler[1], match.keeper);
        ASSERT_NE(match.openingBowler[2], match.keeper);
        ASSERT_NE(match.openingBowler[1], match.openingBowler[2]);
        for (int over = 1; over < match.oversPerInnings; ++over) {
            BowlingCard& bowling = card(match, match.bowler);
            bowling.balls += 6;
            bowling.runs += sides.roll(12);
            bowling.wickets += sides.roll(2) == 2 ? 1 : 0;
            match.ballsInInnings += 6;
            const int next = chooseNextOneDayBowler(t.app, match);
            ASSERT_GE(next, 1);
            ASSERT_LE(next, 11);
            ASSERT_NE(next, match.keeper);
            ASSERT_NE(next, match.bowler);
            ASSERT_LT(card(match, next).balls, match.bowlerQuota);
            match.lastOverBowler = match.bowler;
            match.bowler = next;
        }
    }
}

}  // namespace
}  // namespace tv
