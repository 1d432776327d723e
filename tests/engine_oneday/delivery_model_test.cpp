/*
 * Bowls single deliveries through decideOneDayDelivery with the random draws scripted in advance
 * and compares the outcome code with the expected one. A table row gives a name, a Situation, the
 * base case, the rolls of that case, the Adjustments and the code. matchIn turns the Situation
 * into a MatchState, and deliveryDraws flattens the rest into one sequence that the model consumes
 * in order. A row therefore has to list exactly the rolls its path makes: one too many or too few
 * hands every later roll a value meant for another. Two tests also feed in random situations and
 * draws, to check that the codes stay within a known set.
 */
#include "engine_oneday/delivery_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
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
// The defaults are a settled batsman early in a first innings of 50 overs on a normal pitch,
// where no rule of any case or adjustment holds unless its roll says so.
struct Situation {
    // Many rows sit one step either side of a limit on this average, such as 30 and 31 or 65 and
    // 66. The default 45 lies above the limits that mark a weak batsman.
    int batting = 45;  // the striker's batting average
    // 20 off 30 balls is 0.67 a ball, below the 0.9 of case 5, and 20 is short of the default
    // average, so rules for a batsman past his average stay off.
    int runs = 20;
    int faced = 30;
    int fours = 0;
    int partner = 30;  // the non-striker's batting average
    int bowling = 30;  // the bowler's bowling average
    int bowled = 30;   // the bowler's balls
    int bowlerWickets = 1;
    int conceded = 30;
    int position = 3;  // the striker's place in the order
    int wickets = 2;
    // The number of the delivery within the innings, counted from 1. Ball 100 of 300 lies after
    // the first 30 % (90 balls) and well before the last ten overs (from 241), so neither early
    // nor late rules apply unless a row moves it.
    int ball = 100;
    int overs = 50;
    // -1 is a poor pitch, 0 a normal one and 1 an excellent one.
    int pitch = 0;
    int innings = 1;
    // 200 keeps the default innings clear of the rules for a low total, the highest of which looks
    // for fewer than 180.
    int offBat = 200;
    int extras = 0;  // as wides
    // First innings rows keep -1000. A row for a chase has to set both innings = 2 and a target,
    // since neither follows from the other.
    int target = -1000;
    int stand = 0;  // the runs of the partnership record in progress
    std::string previous = "";
};

// Copies a Situation into a fresh MatchState, so rows share no state. Fields not set here keep the
// defaults of MatchState.
MatchState matchIn(const Situation& s) {
    MatchState match;
    match.striker = s.position;
    // The two batsmen need different places: with the same one, the partner's average written
    // below would replace the striker's.
    match.nonStriker = s.position == 1 ? 2 : 1;
    match.bowler = 9;
    // The three player numbers are set before any card is fetched, because the card accessors take
    // no argument and have to find the player from the match itself.
    BattingCard& striker = match.strikerCard();
    striker.average = s.batting;
    striker.runs = s.runs;
    striker.balls = s.faced;
    striker.fours = s.fours;
    match.nonStrikerCard().average = s.partner;
    BowlingCard& bowler = match.bowlerCard();
    bowler.average = s.bowling;
    bowler.balls = s.bowled;
    bowler.wickets = s.bowlerWickets;
    bowler.runs = s.conceded;
    match.wickets = s.wickets;
    match.ballsInInnings = s.ball;
    match.oversPerInnings = s.overs;
    // Kept in step with the overs, so a row changes only one number to shorten the match: 25 overs
    // give 150 balls.
    match.inningsBalls = 6 * s.overs;
    match.pitch = s.pitch;
    match.innings = s.innings;
    match.runsOffBat = s.offBat;
    match.wideExtras = s.extras;
    match.target = s.target;
    // The stand in progress is the one for the next wicket to fall: with two down it is entry 3.
    // Nine down reaches entry 10, the highest these tests use.
    match.partnerships[static_cast<std::size_t>(s.wickets + 1)].runs = s.stand;
    match.previousOutcome = s.previous;
    return match;
}

// The rolls of the adjustments, as the values they come out as. The defaults change nothing.
struct Adjustments {
    // The fields follow the order in which deliveryDraws emits them, and each comment gives the
    // adjustment's number and roll. A roll(n) can come out as anything from 0 to n inclusive.
    int weakFourToOne = 0;       // 1: roll(1)
    int weakFourToTwo = 0;       // 2: roll(1)
    int pastThrice = 0;          // 3: roll(20)
    int pastFourTimes = 0;       // 4: roll(10)
    int poorPitchHoldsFour = 0;  // 14: roll(1)
    int tailWicket = 0;          // 15: roll(3), 2 spares the wicket
    int poorPitchFour = 0;       // 16: roll(20), 5 makes a four a single
    int excellentPitch = 0;      // 17: roll(10)
    int extraVanishes = 0;       // 18: roll(3)
    // The one roll whose neutral value is 1: both 0 and 2 spare the second of two wickets in a
    // row, so a default of 0 would change the result.
    int secondWicket = 1;        // 19: roll(2), anything but 1 spares a wicket after a wicket
    // 20: roll(2), drawn only for a wicket; 2 makes it a dot.
    std::optional<int> wicketToDot = std::nullopt;
    int edgedForFour = 0;   // 21: roll(30)
    int scratching = 0;     // 22: roll(2)
    int sixDown = 0;        // 23: roll(3)
    int fiveDown = 0;       // 24: roll(3)
    int slog = 0;           // 25: roll(6)
    int newStand = 0;       // 26: roll(3)
    int under50 = 0;        // 27: roll(3)
    int under100 = 0;       // 28: roll(3)
    int under150 = 0;       // 29: roll(3)
    int under180 = 0;       // 30: roll(3)
    // This draw and the next are used as raw fractions that the model scales by the batsman's
    // average and rounds. At 0 the product is 0, which never rounds to the 1 that turns a wicket
    // into a single.
    float thirties = 0.0f;  // 31: r
    float lower = 0.0f;     // 32: r
};

