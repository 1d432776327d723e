/*
 * Checks how one delivery of the five-day game turns into an outcome code. A table row names a
 * Situation, a base case from 0 to 29, the rolls that case makes and any Adjustments; matchIn
 * builds the match from the first, deliveryDraws lays out the rest as a script of random draws,
 * and decideDelivery leaves its code in the match to be compared. The script is read in order, so
 * it must follow the engine draw for draw. Rows on either side of a limit show where a rule
 * begins. Two wider checks sweep random situations and count reseeds.
 */
#include "engine_test/delivery_model.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "delivery_table.h"
#include "scripted_app.h"
#include "scripted_rolls.h"

namespace tv {
namespace {

using testing::appendRolled;
using testing::Roll;
using testing::rolled;

// The striker, his partner, the bowler and the state of the innings a delivery is bowled in.
// The defaults are a settled batsman on a normal pitch, where no adjustment applies.
struct Situation {
    // The tables name these fields with designated initialisers, which have to follow the order of
    // declaration, so moving a field can stop rows from compiling.
    int batting = 45;  // the striker's batting average
    int runs = 20;
    int faced = 30;
    int partner = 30;  // the non-striker's batting average
    int bowling = 30;  // the bowler's bowling average
    // -1 is a poor pitch, 0 a normal one and 1 an excellent one.
    int pitch = 0;
    int innings = 1;
    int wickets = 2;
    int offBat = 200;
    int days = 5;
    // 1 or 2 is the side playing at home; 3 is a neutral venue.
    int homeTeam = 3;
    bool teamOneBatting = true;
    std::string previous = "";
};

MatchState matchIn(const Situation& s) {
    MatchState match;
    match.team1Code = "ENG";
    match.team2Code = "AUS";
    // The batting side is known by its code, which has to equal one of the two team codes above.
    // The away-side case depends on this together with homeTeam.
    match.battingTeamCode = s.teamOneBatting ? "ENG" : "AUS";
    match.homeTeam = s.homeTeam;
    // The cards filled in below must be the ones these three numbers point to, or the averages
    // would not reach the delivery.
    match.striker = 1;
    match.nonStriker = 2;
    match.bowler = 7;
    match.battingCards[1].average = s.batting;
    match.battingCards[1].runs = s.runs;
    match.battingCards[1].balls = s.faced;
    match.battingCards[2].average = s.partner;
    match.bowlingCards[7].average = s.bowling;
    match.pitch = s.pitch;
    match.innings = s.innings;
    match.wickets = s.wickets;
    match.runsOffBat = s.offBat;
    match.matchDays = s.days;
    match.previousOutcome = s.previous;
    return match;
}

// The rolls of the adjustments that every delivery draws, as the values they come out as. The
// defaults change nothing: an extra survives, no wicket turns into runs.
struct Adjustments {
    int provisionalWicket = 0;  // roll(3): 3 may make "P" a wicket
    int provisionalRabbit = 0;  // roll(3): 3 may make "P" a wicket against a tail-ender
    int provisionalOne = 0;     // roll(1)
    int provisionalFour = 0;    // roll(2)
    int extraSurvives = 1;      // roll(4): anything but 1 turns "L", "N" and "D" into "0"
    int wideToNoBall = 0;       // roll(1)
    int secondWicket = 0;       // roll(1): 1 spares the wicket after a wicket
    int pitchFour = 0;          // roll(30)
    int tailFour = 0;           // roll(1)
    int lastStandFour = 0;      // roll(2)
    // The reprieves of batsmen averaging 10-34 draw only when the code is a wicket for them.
    std::vector<float> reprieve = {};
};

std::vector<float> deliveryDraws(int base, const std::vector<Roll>& caseRolls,
                                 const Adjustments& a) {
    // The base case is the draw times 30, cut to a whole number. The added half aims at the middle
    // of its slice, clear of float rounding at the edges: case 3 is 3.5 / 30, about 0.117.
    std::vector<float> draws{(static_cast<float>(base) + 0.5f) / 30.0f};
    // The script keeps the order of drawing: the case's own rolls, the ten fixed adjustments, then
    // the reprieve. One roll too many or too few would shift the later ones onto the wrong
    // question.
    appendRolled(draws, caseRolls);
    appendRolled(draws, {{3, a.provisionalWicket},
                         {3, a.provisionalRabbit},
                         {1, a.provisionalOne},
                         {2, a.provisionalFour},
                         {4, a.extraSurvives},
                         {1, a.wideToNoBall},
                         {1, a.secondWicket},
                         {30, a.pitchFour},
                         {1, a.tailFour},
                         {2, a.lastStandFour}});
    draws.insert(draws.end(), a.reprieve.begin(), a.reprieve.end());
    return draws;
}

class DeliveryModelTest : public testing::DeliveryTable<Situation, Adjustments> {
  protected:
    // Hands the shared fixture the function under test and the two builders above, so that check
    // can go from a table row to an outcome.
    DeliveryModelTest()
        : DeliveryTable(Program::kFivedays, decideDelivery, matchIn, deliveryDraws) {}
};

TEST_F(DeliveryModelTest, PlainBaseCases) {
    // A row gives its name, the situation, the base case, that case's rolls, the adjustments and
    // the code expected. Case 2 wants a batting average above 35 and a bowling average above 45,
    // so 36 and 46 give a four, and one point less on either side gives a dot. A case that sets no
    // code at all also ends as "0".
    check({
        {"nothing, made a dot by the adjustments", {}, 0, {}, {}, "0"},
        {"a dot", {}, 1, {}, {}, "0"},
        {"a loose bowler to a good batsman", {.batting = 36, .bowling = 46}, 2, {}, {}, "4"},
        {"bowling average not above 45", {.batting = 36, .bowling = 45}, 2, {}, {}, "0"},
        {"batting average not above 35", {.batting = 35, .bowling = 46}, 2, {}, {}, "0"},
        {"good batsman, loose bowler", {.batting = 41, .bowling = 41}, 8, {}, {}, "4"},
        {"batting average not above 40", {.batting = 40, .bowling = 41}, 8, {}, {}, "0"},
        {"leg bye", {}, 16, {}, {}, "L"},
        {"dot", {}, 28, {}, {}, "0"},
        {"dot", {}, 29, {}, {}, "0"},
    });
}

TEST_F(DeliveryModelTest, EarlyWicketCases) {
    // His runs equal his average of 20, because the reprieves reach only a batsman still below it.
    // With fewer runs the wicket would ask for draws that these rows do not script.
    const Situation rabbit{.batting = 20, .runs = 20, .bowling = 49};
    // A 5 takes the wicket and a 4 does not, on roll(10) in case 3 and on roll(6) in case 5.
    check({
        {"a tail-ender against a good bowler", rabbit, 3, {{10, 5}}, {}, "W"},
        {"the roll misses", rabbit, 3, {{10, 4}}, {}, "0"},
        {"bowling average 50", {.batting = 20, .runs = 20, .bowling = 50}, 3, {{10, 5}}, {}, "0"},
        {"batting average 21", {.batting = 21, .runs = 25, .bowling = 49}, 3, {{10, 5}}, {}, "0"},
        {"after a reseed", rabbit, 5, {{6, 5}}, {}, "W"},
        {"after a reseed, the roll misses", rabbit, 5, {{6, 4}}, {}, "0"},
    });
}

TEST_F(DeliveryModelTest, BoundaryWithLongInningsWickets) {
    const std::vector<Roll> misses{{20, 0}, {7, 0}, {1, 0}};
    // The three rolls are drawn whichever of them counts, so each row scripts all three. They go
    // with runs past once, twice and four times the average: 21 is just past 1 x 20, 2 x 10 and 4
    // x 5. In the last row two rolls come out 1, but a bowling average of 40 is too high for
    // either to take the wicket.
    check({
        {"a four", {}, 4, misses, {}, "4"},
        {"past his average",
         {.batting = 20, .runs = 21, .bowling = 49},
         4,
         {{20, 1}, {7, 0}, {1, 0}},
         {},
         "W"},
        {"not past his average",
         {.batting = 20, .runs = 20, .bowling = 49},
         4,
         {{20, 1}, {7, 0}, {1, 0}},
         {},
         "4"},
        {"past twice his average",
         {.batting = 10, .runs = 21, .bowling = 39},
         4,
         {{20, 0}, {7, 1}, {1, 0}},
         {},
         "W"},
        {"not past twice his average",
         {.batting = 10, .runs = 20, .bowling = 39},
         4,
         {{20, 0}, {7, 1}, {1, 0}},
         {},
         "4"},
        {"past four times his average",
         {.batting = 5, .runs = 21, .bowling = 39},
         4,
         {{20, 0}, {7, 0}, {1, 1}},
         {},
         "W"},
        {"bowling average 40",
         {.batting = 5, .runs = 21, .bowling = 40},
         4,
         {{20, 0}, {7, 1}, {1, 1}},
         {},
         "4"},
    });
}

TEST_F(DeliveryModelTest, WideCase) {
    const Situation excellent{.batting = 11, .runs = 15, .pitch = 1, .innings = 3};
    // A copy with one field changed, so that the innings alone explains the different result.
    Situation fourthInnings = excellent;
    fourthInnings.innings = 4;
    // The case's own roll decides between a wide and a four, and the adjustments then act on the
    // wide. It survives only on a 1, and only a surviving wide can turn into a no-ball: with
    // extraSurvives at 2 it is already "0" when wideToNoBall comes up, and stays "0".
    check({
        {"a wide that survives", {}, 6, {{3, 1}}, {}, "D"},
        {"a four instead on an excellent pitch", excellent, 6, {{3, 1}}, {}, "4"},
        {"not in the fourth innings", fourthInnings, 6, {{3, 1}}, {}, "D"},
        {"not for a batsman averaging 10", {.batting = 10, .pitch = 1}, 6, {{3, 1}}, {}, "D"},
        {"the roll misses", excellent, 6, {{3, 2}}, {}, "D"},
        {"a surviving wide becomes a no-ball", {}, 6, {{3, 0}}, {.wideToNoBall = 1}, "N"},
        {"three in four wides vanish", {}, 6, {{3, 0}}, {.extraSurvives = 0}, "0"},
        {"a vanished wide is no no-ball",
         {},
         6,
         {{3, 0}},
         {.extraSurvives = 2, .wideToNoBall = 1},
         "0"},
    });
}

TEST_F(DeliveryModelTest, ProvisionalCodeSettlesByTheBatsmansAverage) {
    // Both cases leave the provisional "P" and make no rolls of their own, so the same rows serve
    // for the two.
    for (int base : {7, 25}) {
        SCOPED_TRACE(::testing::Message() << "base case " << base);
        // The average picks the roll that counts. From 41 to 50 a 1 on roll(1) gives a single,
        // above 50 a 1 on roll(2) gives a four, and from 31 to 40 neither does anything. A 3 gets
        // a weaker batsman out: under 30 to a bowler under 26, or under 20 to a bowler under 30.
        // The batsmen under 30 have at least their average in runs, which keeps the reprieves out.
        check({
            {"41-50: one run", {.batting = 45}, base, {}, {.provisionalOne = 1}, "1"},
            {"41-50: no run", {.batting = 41}, base, {}, {}, "0"},
            {"41-50 takes no four", {.batting = 50}, base, {}, {.provisionalFour = 1}, "0"},
            {"above 50: a four", {.batting = 51}, base, {}, {.provisionalFour = 1}, "4"},
            {"above 50: no run", {.batting = 61}, base, {}, {.provisionalOne = 1}, "0"},
            {"31-40: always a dot",
             {.batting = 40},
             base,
             {},
             {.provisionalOne = 1, .provisionalFour = 1},
             "0"},
            {"20-30: a dot", {.batting = 25, .runs = 30}, base, {}, {}, "0"},
            {"under 30 against a bowler under 26",
             {.batting = 29, .runs = 30, .bowling = 25},
             base,
             {},
             {.provisionalWicket = 3},
             "W"},
            {"not against a bowler averaging 26",
             {.batting = 29, .runs = 30, .bowling = 26},
             base,
             {},
             {.provisionalWicket = 3},
             "0"},
            {"under 20 against a bowler under 30",
             {.batting = 19, .runs = 19, .bowling = 29},
             base,
             {},
             {.provisionalRabbit = 3},
             "W"},
            {"not against a bowler averaging 30",
             {.batting = 19, .runs = 19, .bowling = 30},
             base,
             {},
             {.provisionalRabbit = 3},
             "0"},
        });
    }
}

TEST_F(DeliveryModelTest, FourthInningsCase) {
    // Half an average of 43 is 21.5: 22 runs are past it, though 43 / 2 rounds to 22.
    const Situation chasing{.batting = 43, .runs = 22, .bowling = 29, .innings = 4};
    // Half of 44 is exactly 22, and 22 runs are not past it: the comparison is strict.
    Situation onHalf = chasing;
    onHalf.batting = 44;
    Situation thirdInnings = chasing;
    thirdInnings.innings = 3;
    check({
        {"past half his average in the fourth innings", chasing, 9, {{8, 1}}, {}, "W"},
        {"exactly half his average", onHalf, 9, {{8, 1}}, {}, "0"},
        {"not in the third innings", thirdInnings, 9, {{8, 1}}, {}, "0"},
        {"the roll misses", chasing, 9, {{8, 2}}, {}, "0"},
    });
}

TEST_F(DeliveryModelTest, ThreeRunsCase) {
    const Situation weak{.batting = 49, .runs = 50, .bowling = 25};
    // A 2 on roll(5) makes three runs, then a 1 on roll(10) can put a wicket in their place if the
    // batsman averages under 50 and the bowler under 26. The last two rows miss one limit each by
    // a single point and keep the three.
    check({
        {"three runs", {}, 10, {{5, 2}, {10, 0}}, {}, "3"},
        {"nothing, made a dot", {}, 10, {{5, 1}, {10, 0}}, {}, "0"},
        {"a wicket for a good bowler", weak, 10, {{5, 2}, {10, 1}}, {}, "W"},
        {"not against a batsman averaging 50",
         {.batting = 50, .runs = 60, .bowling = 25},
         10,
         {{5, 2}, {10, 1}},
         {},
         "3"},
        {"not for a bowler averaging 26",
         {.batting = 49, .runs = 50, .bowling = 26},
         10,
         {{5, 2}, {10, 1}},
         {},
         "3"},
    });
}

TEST_F(DeliveryModelTest, SingleAndByesCase) {
    // Later rolls overrule earlier ones. In the bye row the first roll has already made a four, as
    // the match lasts only three days, and the 1 on roll(20) replaces it with a bye. A 1 on
    // roll(40) then puts four byes in place of that.
    check({
        {"a four in a short match", {.days = 4}, 11, {{1, 1}, {20, 0}, {40, 0}}, {}, "4"},
        {"a single in a five-day match", {}, 11, {{1, 1}, {20, 0}, {40, 0}}, {}, "1"},
        {"a single when the roll misses", {.days = 3}, 11, {{1, 0}, {20, 0}, {40, 0}}, {}, "1"},
        {"a bye", {.days = 3}, 11, {{1, 1}, {20, 1}, {40, 0}}, {}, "1B"},
        {"four byes replace the bye", {}, 11, {{1, 0}, {20, 1}, {40, 1}}, {}, "4B"},
    });
}

TEST_F(DeliveryModelTest, FourForGoodBatsmenCase) {
    check({
        {"a four", {.batting = 41}, 12, {{1, 1}}, {}, "4"},
        {"batting average 40", {.batting = 40}, 12, {{1, 1}}, {}, "0"},
        {"the roll misses", {.batting = 41}, 12, {{1, 0}}, {}, "0"},
    });
}

TEST_F(DeliveryModelTest, PoorPitchAndChaseCase) {
    const Situation poor{.batting = 26, .runs = 14, .bowling = 39, .pitch = -1};
    Situation normal = poor;
    normal.pitch = 0;
    const Situation chasingTailEnder{.batting = 24, .runs = 5, .bowling = 39, .innings = 4};
    // Both wickets below fall to batsmen averaging 10 to 29 who have fewer runs than that, so a
    // reprieve is drawn. Its first roll comes out 0, a miss, and no second roll follows.
    const float noReprieve = rolled(3, 0);
    // The second roll can turn the first one's four into a wicket, but only on a poor pitch. The
    // third is for a tail-ender in the fourth innings, and takes his wicket even when the first
    // roll gave nothing.
    check({
        {"a four", {}, 13, {{2, 1}, {5, 0}, {8, 0}}, {}, "4"},
        {"nothing, made a dot", {}, 13, {{2, 0}, {5, 0}, {8, 0}}, {}, "0"},
        {"a wicket on a poor pitch",
         poor,
         13,
         {{2, 1}, {5, 1}, {8, 0}},
         {.reprieve = {noReprieve}},
         "W"},
        {"not on a normal pitch", normal, 13, {{2, 1}, {5, 1}, {8, 0}}, {}, "4"},
        {"a tail-ender in the fourth innings",
         chasingTailEnder,
         13,
         {{2, 0}, {5, 0}, {8, 1}},
         {.reprieve = {noReprieve}},
         "W"},
        {"not in the third innings",
         {.batting = 24, .runs = 5, .bowling = 39, .innings = 3},
         13,
         {{2, 0}, {5, 0}, {8, 1}},
         {},
         "0"},
    });
}

TEST_F(DeliveryModelTest, SixesCase) {
    const Situation lastPair{.batting = 45, .runs = 23, .wickets = 9};
    // On roll(20) a 2 is a six and a 1 a single, and the average can change either: above 44 a 2
    // on roll(10) lifts the single to a six, and below 10 the six drops to a single. The last roll
    // takes a wicket with nine down but not with eight.
    check({
        {"a six", {}, 14, {{20, 2}, {10, 0}, {2, 0}}, {}, "6"},
        {"a single", {}, 14, {{20, 1}, {10, 0}, {2, 0}}, {}, "1"},
        {"a six for a batsman averaging over 44", {}, 14, {{20, 1}, {10, 2}, {2, 0}}, {}, "6"},
        {"a single for one averaging 44", {.batting = 44}, 14, {{20, 1}, {10, 2}, {2, 0}}, {}, "1"},
        {"a six for a batsman averaging under 10 is a single",
         {.batting = 9},
         14,
         {{20, 2}, {10, 0}, {2, 0}},
         {},
         "1"},
        {"a six for one averaging 10", {.batting = 10}, 14, {{20, 2}, {10, 0}, {2, 0}}, {}, "6"},
        {"the last wicket", lastPair, 14, {{20, 2}, {10, 0}, {2, 1}}, {}, "W"},
        {"not at eight down",
         {.batting = 45, .runs = 23, .wickets = 8},
         14,
         {{20, 2}, {10, 0}, {2, 1}},
         {},
         "6"},
    });
}

TEST_F(DeliveryModelTest, ExcellentPitchCase) {
    const Situation excellent{.runs = 26, .bowling = 26, .pitch = 1};
    // Half the default average of 45 is 22.5, so with nine down 23 runs are past it and bring the
    // wicket, while 22 leave a dot. The four needs an excellent pitch and more than 25 runs.
    check({
        {"a dot", {}, 15, {{5, 0}, {10, 0}}, {}, "0"},
        {"a four on an excellent pitch", excellent, 15, {{5, 1}, {10, 0}}, {}, "4"},
        {"not on 25 runs", {.runs = 25, .bowling = 26, .pitch = 1}, 15, {{5, 1}, {10, 0}}, {}, "0"},
        {"the last wicket", {.runs = 23, .wickets = 9}, 15, {{5, 0}, {10, 1}}, {}, "W"},
        {"not short of half his average",
         {.runs = 22, .wickets = 9},
         15,
         {{5, 0}, {10, 1}},
         {},
         "0"},
    });
}

TEST_F(DeliveryModelTest, OpeningStandCase) {
    // The opening pair averages 75; the stand has passed that off the bat.
    const Situation passed{.batting = 45, .partner = 30, .bowling = 49, .wickets = 0, .offBat = 76};
    Situation notPassed = passed;
    notPassed.offBat = 75;
    // The batsman's average settles the result first, a four above 40 and a dot otherwise. A 1 on
    // roll(15) then asks about the stand, where the limit is 45 + 30: 76 off the bat is out and 75
    // is not.
    check({
        {"a four for a batsman averaging over 40", {.batting = 41}, 17, {{15, 0}}, {}, "4"},
        {"a dot for one averaging 40", {.batting = 40}, 17, {{15, 0}}, {}, "0"},
        {"a stand past the openers' averages", passed, 17, {{15, 1}}, {}, "W"},
        {"a stand not past them", notPassed, 17, {{15, 1}}, {}, "4"},
        {"not once a wicket is down",
         {.partner = 30, .bowling = 49, .wickets = 1, .offBat = 76},
         17,
         {{15, 1}},
         {},
         "4"},
    });
}

TEST_F(DeliveryModelTest, NoBallAndSingleCases) {
    // A no-ball meets the same survival roll as a wide, so a 3 there makes it a dot. In case 19 a
    // 2 gives the single, and a 1 leaves no code for the adjustments to work on but "0".
    check({
        {"a no-ball that survives", {}, 18, {{1, 0}}, {}, "N"},
        {"a four instead", {}, 18, {{1, 1}}, {}, "4"},
        {"a no-ball that vanishes", {}, 18, {{1, 0}}, {.extraSurvives = 3}, "0"},
        {"a single", {}, 19, {{2, 2}}, {}, "1"},
        {"nothing, made a dot", {}, 19, {{2, 1}}, {}, "0"},
    });
}

TEST_F(DeliveryModelTest, EarlyInningsWicketCase) {
    // There are two ways to be out here: on fewer than 45 runs, or past three times the average.
    // On 45 the first no longer holds, and 3 x 15 = 45 is not passed while 3 x 14 = 42 is. A
    // batsman averaging over 60 with fewer than 10 runs escapes, and the ball goes for six.
    check({
        {"early in his innings", {.runs = 44, .bowling = 34}, 20, {{14, 1}}, {}, "W"},
        {"on 45, not past three times his average",
         {.batting = 15, .runs = 45, .bowling = 34},
         20,
         {{14, 1}},
         {},
         "0"},
        {"past three times his average",
         {.batting = 14, .runs = 45, .bowling = 34},
         20,
         {{14, 1}},
         {},
         "W"},
        {"not for a bowler averaging 35", {.runs = 10, .bowling = 35}, 20, {{14, 1}}, {}, "0"},
        {"never out averaging over 60 before he has 10",
         {.batting = 61, .runs = 9, .bowling = 34},
         20,
         {{14, 1}},
         {},
         "6"},
        {"out averaging over 60 on 10",
         {.batting = 61, .runs = 10, .bowling = 34},
         20,
         {{14, 1}},
         {},
         "W"},
        {"out averaging 60 on 9",
         {.batting = 60, .runs = 9, .bowling = 34},
         20,
         {{14, 1}},
         {},
         "W"},
    });
}

TEST_F(DeliveryModelTest, TwoRunsComeOnlyFromTheirCase) {
    // Nothing of the adjustments touches a "2", whatever the situation.
    const Situation anything{.batting = 5,
                             .runs = 0,
                             .bowling = 10,
                             .pitch = 1,
                             .wickets = 9,
                             .offBat = 20,
                             .previous = "W"};
    // Each roll is set to a value that can alter some other code; for extraSurvives that is 0,
    // which would remove an extra.
    const Adjustments all{.provisionalWicket = 3,
                          .provisionalRabbit = 3,
                          .provisionalOne = 1,
                          .provisionalFour = 1,
                          .extraSurvives = 0,
                          .wideToNoBall = 1,
                          .secondWicket = 1,
                          .pitchFour = 1,
                          .tailFour = 1,
                          .lastStandFour = 1};
    check({
        {"two runs", {}, 21, {{2, 2}}, {}, "2"},
        {"two runs, all adjustments rolled", anything, 21, {{2, 2}}, all, "2"},
        {"a dot", {}, 21, {{2, 1}}, {}, "0"},
        {"a dot on roll 0", {}, 21, {{2, 0}}, {}, "0"},
    });

    // The fixed seed gives the same 30 x 200 = 6000 deliveries on each run, so a failure can be
    // repeated. The braces below fill the fields from left to right, which keeps the order of the
    // draws fixed too.
    Random random(99);
    for (int base = 0; base < 30; ++base) {
        for (int trial = 0; trial < 200; ++trial) {
            Situation s{.batting = random.roll(80),
                        .runs = random.roll(150),
                        .faced = random.roll(200),
                        .partner = random.roll(60),
                        .bowling = random.roll(60),
                        .pitch = random.roll(2) - 1,
                        .innings = random.roll(3) + 1,
                        .wickets = random.roll(9),
                        .offBat = random.roll(400),
                        .days = random.roll(2) + 3};
            std::vector<float> draws{(static_cast<float>(base) + 0.5f) / 30.0f};
            // Twenty draws after the base roll are enough: a case makes at most three, the
            // adjustments ten and a reprieve three, 16 together.
            for (int i = 0; i < 20; ++i)
                draws.push_back(random.uniform());
            t.random = Random::scripted(draws);
            MatchState match = matchIn(s);
            decideDelivery(t.app, match);
            // Neither the provisional "P" nor an outcome without a code is in the set, so one left
            // over after the adjustments fails here.
            const std::set<std::string> codes{"0", "1",  "2",  "3", "4", "6",
                                              "L", "1B", "4B", "N", "D", "W"};
            ASSERT_TRUE(codes.contains(match.outcome)) << "base case " << base;
            if (base != 21) {
                ASSERT_NE(match.outcome, "2") << "base case " << base;
            }
        }
    }
}

TEST_F(DeliveryModelTest, MoreWicketCases) {
    const Situation tight{.batting = 69, .runs = 20, .bowling = 34};
    // In case 22 the first roll is enough for a bowler averaging under 35, while one on 35 needs
    // the second as well. The third asks for runs past the average: 46 on an average of 45 is out,
    // 45 is not. In case 26 a fourth innings brings a four, and a 1 on roll(22) a wicket, though
    // not against an average of 60, where the four stands.
    check({
        {"a tight bowler", tight, 22, {{16, 1}, {10, 0}, {8, 0}}, {}, "W"},
        {"a looser bowler on the second roll",
         {.batting = 69, .bowling = 35},
         22,
         {{16, 1}, {10, 1}, {8, 0}},
         {},
         "W"},
        {"a looser bowler without it",
         {.batting = 69, .bowling = 35},
         22,
         {{16, 1}, {10, 0}, {8, 0}},
         {},
         "0"},
        {"not against a batsman averaging 70",
         {.batting = 70, .bowling = 34},
         22,
         {{16, 1}, {10, 1}, {8, 0}},
         {},
         "0"},
        {"past his average",
         {.batting = 45, .runs = 46, .bowling = 39},
         22,
         {{16, 0}, {10, 0}, {8, 1}},
         {},
         "W"},
        {"on his average",
         {.batting = 45, .runs = 45, .bowling = 39},
         22,
         {{16, 0}, {10, 0}, {8, 1}},
         {},
         "0"},
        {"a good bowler", {.bowling = 29}, 24, {{18, 1}}, {}, "W"},
        {"not a bowler averaging 30", {}, 24, {{18, 1}}, {}, "0"},
        {"a four in the fourth innings",
         {.batting = 31, .runs = 40, .innings = 4},
         26,
         {{22, 0}},
         {},
         "4"},
        {"a dot in the third", {.batting = 31, .runs = 40, .innings = 3}, 26, {{22, 0}}, {}, "0"},
        {"a wicket", {.batting = 59, .bowling = 39}, 26, {{22, 1}}, {}, "W"},
        {"not against a batsman averaging 60",
         {.batting = 60, .bowling = 39, .innings = 4},
         26,
         {{22, 1}},
         {},
         "4"},
    });
}

TEST_F(DeliveryModelTest, AwaySideCase) {
    // The home number is set against the side that bats: team 2 is away when 1 is at home, and
    // team 1 when 2 is. At a neutral venue neither side counts as away, so the same roll takes no
    // wicket.
    const Situation homeOne{.bowling = 34, .homeTeam = 1, .teamOneBatting = false};
    const Situation homeTwo{.bowling = 34, .homeTeam = 2, .teamOneBatting = true};
    const Situation homeTwoBatting{.bowling = 34, .homeTeam = 2, .teamOneBatting = false};
    const Situation neutral{.bowling = 34, .homeTeam = 3, .teamOneBatting = false};
    check({
        {"team 2 away at team 1", homeOne, 23, {{8, 1}}, {}, "W"},
        {"team 1 away at team 2", homeTwo, 23, {{8, 1}}, {}, "W"},
        {"the home side batting", homeTwoBatting, 23, {{8, 1}}, {}, "0"},
        {"a neutral venue", neutral, 23, {{8, 1}}, {}, "0"},
    });
}

TEST_F(DeliveryModelTest, ShortMatchCase) {
    // With 30 runs against averages of 21 and 29 no reprieve is drawn in these rows. The 1 on
    // roll(8) takes the wicket for a bowler averaging 50, but not for one averaging 51.
    check({
        {"a four in a short match",
         {.batting = 21, .runs = 30, .bowling = 27, .days = 4},
         27,
         {{8, 0}},
         {},
         "4"},
        {"a dot in a five-day match",
         {.batting = 21, .runs = 30, .bowling = 27},
         27,
         {{8, 0}},
         {},
         "0"},
        {"a wicket", {.batting = 29, .runs = 30, .bowling = 30}, 27, {{8, 1}}, {}, "W"},
        {"past his average", {.batting = 45, .runs = 46, .bowling = 50}, 27, {{8, 1}}, {}, "W"},
        {"not a bowler averaging 51",
         {.batting = 29, .runs = 30, .bowling = 51},
         27,
         {{8, 1}},
         {},
         "0"},
    });
}

// A wicket from base case 24, which asks only for a bowler averaging under 30.
const std::vector<Roll> kWicketRoll{{18, 1}};

TEST_F(DeliveryModelTest, WicketAfterWicketOrNoBall) {
    // The wicket is the same in each row; what changes is the ball before, the pitch or the roll.
    // After a wicket the batsman is spared only on a 1, after a no-ball even with that roll left
    // at 0, and after a dot the 1 does nothing.
    check({
        {"after a wicket, spared",
         {.bowling = 29, .previous = "W"},
         24,
         kWicketRoll,
         {.secondWicket = 1},
         "0"},
        {"after a wicket, out", {.bowling = 29, .previous = "W"}, 24, kWicketRoll, {}, "W"},
        {"after a no-ball, never out", {.bowling = 29, .previous = "N"}, 24, kWicketRoll, {}, "0"},
        {"after a dot",
         {.bowling = 29, .previous = "0"},
         24,
         kWicketRoll,
         {.secondWicket = 1},
         "W"},
        {"an edge for four on an excellent pitch",
         {.bowling = 29, .pitch = 1},
         24,
         kWicketRoll,
         {.pitchFour = 1},
         "4"},
        {"not on a normal pitch", {.bowling = 29}, 24, kWicketRoll, {.pitchFour = 1}, "W"},
    });
}

TEST_F(DeliveryModelTest, LowerOrderWicketsBecomeFours) {
    // Two rescues with separate limits. tailFour counts from six down with under 100 off the bat;
    // lastStandFour counts at eight down with under 170, and not on a poor pitch. The rows with
    // five and seven down are each one wicket short.
    check({
        {"six down for under 100",
         {.bowling = 29, .wickets = 6, .offBat = 99},
         24,
         kWicketRoll,
         {.tailFour = 1},
         "4"},
        {"the roll misses", {.bowling = 29, .wickets = 6, .offBat = 99}, 24, kWicketRoll, {}, "W"},
        {"100 off the bat",
         {.bowling = 29, .wickets = 6, .offBat = 100},
         24,
         kWicketRoll,
         {.tailFour = 1},
         "W"},
        {"five down",
         {.bowling = 29, .wickets = 5, .offBat = 99},
         24,
         kWicketRoll,
         {.tailFour = 1},
         "W"},
        {"eight down for under 170",
         {.bowling = 29, .wickets = 8, .offBat = 169},
         24,
         kWicketRoll,
         {.lastStandFour = 1},
         "4"},
        {"on a poor pitch",
         {.bowling = 29, .pitch = -1, .wickets = 8, .offBat = 169},
         24,
         kWicketRoll,
         {.lastStandFour = 1},
         "W"},
        {"170 off the bat",
         {.bowling = 29, .wickets = 8, .offBat = 170},
         24,
         kWicketRoll,
         {.lastStandFour = 1},
         "W"},
        {"seven down",
         {.bowling = 29, .wickets = 7, .offBat = 169},
         24,
         kWicketRoll,
         {.lastStandFour = 1},
         "W"},
    });
}

TEST_F(DeliveryModelTest, ThirtiesMaySurviveAWicket) {
    // A single when u / 32 x 500 rounds to 1: u between 0.032 and 0.096.
    const float single = 0.064f;
    // 64 balls are exactly twice his average, the most he may face before the last roll can get
    // him out; longInnings goes one ball past that.
    const Situation thirty{.batting = 32, .runs = 10, .faced = 64, .bowling = 29};
    Situation longInnings = thirty;
    longInnings.faced = 65;
    // Seven down with 169 off the bat lets the reprieve go on whatever its first roll says, and is
    // one wicket short of the eight at which lastStandFour could make a four of it.
    const Situation collapse{.batting = 32, .runs = 10, .bowling = 29, .wickets = 7, .offBat = 169};
    auto reprieve = [](std::vector<float> draws) { return Adjustments{.reprieve = draws}; };
    // A 1 on the first roll(2), or a collapse, leads to the raw draw u, which has to round to a
    // single; the last roll(2) can then put him out again after a long stay. When the first roll
    // fails, u is skipped but the last roll is still drawn, hence the rows with two draws. 0.03 x
    // 500 / 32 is 0.47 and 0.1 x 500 / 32 is 1.56, so neither rounds to 1.
    check({
        {"a single on the roll", thirty, 24, kWicketRoll,
         reprieve({rolled(2, 1), single, rolled(2, 0)}), "1"},
        {"no draw of u without the roll", thirty, 24, kWicketRoll,
         reprieve({rolled(2, 0), rolled(2, 0)}), "W"},
        {"in a collapse without the roll", collapse, 24, kWicketRoll,
         reprieve({rolled(2, 2), single, rolled(2, 0)}), "1"},
        {"u / 32 x 500 rounds to 0", thirty, 24, kWicketRoll,
         reprieve({rolled(2, 1), 0.03f, rolled(2, 0)}), "W"},
        {"u / 32 x 500 rounds to 2", thirty, 24, kWicketRoll,
         reprieve({rolled(2, 1), 0.1f, rolled(2, 0)}), "W"},
        {"out again after twice his average in balls", longInnings, 24, kWicketRoll,
         reprieve({rolled(2, 1), single, rolled(2, 1)}), "W"},
        {"not on exactly twice his average", thirty, 24, kWicketRoll,
         reprieve({rolled(2, 1), single, rolled(2, 1)}), "1"},
        {"average 30",
         {.batting = 30, .runs = 29, .bowling = 29},
         24,
         kWicketRoll,
         reprieve({rolled(2, 0), rolled(2, 0)}),
         "W"},
        {"average 34",
         {.batting = 34, .runs = 33, .bowling = 29},
         24,
         kWicketRoll,
         reprieve({rolled(2, 0), rolled(2, 0)}),
         "W"},
        {"not on his average",
         {.batting = 32, .runs = 32, .bowling = 29},
         24,
         kWicketRoll,
         {},
         "W"},
        {"not averaging 35", {.batting = 35, .runs = 10, .bowling = 29}, 24, kWicketRoll, {}, "W"},
    });
}

TEST_F(DeliveryModelTest, LowerAveragesMaySurviveAWicket) {
    const Situation twenty{.batting = 20, .runs = 10, .bowling = 29};
    const Situation collapse{.batting = 20, .runs = 10, .bowling = 29, .wickets = 7, .offBat = 169};
    auto reprieve = [](std::vector<float> draws) { return Adjustments{.reprieve = draws}; };
    // For averages of 10 to 29 the reprieve is two rolls and no u: a 1 on roll(3), or a collapse,
    // and then a 1 on roll(2) for the single. A failed first roll ends it, so that row scripts one
    // draw, unlike the thirties, where the last roll comes anyway. Averages of 9 and 0 script
    // none, even in a collapse.
    check({
        {"a single", twenty, 24, kWicketRoll, reprieve({rolled(3, 1), rolled(2, 1)}), "1"},
        {"the second roll misses", twenty, 24, kWicketRoll, reprieve({rolled(3, 1), rolled(2, 2)}),
         "W"},
        {"the first roll misses", twenty, 24, kWicketRoll, reprieve({rolled(3, 2)}), "W"},
        {"in a collapse", collapse, 24, kWicketRoll, reprieve({rolled(3, 0), rolled(2, 1)}), "1"},
        {"average 10",
         {.batting = 10, .runs = 9, .bowling = 29},
         24,
         kWicketRoll,
         reprieve({rolled(3, 1), rolled(2, 1)}),
         "1"},
        {"average 29",
         {.batting = 29, .runs = 28, .bowling = 29},
         24,
         kWicketRoll,
         reprieve({rolled(3, 1), rolled(2, 1)}),
         "1"},
        {"not averaging 9", {.batting = 9, .runs = 5, .bowling = 29}, 24, kWicketRoll, {}, "W"},
        {"average 0 skips both reprieves",
         {.batting = 0, .runs = 0, .bowling = 29},
         24,
         kWicketRoll,
         {},
         "W"},
        {"average 0 in a collapse",
         {.batting = 0, .runs = 0, .bowling = 29, .wickets = 7, .offBat = 169},
         24,
         kWicketRoll,
         {},
         "W"},
    });
}

TEST_F(DeliveryModelTest, EveryBaseCaseDrawsItsRollsAndReseedsWhereItSays) {
    // For each base case: the rolls it names, and its own reseeds.
    const int rolls[30] = {0, 0, 0, 1, 3, 1, 1, 0, 0, 1, 2, 3, 1, 3, 3,
                           2, 0, 1, 1, 1, 1, 1, 3, 1, 1, 0, 1, 1, 0, 0};
    // These come on top of the four common to all deliveries: case 5 makes one of its own, so 5
    // are expected, and case 24 makes two, so 6.
    const int reseeds[30] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1,
                             0, 0, 0, 0, 1, 0, 1, 1, 0, 2, 0, 0, 0, 0, 0};
    for (int base = 0; base < 30; ++base) {
        SCOPED_TRACE(::testing::Message() << "base case " << base);
        // Only the number of rolls is taken from the table. They are all alike, whatever range the
        // case really asks for, because reseeds are counted here and not outcomes.
        std::vector<Roll> misses(static_cast<std::size_t>(rolls[base]), Roll{2, 0});
        bowl({}, deliveryDraws(base, misses, {}));
        // Around the base roll, and before each of the two groups of adjustments.
        EXPECT_EQ(t.random.reseeds(), 4 + reseeds[base]);
    }
}

}  // namespace
}  // namespace tv