// The adjustments a wicket that reaches adjustment 20 draws: the quarter roll kept "W".
const Adjustments kWicketStands{.wicketToDot = 0};

// Builds the whole script of one delivery: the base draw, the rolls of the case, then the
// adjustments. The adjustments are emitted even where their condition does not hold, because the
// model draws them regardless; only number 20 depends on the code so far.
std::vector<float> deliveryDraws(int base, const std::vector<Roll>& caseRolls,
                                 const Adjustments& a) {
    // Aims at the middle of the base's slice when the draws are cut into 31 equal ones, so
    // rounding cannot tip it into a neighbour. Base 17 gives 17.5 / 31, about 0.565.
    std::vector<float> draws{(static_cast<float>(base) + 0.5f) / 31.0f};
    appendRolled(draws, caseRolls);
    appendRolled(draws, {{1, a.weakFourToOne},
                         {1, a.weakFourToTwo},
                         {20, a.pastThrice},
                         {10, a.pastFourTimes},
                         {1, a.poorPitchHoldsFour},
                         {3, a.tailWicket},
                         {20, a.poorPitchFour},
                         {10, a.excellentPitch},
                         {3, a.extraVanishes},
                         {2, a.secondWicket}});
    // Has to stay between adjustments 19 and 21. Left out for a wicket, or added for anything
    // else, it would shift all the later draws by one.
    if (a.wicketToDot) draws.push_back(rolled(2, *a.wicketToDot));
    appendRolled(draws, {{30, a.edgedForFour},
                         {2, a.scratching},
                         {3, a.sixDown},
                         {3, a.fiveDown},
                         {6, a.slog},
                         {3, a.newStand},
                         {3, a.under50},
                         {3, a.under100},
                         {3, a.under150},
                         {3, a.under180}});
    draws.push_back(a.thirties);
    draws.push_back(a.lower);
    return draws;
}

// Ties the shared table to this model: the program to run, the function under test and the two
// converters above. The check and bowl helpers and the t that holds the app and its random source
// come from the base class.
class OneDayDeliveryModelTest : public testing::DeliveryTable<Situation, Adjustments> {
  protected:
    OneDayDeliveryModelTest()
        : DeliveryTable(Program::kFiftyover, decideOneDayDelivery, matchIn, deliveryDraws) {}
};

// Pairs of rows pin the limits. Case 10 gives a four on ball 61 but not on ball 60, the end of the
// tenth over. Case 16 gives one on ball 294, with 300 - 294 = 6 balls to come, but not on 293. In
// case 17 the same roll(20) = 1 is a wicket off an ordinary bowler and a four off one averaging
// 81.
TEST_F(OneDayDeliveryModelTest, PlainBaseCases) {
    check({
        {"nothing", {}, 0, {}, {}, "0"},
        {"a single", {}, 1, {}, {}, "1"},
        {"a single off case 19 in the first innings", {}, 19, {}, {}, "1"},
        {"two runs, then a wicket", {}, 17, {{20, 1}}, kWicketStands, "W"},
        {"two runs", {}, 17, {{20, 0}}, {}, "2"},
        {"four off a bowler averaging over 80", {.bowling = 81}, 17, {{20, 1}}, {}, "4"},
        {"three", {}, 10, {{6, 0}}, {}, "3"},
        {"four after the tenth over", {.batting = 36, .ball = 61}, 10, {{6, 1}}, {}, "4"},
        {"not in the first ten overs", {.batting = 36, .ball = 60}, 10, {{6, 1}}, {}, "3"},
        {"a leg bye", {.batting = 30}, 16, {{2, 0}}, {}, "L"},
        {"a four in the last over",
         {.batting = 31, .bowling = 30, .ball = 294},
         16,
         {{2, 1}},
         {},
         "4"},
        {"not with a seventh ball to come", {.batting = 31, .ball = 293}, 16, {{2, 1}}, {}, "L"},
    });
}

// Rolls inside a case can be conditional, unlike most of the adjustments. Here the second roll
// needs roll(6) = 1, a bowler averaging under 30 and fewer than six wickets down; its width is
// then 5 for a batsman averaging over 33 and 2 otherwise. The last two rows script one roll
// because each fails one of those conditions.
TEST_F(OneDayDeliveryModelTest, CaseTwoDrawsItsSecondRollOnlyWhenItsChanceComesUp) {
    check({
        {"a batsman averaging over 33 on roll(5)",
         {.bowling = 29},
         2,
         {{6, 1}, {5, 1}},
         kWicketStands,
         "W"},
        {"roll(5) misses", {.bowling = 29}, 2, {{6, 1}, {5, 2}}, {}, "0"},
        {"a batsman averaging 33 on roll(2)",
         {.batting = 33, .bowling = 29},
         2,
         {{6, 1}, {2, 1}},
         kWicketStands,
         "W"},
        {"no second roll against a bowler averaging 30", {}, 2, {{6, 1}}, {}, "0"},
        {"no second roll at six down", {.bowling = 29, .wickets = 6}, 2, {{6, 1}}, {}, "0"},
    });
}

TEST_F(OneDayDeliveryModelTest, CaseThreeFoursComeInTheFirstThirtyPerCent) {
    // 1.8 x 50 in single precision is just above 90: the 90th ball still counts.
    const Situation opener{.batting = 31, .runs = 10, .faced = 20, .ball = 90};
    Situation ninetyFirst = opener;
    ninetyFirst.ball = 91;
    // 21 off 20 balls is 1.05 a ball, against 0.5 for the opener this is copied from.
    Situation fast = opener;
    fast.runs = 21;
    // The limit scales with the length of the match: for 25 overs it is 1.8 x 25 = 45, the ball
    // that row bowls. All four rolls are scripted in each row, also where the delivery comes to
    // nothing.
    check({
        {"the 90th ball of 50 overs", opener, 3, {{1, 0}, {3, 0}, {6, 5}, {1, 0}}, {}, "4"},
        {"the 91st ball", ninetyFirst, 3, {{1, 0}, {3, 0}, {6, 5}, {1, 0}}, {}, "0"},
        {"the 15th ball of 25 overs is the last of them",
         {.batting = 31, .ball = 45, .overs = 25},
         3,
         {{1, 0}, {3, 0}, {6, 5}, {1, 0}},
         {},
         "4"},
        {"a striker scoring faster than a run a ball takes one",
         fast,
         3,
         {{1, 0}, {3, 0}, {6, 5}, {1, 1}},
         {},
         "1"},
        {"a weak batsman is out",
         {.batting = 29, .bowling = 49},
         3,
         {{1, 0}, {3, 1}, {6, 0}, {1, 0}},
         kWicketStands,
         "W"},
        {"any batsman on roll(1)",
         {.bowling = 49},
         3,
         {{1, 1}, {3, 1}, {6, 0}, {1, 0}},
         kWicketStands,
         "W"},
    });
}

// In single precision 0.9 is about 0.89999998, a hair below 9 / 10, which is how an exact 9 off 10
// can pass a strict comparison. On the excellent pitch passing it costs the striker the four and
// leaves a single.
TEST_F(OneDayDeliveryModelTest, StrikeRateOfExactlyPointNineCountsAsAboveIt) {
    const Situation excellent{.batting = 45, .runs = 9, .faced = 10, .pitch = 1};
    Situation slower = excellent;
    // 8 / 9 is 0.889, the nearest rate below the limit with such small numbers.
    slower.runs = 8;
    slower.faced = 9;
    // The row for the wicket scripts two case rolls instead of three, since case 5 does not go on
    // to its roll(1) once the batsman is out.
    check({
        {"9 off 10 is above 0.9", excellent, 5, {{7, 0}, {1, 1}, {3, 1}}, {}, "1"},
        {"8 off 9 is not", slower, 5, {{7, 0}, {1, 1}, {3, 1}}, {}, "4"},
        {"the wicket skips the four's roll",
         {.batting = 39},
         5,
         {{7, 1}, {3, 1}},
         kWicketStands,
         "W"},
        {"not on a normal pitch", {}, 5, {{7, 0}, {1, 1}, {3, 1}}, {}, "0"},
    });
}

// The mirror image of the strike rate test: 0.67 in single precision is about 0.67000002, slightly
// above 67 / 100, so an exact 0.67 still counts as cheaper. 68 off 100 does not.
TEST_F(OneDayDeliveryModelTest, BowlersRateOfExactlyPointSixSevenCountsAsBelowIt) {
    // Case 24's wicket for a bowler without one, cheaper than 0.67 a ball, needs no roll.
    const Situation cheap{
        .runs = 46, .faced = 60, .bowled = 100, .bowlerWickets = 0, .conceded = 67};
    Situation dearer = cheap;
    dearer.conceded = 68;
    Situation withAWicket = cheap;
    withAWicket.bowlerWickets = 1;
    // With an average of 45, 46 runs are past it and 45 are not: the batsman has to exceed his
    // average, not just reach it.
    Situation notPast = cheap;
    notPast.runs = 45;
    // Each row after the first breaks one condition of the wicket. The last has a bowler with no
    // balls, for whom there is no rate to divide out, and expects a dot.
    check({
        {"67 off 100", cheap, 24, {{5, 0}, {5, 0}}, kWicketStands, "W"},
        {"68 off 100", dearer, 24, {{5, 0}, {5, 0}}, {}, "0"},
        {"a bowler with a wicket", withAWicket, 24, {{5, 0}, {5, 0}}, {}, "0"},
        {"a batsman on his average", notPast, 24, {{5, 0}, {5, 0}}, {}, "0"},
        {"a bowler who has not bowled",
         {.runs = 46, .bowled = 0, .bowlerWickets = 0},
         24,
         {{5, 0}, {5, 0}},
         {},
         "0"},
    });
}

// The late phase is really the last tenth of the innings: it starts after ball 270 of 300 and
// after ball 135 of 150, which is fewer than five overs in the shorter match. Being in it adds
// inner rolls, so the late rows script more draws than the early ones. In case 22 a late roll(3) =
// 1 gives a batsman averaging under 35 his two at once, and the roll(2) that the other late rows
// script is not drawn.
TEST_F(OneDayDeliveryModelTest, LastFiveOversStartWithThe271stBall) {
    const Situation late{.ball = 271};
    const Situation notYet{.ball = 270};
    check({
        {"case 24: a four", late, 24, {{5, 0}, {5, 0}, {5, 0}}, {}, "4"},
        {"case 24: no inner roll on the 270th ball", notYet, 24, {{5, 0}, {5, 0}}, {}, "0"},
        {"case 26: a four", late, 26, {{3, 0}, {2, 0}, {10, 0}}, {}, "4"},
        {"case 26: a single", notYet, 26, {{2, 0}, {10, 0}}, {}, "1"},
        {"case 27: a four", late, 27, {{3, 0}, {15, 0}}, {}, "4"},
        {"case 27: a dot", notYet, 27, {{15, 0}}, {}, "0"},
        {"case 22: four on roll(2) = 0", late, 22, {{3, 1}, {2, 0}, {8, 0}}, {}, "4"},
        {"case 22: two for a batsman under 35",
         {.batting = 34, .ball = 271},
         22,
         {{3, 1}, {8, 0}},
         {},
         "2"},
        {"case 22: nothing on roll(2) = 1", late, 22, {{3, 1}, {2, 1}, {8, 0}}, {}, "0"},
        {"case 22: nothing before", notYet, 22, {{8, 0}}, {}, "0"},
        {"the 136th ball of 25 overs", {.ball = 136, .overs = 25}, 27, {{3, 0}, {15, 0}}, {}, "4"},
        {"the 135th", {.ball = 135, .overs = 25}, 27, {{15, 0}}, {}, "0"},
    });
}

// Unlike the last five overs, this limit changes only the result: each pair around balls 240 and
// 241 scripts the same rolls. Adjustment 25 turns an existing four into a six, so its rows start
// from a base case that yields a four, and the three of them show that it needs both a late ball
// and an average above 30.
TEST_F(OneDayDeliveryModelTest, LastTenOversStartWithThe241stBall) {
    check({
        {"case 20 on the 241st ball",
         {.batting = 31, .bowling = 26, .ball = 241},
         20,
         {{4, 1}, {16, 0}, {16, 0}, {16, 0}},
         {},
         "4"},
        {"case 20 on the 240th",
         {.batting = 31, .bowling = 26, .ball = 240},
         20,
         {{4, 1}, {16, 0}, {16, 0}, {16, 0}},
         {},
         "0"},
        {"case 28 on the 241st", {.bowling = 26, .ball = 241}, 28, {{5, 4}}, {}, "4"},
        {"case 28 on the 240th", {.bowling = 26, .ball = 240}, 28, {{5, 4}}, {}, "0"},
        {"case 28: roll(5) = 5 holds it back", {.bowling = 26, .ball = 241}, 28, {{5, 5}}, {}, "0"},
        {"case 28: a wicket off a good bowler",
         {.bowling = 25, .ball = 241},
         28,
         {{5, 0}, {1, 1}},
         kWicketStands,
         "W"},
        {"adjustment 25: a six on the 241st",
         {.batting = 31, .ball = 241},
         21,
         {{1, 0}},
         {.slog = 1},
         "6"},
        {"adjustment 25: a four on the 240th",
         {.batting = 31, .ball = 240},
         21,
         {{1, 0}},
         {.slog = 1},
         "4"},
        {"adjustment 25: not for a batsman averaging 30",
         {.batting = 30, .ball = 241},
         15,
         {{1, 0}},
         {.slog = 1},
         "4"},
    });
}

TEST_F(OneDayDeliveryModelTest, LateWicketsInEachInnings) {
    // Case 22: a top-order batsman past his average, late in the first innings or near the
    // target in the second.
    const Situation first{.batting = 30, .runs = 31, .position = 5, .ball = 271};
    // 0.9 of the innings is above 0.89999998, though the last five overs have not begun.
    Situation ninetyPerCent = first;
    // 270 / 300 is exactly 0.9. The wicket is already possible, but the inner rolls of the last
    // five overs start one ball later, so this row scripts roll(8) alone. Ball 269 gives 0.897 and
    // no wicket.
    ninetyPerCent.ball = 270;
    Situation earlier = first;
    earlier.ball = 269;
    Situation sixth = first;
    sixth.position = 6;
    Situation chase = first;
    // The chase rows bowl ball 200, only two thirds of the way through, so the wicket can come
    // only from the share of the target: 171 / 200 is 0.855.
    chase.innings = 2;
    chase.ball = 200;
    chase.offBat = 171;
    chase.target = 200;
    Situation shortOfIt = chase;
    shortOfIt.offBat = 170;  // 170 / 200 is 0.85, not above 0.85000002
    // Target and runs are both 0, so the share would be 0 / 0. The rule must not take that for
    // being near the target.
    Situation nothingToChase = chase;
    nothingToChase.offBat = 0;
    nothingToChase.target = 0;
    check({
        {"the 271st ball of the first innings",
         first,
         22,
         {{3, 0}, {2, 1}, {8, 1}},
         kWicketStands,
         "W"},
        {"the 270th", ninetyPerCent, 22, {{8, 1}}, kWicketStands, "W"},
        {"the 269th", earlier, 22, {{8, 1}}, {}, "0"},
        {"a sixth-placed batsman", sixth, 22, {{3, 0}, {2, 1}, {8, 1}}, {}, "0"},
        {"past 0.85 of the target", chase, 22, {{8, 1}}, kWicketStands, "W"},
        {"at 0.85 of it", shortOfIt, 22, {{8, 1}}, {}, "0"},
        {"a first innings of nothing, nothing scored", nothingToChase, 22, {{8, 1}}, {}, "0"},
    });
}

// Case 19 makes no rolls of its own, so the rows differ only in the situation. The target is the
// total to pass, hence one more run is needed than the plain difference: 200 - 130 + 1 = 71.
TEST_F(OneDayDeliveryModelTest, RequiredRateWicketOnlyInTheChase) {
    // 200 to win from 130 with 50 balls left: 71 x 6 / 50 = 8.52 an over.
    const Situation behind{
        .batting = 29, .bowling = 24, .ball = 250, .innings = 2, .offBat = 130, .target = 200};
    Situation onEight = behind;
    onEight.offBat = 134;  // 67 x 6 / 50 is 8.04
    // The rule wants more than 8 an over. This pair of values divides evenly, so the comparison is
    // tested on the limit itself and not on a rounded rate.
    Situation exactlyEight = behind;
    exactlyEight.ball = 252;
    exactlyEight.offBat = 137;  // 64 x 6 / 48 is 8
    // On ball 300 no balls are left and the required rate has no divisor; the delivery stays the
    // single of case 19.
    Situation lastBall = behind;
    lastBall.ball = 300;
    Situation firstInnings = behind;
    firstInnings.innings = 1;
    firstInnings.target = -1000;
    check({
        {"needing 8.52 an over", behind, 19, {}, kWicketStands, "W"},
        {"needing 8.04", onEight, 19, {}, kWicketStands, "W"},
        {"needing exactly 8", exactlyEight, 19, {}, {}, "1"},
        {"the last ball of the innings", lastBall, 19, {}, {}, "1"},
        {"never in the first innings", firstInnings, 19, {}, {}, "1"},
        {"a batsman averaging 30",
         {.batting = 30, .bowling = 24, .ball = 250, .innings = 2, .offBat = 130, .target = 200},
         19,
         {},
         {},
         "1"},
    });
}

// Adjustments 31 and 32 come after number 20, so each script starts from kWicketStands to let the
// wicket get that far before the last draws can turn it into a single.
TEST_F(OneDayDeliveryModelTest, ShortOfHisAverageTheChaserSurvivesWithASingle) {
    // Adjustment 32: nearest(r x 40 / 20) = 1 for r = 0.5.
    const Situation chase{.batting = 20,
                          .runs = 10,
                          .bowling = 24,
                          .ball = 200,
                          .innings = 2,
                          .offBat = 150,
                          .target = 200};
    Situation firstInnings = chase;
    firstInnings.innings = 1;
    firstInnings.target = -1000;
    Adjustments single = kWicketStands;
    single.lower = 0.5f;
    Adjustments missed = kWicketStands;
    missed.lower = 0.76f;  // 1.52 rounds to 2
    // For the batsman averaging 30 the same draw gives 0.5 x 40 / 30 = 0.67, which also rounds to
    // 1. He is out all the same, so that row tests the limit on the average and not the rounding.
    check({
        {"in the chase", chase, 25, {{3, 1}}, single, "1"},
        {"never in the first innings", firstInnings, 25, {{3, 1}}, single, "W"},
        {"r x 40 / sAvg rounds to 2", chase, 25, {{3, 1}}, missed, "W"},
        {"a batsman averaging 30",
         {.batting = 30,
          .runs = 10,
          .bowling = 24,
          .ball = 200,
          .innings = 2,
          .offBat = 150,
          .target = 200},
         25,
         {{3, 1}},
         single,
         "W"},
    });
    // Adjustment 31: nearest(r x 340 / 34) = 1 for r = 0.1, in either innings.
    Adjustments thirties = kWicketStands;
    // At an average of 35 the product is 0.1 x 340 / 35 = 0.97, which rounds to 1 as well. Only
    // the upper limit of the rule separates the two rows below.
    thirties.thirties = 0.1f;
    check({
        {"averaging 34", {.batting = 34, .runs = 10, .bowling = 24}, 25, {{3, 1}}, thirties, "1"},
        {"averaging 35", {.batting = 35, .runs = 10, .bowling = 24}, 25, {{3, 1}}, thirties, "W"},
    });
}

// A batsman averaging more than 65 with fewer than ten runs gets a six in place of the wicket. The
// last two rows step over each limit in turn: an average of 65, then a score of 10.
TEST_F(OneDayDeliveryModelTest, HighAverageIsNeverOutBeforeTen) {
    // Each roll is set to the value that triggers its adjustment, which is 2 or 5 where 1 would
    // not do. The roll of adjustment 20 stays unset because the code is no longer a wicket when
    // its turn comes.
    const Adjustments everything{.weakFourToOne = 1,
                                 .weakFourToTwo = 1,
                                 .pastThrice = 1,
                                 .pastFourTimes = 1,
                                 .poorPitchHoldsFour = 1,
                                 .tailWicket = 2,
                                 .poorPitchFour = 5,
                                 .excellentPitch = 1,
                                 .extraVanishes = 1,
                                 .secondWicket = 2,
                                 .edgedForFour = 1,
                                 .scratching = 1,
                                 .sixDown = 1,
                                 .fiveDown = 1,
                                 .slog = 1,
                                 .newStand = 1,
                                 .under50 = 1,
                                 .under100 = 1,
                                 .under150 = 1,
                                 .under180 = 1};
    // Eight down for 40 after a wicket, on an excellent pitch, brings in the conditions of several
    // adjustments at once, to show that none of them alters the six.
    const Situation star{.batting = 66,
                         .runs = 9,
                         .bowling = 24,
                         .wickets = 8,
                         .ball = 250,
                         .pitch = 1,
                         .offBat = 40,
                         .previous = "W"};
    check({
        {"a six on 9", star, 25, {{3, 1}}, everything, "6"},
        {"a six after every adjustment held",
         {.batting = 66, .runs = 9, .bowling = 24},
         25,
         {{3, 1}},
         {},
         "6"},
        {"out averaging 65",
         {.batting = 65, .runs = 9, .bowling = 24},
         25,
         {{3, 1}},
         kWicketStands,
         "W"},
        {"out on 10", {.batting = 66, .runs = 10, .bowling = 24}, 25, {{3, 1}}, kWicketStands, "W"},
    });
}

// Adjustment 19 looks at the previous outcome and comes before number 20. The rows it spares
// therefore script no wicketToDot, while those whose wicket passes it do. Of the values of that
// later roll only 2 makes a dot: 1 leaves the wicket in the last row.
TEST_F(OneDayDeliveryModelTest, WicketAfterAWicket) {
    const Situation afterWicket{.bowling = 24, .previous = "W"};
    check({
        {"survives roll(2) = 1", afterWicket, 25, {{3, 1}}, kWicketStands, "W"},
        {"spared on roll(2) = 2", afterWicket, 25, {{3, 1}}, {.secondWicket = 2}, "0"},
        {"spared on roll(2) = 0", afterWicket, 25, {{3, 1}}, {.secondWicket = 0}, "0"},
        {"then a quarter go down as dots", afterWicket, 25, {{3, 1}}, {.wicketToDot = 2}, "0"},
        {"after a dot roll(2) does not count",
         {.bowling = 24, .previous = "0"},
         25,
         {{3, 1}},
         {.secondWicket = 2, .wicketToDot = 1},
         "W"},
    });
}

// Cases 7 and 25 can leave a code that is settled afterwards from the averages of batsman and
// bowler. The rows walk the batsman's bands: up to 40 a dot, up to 50 a single, above that a four,
// with a wicket for weak batsmen against good enough bowlers.
TEST_F(OneDayDeliveryModelTest, ProvisionalCodeNeverLeavesTheModel) {
    const Adjustments wicket = kWicketStands;
    check({
        {"a weak batsman against a good bowler",
         {.batting = 29, .runs = 5, .bowling = 25},
         7,
         {},
         wicket,
         "W"},
        {"a tail-ender against a bowler under 30",
         {.batting = 19, .runs = 5, .bowling = 29},
         7,
         {},
         wicket,
         "W"},
        {"a tail-ender against a bowler averaging 30", {.batting = 19, .runs = 5}, 7, {}, {}, "0"},
        {"20-40: a dot", {.batting = 40, .bowling = 26}, 7, {}, {}, "0"},
        {"41-50: a single", {.batting = 50, .bowling = 26}, 7, {}, {}, "1"},
        {"over 50: a four", {.batting = 51, .bowling = 26}, 7, {}, {}, "4"},
        {"case 25 the same way", {.batting = 51}, 25, {{3, 0}}, {}, "4"},
    });
    // This generator makes the situations and the raw draws; the model reads from the separate
    // scripted one in t.random. The fixed argument keeps the trials the same from run to run.
    Random random(7);
    for (int trial = 0; trial < 3000; ++trial) {
        Situation s{.batting = random.roll(80),
                    .runs = random.roll(120),
                    .bowling = random.roll(90),
                    .wickets = random.roll(9),
                    .ball = random.roll(299) + 1,
                    .pitch = random.roll(2) - 1,
                    .offBat = random.roll(300),
                    .previous = random.coin() ? "W" : "0"};
        // 7.5 / 31 selects base case 7 in every trial.
        std::vector<float> draws{7.5f / 31.0f};
        // Case 7 makes no rolls and the adjustments take at most 23 draws, the one for a wicket
        // included, so 30 are enough.
        for (int i = 0; i < 30; ++i)
            draws.push_back(random.uniform());
        t.random = Random::scripted(draws);
        MatchState match = matchIn(s);
        decideOneDayDelivery(t.app, match);
        // A two is not in the set: adjustment 2 makes one only from a four by a batsman averaging
        // under 10, while case 7 gives its four above 50.
        const std::set<std::string> codes{"0", "1", "4", "6", "W"};
        ASSERT_TRUE(codes.contains(match.outcome)) << match.outcome;
    }
}

TEST_F(OneDayDeliveryModelTest, PartnershipRecordAsItStands) {
    // The record of the partnership in progress is 0 until the table is shown: the stand
    // wickets never fall in fast mode, and adjustment 26 always has its pRuns under 15.
    const Situation fast{.batting = 20, .runs = 5, .partner = 20, .bowling = 24, .offBat = 150};
    // Only the record differs from the fast mode situation, and each pair uses the same case
    // rolls, so a change of outcome comes from the stand alone.
    Situation shown = fast;
    shown.stand = 101;
    check({
        {"case 6 in fast mode", fast, 6, {{1, 0}, {2, 0}, {5, 1}}, {}, "D"},
        {"case 6 with a stand of 101 on record",
         shown,
         6,
         {{1, 0}, {2, 0}, {5, 1}},
         kWicketStands,
         "W"},
        {"case 13 in fast mode", fast, 13, {{1, 0}, {5, 0}, {10, 0}, {1, 1}}, {}, "0"},
        {"case 13 on record", shown, 13, {{1, 0}, {5, 0}, {10, 0}, {1, 1}}, kWicketStands, "W"},
        {"case 14 in fast mode", fast, 14, {{1, 0}, {3, 1}}, {}, "1"},
        {"case 14 on record", shown, 14, {{1, 0}, {3, 1}}, kWicketStands, "W"},
        {"case 23 in fast mode",
         {.batting = 40, .partner = 20, .bowling = 30},
         23,
         {{1, 0}, {5, 1}, {20, 0}, {10, 0}},
         {},
         "0"},
        {"case 23 on record",
         {.batting = 40, .partner = 20, .bowling = 30, .stand = 61},
         23,
         {{1, 0}, {5, 1}, {20, 0}, {10, 0}},
         kWicketStands,
         "W"},
    });
    Adjustments newStand = kWicketStands;
    newStand.newStand = 1;
    // The record has to be below 15 for adjustment 26 to spare the wicket; 15 itself is too many.
    // Number 26 comes after number 20, so both rows need the roll that keeps the wicket.
    check({
        {"adjustment 26 spares a wicket with pRuns 0",
         {.batting = 30, .runs = 10, .bowling = 24},
         25,
         {{3, 1}},
         newStand,
         "0"},
        {"not with 15 on record",
         {.batting = 30, .runs = 10, .bowling = 24, .stand = 15},
         25,
         {{3, 1}},
         newStand,
         "W"},
    });
}

// Adjustment 18 takes away a wide but not a bye: the row with one bye sets the same roll and keeps
// its code. In case 18 the roll(20) separates a no ball from byes and the roll(35) one bye from
// four. The last row shows the opening wicket overriding the no ball its first roll would give,
// with the stand judged by the runs off the bat, since its partnership record is 0.
TEST_F(OneDayDeliveryModelTest, ExtrasSurviveTwoInThree) {
    check({
        {"a wide survives", {}, 6, {{1, 0}, {2, 0}, {5, 0}}, {}, "D"},
        {"a wide vanishes on roll(3) = 1",
         {},
         6,
         {{1, 0}, {2, 0}, {5, 0}},
         {.extraVanishes = 1},
         "0"},
        {"a no ball", {}, 18, {{20, 0}, {35, 0}, {5, 0}}, {}, "N"},
        {"one bye", {}, 18, {{20, 1}, {35, 0}, {5, 0}}, {.extraVanishes = 1}, "1B"},
        {"four byes", {}, 18, {{20, 1}, {35, 1}, {5, 0}}, {}, "4B"},
        {"a four on an excellent pitch",
         {.batting = 31, .pitch = 1},
         18,
         {{20, 1}, {35, 1}, {5, 0}},
         {},
         "4"},
        {"an opening stand of 51 off the bat",
         {.bowling = 25, .wickets = 0, .offBat = 51},
         18,
         {{20, 0}, {35, 0}, {5, 1}},
         kWicketStands,
         "W"},
    });
}

// Which rows set wicketToDot shows where the rescue happens. Adjustments 15 and 17 act before
// number 20, so their rows leave it out; 21 and 30 act after it, so theirs set it to 0. The rule
// for 180 needs eight wickets down and a pitch that is not poor.
TEST_F(OneDayDeliveryModelTest, TheSideInTroubleIsSpared) {
    const Situation collapse{.batting = 45, .runs = 50, .bowling = 24, .wickets = 8, .offBat = 170};
    check({
        {"eight down for 170: the 180 rule",
         collapse,
         25,
         {{3, 1}},
         {.wicketToDot = 0, .under180 = 1},
         "0"},
        {"on a poor pitch it falls",
         {.batting = 45, .runs = 50, .bowling = 24, .wickets = 8, .pitch = -1, .offBat = 170},
         25,
         {{3, 1}},
         {.wicketToDot = 0, .under180 = 1},
         "W"},
        {"seven down",
         {.batting = 45, .runs = 50, .bowling = 24, .wickets = 7, .offBat = 170},
         25,
         {{3, 1}},
         {.wicketToDot = 0, .under180 = 1},
         "W"},
        {"a slow-scoring tail: roll(3) = 2",
         {.batting = 45, .runs = 50, .bowling = 24, .wickets = 7, .offBat = 149},
         25,
         {{3, 1}},
         {.tailWicket = 2},
         "0"},
        {"an edge for four",
         {.bowling = 24},
         25,
         {{3, 1}},
         {.wicketToDot = 0, .edgedForFour = 1},
         "4"},
        {"a single on an excellent pitch",
         {.bowling = 24, .pitch = 1},
         25,
         {{3, 1}},
         {.excellentPitch = 1},
         "1"},
    });
}

// Most rows start from a base case that gives a four, since these adjustments reduce it. The last
// works the other way: a dot from case 0 becomes a wicket because 31 runs exceed 3 x 10, and being
// made at adjustment 3 it still has to pass number 20.
TEST_F(OneDayDeliveryModelTest, WeakBatsmenAndPoorPitches) {
    check({
        {"a four for a batsman under 10 becomes one",
         {.batting = 9, .bowling = 81},
         17,
         {{20, 0}},
         {.weakFourToOne = 1},
         "1"},
        {"or two", {.batting = 9, .bowling = 81}, 17, {{20, 0}}, {.weakFourToTwo = 1}, "2"},
        {"held back on a poor pitch in the middle overs",
         {.ball = 100, .pitch = -1},
         15,
         {{1, 0}},
         {.poorPitchHoldsFour = 1},
         "0"},
        {"not in the first 30 %",
         {.ball = 90, .pitch = -1},
         15,
         {{1, 0}},
         {.poorPitchHoldsFour = 1},
         "4"},
        {"a single on roll(20) = 5",
         {.ball = 90, .pitch = -1},
         15,
         {{1, 0}},
         {.poorPitchFour = 5},
         "1"},
        {"three times his average against a good bowler",
         {.batting = 10, .runs = 31, .bowling = 25},
         0,
         {},
         {.pastThrice = 1, .wicketToDot = 0},
         "W"},
    });
}

TEST_F(OneDayDeliveryModelTest, EveryBaseCaseDrawsItsRollsAndReseedsWhereItSays) {
    // For each base case, in the default situation with every roll 0: the rolls it draws,
    // and its own reseeds.
    const int rolls[31] = {0, 0, 1, 4, 1, 3, 3, 0, 1, 1, 1, 2, 2, 4, 2, 1,
                           1, 1, 3, 0, 4, 1, 1, 4, 2, 1, 2, 1, 1, 1, 2};
    // Cases 14 and 18 each reseed once more by themselves, so five reseeds are expected there and
    // four elsewhere.
    const int reseeds[31] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0,
                             0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int base = 0; base < 31; ++base) {
        SCOPED_TRACE(::testing::Message() << "base case " << base);
        // The width 2 is used for every base, whatever its case rolls over, as the count of the
        // draws is what matters here.
        std::vector<Roll> zeros(static_cast<std::size_t>(rolls[base]), Roll{2, 0});
        const std::string outcome = bowl({}, deliveryDraws(base, zeros, {}));
        // A wicket at adjustment 20 would call for one more draw, which the default Adjustments do
        // not script, and the count in the table would no longer fit.
        EXPECT_NE(outcome, "W");
        // Around the base roll, and before each of the last two groups of adjustments.
        EXPECT_EQ(t.random.reseeds(), 4 + reseeds[base]);
    }
}

// Runs 200 random situations for each of the 31 base cases. The fields are drawn independently, so
// a situation need not be one a real match could reach; the outcome must be a known code even
// then.
TEST_F(OneDayDeliveryModelTest, EveryCodeIsAnOutcomeOverManySituations) {
    Random random(99);
    const std::set<std::string> codes{"0", "1", "2", "3", "4", "6", "L", "1B", "4B", "N", "D", "W"};
    for (int base = 0; base < 31; ++base) {
        for (int trial = 0; trial < 200; ++trial) {
            // From 25 to 50 overs. It is drawn before the Situation because the range of the ball
            // number depends on it: 1 to 6 x overs.
            const int overs = 25 + random.roll(25);
            const int innings = random.roll(1) + 1;
            // The initialisers in braces are evaluated from left to right, so the generator is
            // read in a fixed order. Adding or moving a field changes all the situations that
            // follow.
            Situation s{.batting = random.roll(80),
                        .runs = random.roll(150),
                        .faced = random.roll(200),
                        .fours = random.roll(3),
                        .partner = random.roll(60),
                        .bowling = random.roll(90),
                        .bowled = random.roll(60),
                        .bowlerWickets = random.roll(3),
                        .conceded = random.roll(60),
                        .position = random.roll(10) + 1,
                        .wickets = random.roll(9),
                        .ball = random.roll(6 * overs - 1) + 1,
                        .overs = overs,
                        .pitch = random.roll(2) - 1,
                        .innings = innings,
                        .offBat = random.roll(300),
                        .target = innings == 1 ? -1000 : random.roll(300),
                        .stand = random.roll(120)};
            // A side that has passed the target has already won, so the runs of a chase are cut to
            // at most the target. This has to wait until both fields have been drawn.
            s.offBat = innings == 2 ? std::min(s.offBat, s.target) : s.offBat;
            std::vector<float> draws{(static_cast<float>(base) + 0.5f) / 31.0f};
            // Forty draws leave ample room for the case rolls on top of the 23 that the
            // adjustments can take.
            for (int i = 0; i < 40; ++i)
                draws.push_back(random.uniform());
            t.random = Random::scripted(draws);
            MatchState match = matchIn(s);
            decideOneDayDelivery(t.app, match);
            ASSERT_TRUE(codes.contains(match.outcome)) << "base case " << base;
            // Byes come from case 18 alone, and no adjustment may introduce them elsewhere.
            if (base != 18) {
                ASSERT_NE(match.outcome, "1B");
                ASSERT_NE(match.outcome, "4B");
            }
        }
    }
}

}  // namespace
}  // namespace tv
