/*
 * Plays single wickets against scripted random draws and checks how each one is written on the
 * card, credited, entered in the fall of wickets and followed by the next batsman. A case names
 * the rolls it wants, dismissalDraws turns them into raw draws in the order the engine takes them,
 * and wicket() consumes them on an Innings whose match fields a test may set first. The order of
 * the draws matters as much as their values: one roll too many or too few moves every later one
 * onto the wrong decision.
 */
#include "engine_test/dismissals.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/text_forms.h"
#include "scripted_rolls.h"
#include "wicket_innings.h"

namespace tv {
namespace {

using testing::appendRolled;
using testing::kCommentaryDraws;
using testing::Roll;
using testing::rolled;

// The first rolls of every dismissal: the kind (1-26), the two keeper rolls, the roll that sends
// kinds 2 and 3 to slip, and the one that has the bowler's own kind bowled.
struct Kind {
    // Scripted as roll(25) = kind - 1. A roll can reach its own argument, so kind 26 comes from a
    // roll of 25.
    int kind;
    // Kind 24 becomes a keeper's catch when both keeper rolls are 1; with 1 and then 0 it folds to
    // fielder 2 instead. The default 0 keeps the keeper out of it.
    int keeperRoll = 0;
    int keeperAgain = 0;
    // With 1 here kind 2 is caught by fielder 1; with 0 kinds 2 and 3 stay with fielders 2 and 3.
    int toSlip = 0;
    int bowledByHim = 0;
};

// The scoreboard drawn as the wicket falls shows the time, which draws once for its minutes.
constexpr float kScoreboardClockDraw = 0.1f;

// Builds the whole script for one wicket: the scoreboard's clock, the five opening rolls, the
// rolls peculiar to the kind, then the commentary. Passing too few rolls in `then` would let a
// commentary draw decide the dismissal.
std::vector<float> dismissalDraws(Kind kind, const std::vector<Roll>& then) {
    std::vector<float> draws{kScoreboardClockDraw};
    // All five are scripted for each kind, even where the kind ignores some of them, because they
    // are drawn before the paths divide.
    appendRolled(draws, {{25, kind.kind - 1},
                         {5, kind.keeperRoll},
                         {5, kind.keeperAgain},
                         {3, kind.toSlip},
                         {1, kind.bowledByHim}});
    appendRolled(draws, then);
    draws.insert(draws.end(), kCommentaryDraws, 0.6f);
    return draws;
}

constexpr int kFastBowler = testing::WicketInnings::kOpeningBowler;
constexpr int kSpinner = 9;
constexpr int kMediumPacer = 10;
constexpr int kKeeper = testing::WicketInnings::kKeeper;

// An innings in progress: openers 1 and 2 in, the fast bowler on, the keeper batting eleventh.
struct Innings : testing::WicketInnings {
    // The bowling styles decide what kind 20 can become: the off break and medium bowlers can have
    // a man stumped, the fast medium bowler cannot. The keeper stands at number 11, which the kind
    // 24 cases depend on.
    Innings()
        : WicketInnings(Program::kFivedays, takeWicket,
                        {{kFastBowler, "Right Arm Fast Medium"},
                         {kSpinner, "Right Arm Off Break"},
                         {kMediumPacer, "Left Arm Medium"},
                         {kKeeper, "Keeper"}}) {}
};

class DismissalsTest : public ::testing::Test, protected Innings {};

const std::string kBlankRow(80, ' ');

// One row of the table: the rolls that go in, then the card text and credits expected. A run out
// expects 0 for the bowler, the catcher and the stumpings alike.
struct HowOut {
    const char* what;
    int bowler;
    Kind kind;
    std::vector<Roll> then;
    std::string text;
    int bowlerWickets;
    int catcher;  // 0 when no catch is credited
    int stumpings;
};

// The bowler's part starts after 15 columns, the room taken by "c. " and a 12-column name. Here
// the name keeps its trailing blanks, which fills the text to exactly 30 characters; the lbw text
// below ends at the name.
const std::string kBowledByHollis = std::string(15, ' ') + "b. Hollis      ";
const std::string kLbwHollis = "lbw" + std::string(12, ' ') + "b. Hollis";

TEST_F(DismissalsTest, KindOfDismissalAndItsCredits) {
    // The rolls in `then` follow the branch taken. For a catch, roll(4) = 0 holds it and 1 turns
    // it into lbw, where roll(3) = 1 means bowled and 0 or 2 leave it lbw. Kinds 23 to 26 fold to
    // 26 minus the kind, so 23 becomes fielder 3 and 26 becomes 0, which has no fielder and goes
    // to the lbw roll. Kind 20 rolls the fielder, then stumping or not, then run out or lbw.
    const std::vector<HowOut> cases = {
        {"caught by fielder 4", kFastBowler, {4}, {{4, 0}}, "c. Dalton      b. Hollis", 1, 4, 0},
        {"a catch turned into lbw", kFastBowler, {4}, {{4, 1}, {3, 0}}, kLbwHollis, 1, 0, 0},
        {"lbw turned into bowled", kFastBowler, {4}, {{4, 1}, {3, 1}}, kBowledByHollis, 1, 0, 0},
        {"caught and bowled",
         kFastBowler,
         {kFastBowler},
         {{4, 0}},
         std::string(11, ' ') + "c & b. Hollis",
         1,
         kFastBowler,
         0},
        {"the bowler's own kind bowled",
         kFastBowler,
         {.kind = kFastBowler, .bowledByHim = 1},
         {},
         kBowledByHollis,
         1,
         0,
         0},
        {"kind 2 sent to slip",
         kFastBowler,
         {.kind = 2, .toSlip = 1},
         {{4, 0}},
         "c. Abbott      b. Hollis",
         1,
         1,
         0},
        {"kind 3 kept", kFastBowler, {3}, {{4, 0}}, "c. Carver      b. Hollis", 1, 3, 0},
        {"kind 23 folds to 3", kFastBowler, {23}, {{4, 0}}, "c. Carver      b. Hollis", 1, 3, 0},
        {"kind 24 to the keeper batting eleventh",
         kFastBowler,
         {24, 1, 1},
         {{4, 0}},
         "c. Kemp        b. Hollis",
         1,
         kKeeper,
         0},
        {"kind 24 folds to 2 on one keeper roll",
         kFastBowler,
         {24, 1, 0},
         {{4, 0}},
         "c. Barker      b. Hollis",
         1,
         2,
         0},
        {"kind 25 folds to 1", kFastBowler, {25}, {{4, 0}}, "c. Abbott      b. Hollis", 1, 1, 0},
        {"kind 26 folds to 0 and ends lbw", kFastBowler, {26}, {{3, 0}}, kLbwHollis, 1, 0, 0},
        {"kind 26 folds to 0 and ends bowled",
         kFastBowler,
         {26},
         {{3, 1}},
         kBowledByHollis,
         1,
         0,
         0},
        {"bowled", kFastBowler, {12}, {}, kBowledByHollis, 1, 0, 0},
        {"bowled", kFastBowler, {15}, {}, kBowledByHollis, 1, 0, 0},
        {"lbw", kFastBowler, {16}, {{3, 2}}, kLbwHollis, 1, 0, 0},
        {"lbw", kFastBowler, {19}, {{3, 0}}, kLbwHollis, 1, 0, 0},
        {"caught by the keeper", kFastBowler, {21}, {}, "c. Kemp        b. Hollis", 1, kKeeper, 0},
        {"caught by the keeper", kFastBowler, {22}, {}, "c. Kemp        b. Hollis", 1, kKeeper, 0},
        {"stumped off a spinner",
         kSpinner,
         {20},
         {{11, 4}, {2, 0}},
         "st Kemp        b. Irving",
         1,
         0,
         1},
        {"stumped off a medium pacer",
         kMediumPacer,
         {20},
         {{11, 4}, {2, 2}},
         "st Kemp        b. Jessop",
         1,
         0,
         1},
        {"run out off a spinner",
         kSpinner,
         {20},
         {{11, 4}, {2, 1}, {1, 0}},
         "run out Ellis",
         0,
         0,
         0},
        {"run out turned into lbw",
         kSpinner,
         {20},
         {{11, 4}, {2, 1}, {1, 1}, {3, 0}},
         "lbw            b. Irving",
         1,
         0,
         0},
        {"never stumped off a fast bowler",
         kFastBowler,
         {20},
         {{11, 4}, {2, 0}, {1, 0}},
         "run out Ellis",
         0,
         0,
         0},
        {"fast bowler, lbw instead",
         kFastBowler,
         {20},
         {{11, 4}, {2, 0}, {1, 1}, {3, 0}},
         kLbwHollis,
         1,
         0,
         0},
        {"run out by fielder 12, who is fielder 1",
         kFastBowler,
         {20},
         {{11, 11}, {2, 0}, {1, 0}},
         "run out Abbott",
         0,
         0,
         0},
        {"run out by the keeper",
         kFastBowler,
         {20},
         {{11, 10}, {2, 0}, {1, 0}},
         "run out Kemp",
         0,
         0,
         0},
        {"run out by the bowler",
         kFastBowler,
         {20},
         {{11, 7}, {2, 0}, {1, 0}},
         "run out Hollis",
         0,
         0,
         0},
    };
    for (const HowOut& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind.kind << ": " << c.what);
        // Each case needs its own innings, since a wicket changes the striker, the credits and the
        // fielder remembered; the fixture's own innings is not used here.
        Innings fresh;
        fresh.match.bowler = c.bowler;
        fresh.wicket(dismissalDraws(c.kind, c.then));
        const BowlingCard& bowler = fresh.match.bowlingCards[static_cast<std::size_t>(c.bowler)];
        EXPECT_EQ(fresh.match.battingCards[1].howOut, c.text);
        EXPECT_EQ(bowler.wickets, c.bowlerWickets);
        // The total over the side and the one card checked below together show that the catch went
        // to this fielder and to nobody else.
        EXPECT_EQ(fresh.catchesTaken(), c.catcher == 0 ? 0 : 1);
        if (c.catcher != 0) {
            EXPECT_EQ(fresh.match.bowlingCards[static_cast<std::size_t>(c.catcher)].catches, 1);
            // A catch behind leaves the fielder of the last catch or run out as he was.
            const bool caughtBehind = c.kind.kind == 21 || c.kind.kind == 22;
            EXPECT_EQ(fresh.match.dismissalFielder, caughtBehind ? 0 : c.catcher);
        }
        EXPECT_EQ(fresh.stumpingsMade(), c.stumpings);
        EXPECT_EQ(fresh.match.bowlingCards[kKeeper].stumpings, c.stumpings);
    }
}

TEST_F(DismissalsTest, RunOutNamesTheFielderOfTheRoll) {
    // The fielder is the roll plus one: 5 names number 6, Fenwick. A roll of 11 gives 12, which
    // the table above expects to wrap round to number 1.
    wicket(dismissalDraws({20}, {{11, 5}, {2, 0}, {1, 0}}));
    EXPECT_EQ(match.dismissalFielder, 6);
    EXPECT_EQ(match.battingCards[1].howOut, "run out Fenwick");
}

TEST_F(DismissalsTest, NoKeeperCatchForKindsAboveTwentyTwoWhenHeBatsHigh) {
    // The same rolls reach the keeper when he bats eleventh. With the keeper at 5 they are passed
    // over and kind 24 folds to 26 - 24 = 2, Barker.
    match.keeper = 5;
    wicket(dismissalDraws({24, 1, 1}, {{4, 0}}));
    EXPECT_EQ(match.battingCards[1].howOut, "c. Barker      b. Hollis");
}

TEST_F(DismissalsTest, HowOutIsCutAtThirtyCharacters) {
    match.bowlingCards[4].shortName = "Featherstonehau";
    match.bowlingCards[kFastBowler].shortName = "Worthingtonsmit";
    wicket(dismissalDraws({4}, {{4, 0}}));
    // "c. " and the 15-letter name take 18 characters and "b. " three more, which leaves 9 of the
    // 30 for the bowler: "Worthingt". A long name pushes the bowler's part to the right and is not
    // cut itself.
    EXPECT_EQ(match.battingCards[1].howOut, "c. Featherstonehaub. Worthingt");
}

TEST_F(DismissalsTest, FirstWicketRecordsTheFallAndBringsInNumberThree) {
    match.runsOffBat = 30;
    match.byeExtras = 4;
    match.ballsInInnings = 50;
    match.battingCards[1].balls = 40;

    // False means that the innings goes on; the tenth wicket returns true.
    EXPECT_FALSE(wicket(dismissalDraws({12}, {})));

    EXPECT_EQ(match.wickets, 1);
    EXPECT_EQ(match.battingCards[1].balls, 41);
    // The total counts extras, 30 + 4 = 34, and so does the first stand of batsmen 1 and 2: 34
    // runs from 50 balls.
    expectFall(match, 1, "34/1", 50, {1, 2, 34, 50});

    EXPECT_EQ(match.striker, 3);
    EXPECT_EQ(match.nonStriker, 2);
    EXPECT_EQ(match.battingCards[3].howOut, kNotOut);
    // The ball goes on the batsman's card, 40 to 41, but not yet on the bowler's. The tenth wicket
    // differs, as the closing test shows.
    EXPECT_EQ(match.bowlingCards[kFastBowler].balls, 0);
    EXPECT_EQ(t.row(17), fixedWidth("New Batsman: " + fixedWidth("Cyril Carter", 20), 80));
    EXPECT_EQ(t.row(16), kBlankRow);
    EXPECT_EQ(t.row(18), kBlankRow);
    EXPECT_EQ(t.row(19), kBlankRow);
}

TEST_F(DismissalsTest, SecondStandIsThreeAndTwoWhicheverOfThemIsOut) {
    for (bool numberTwoOut : {false, true}) {
        SCOPED_TRACE(numberTwoOut ? "number 2 out" : "number 3 out");
        Innings fresh;
        MatchState& m = fresh.match;
        m.runsOffBat = 34;
        m.ballsInInnings = 50;
        ASSERT_FALSE(fresh.wicket(dismissalDraws({12}, {})));
        m.runsOffBat = 70;
        m.legByeExtras = 4;
        m.ballsInInnings = 120;
        // Batsman 3 came in on strike, so swapping the ends puts number 2 in the firing line for
        // the second wicket.
        if (numberTwoOut) std::swap(m.striker, m.nonStriker);

        ASSERT_FALSE(fresh.wicket(dismissalDraws({12}, {})));

        // A stand is measured from the previous fall: 74 - 34 = 40 runs and 120 - 50 = 70 balls.
        // The pair is recorded as 3 and 2 whichever of them is out.
        expectFall(m, 2, "74/2", 120, {3, 2, 40, 70});
        // The next batsman is number 4, past the one still in.
        EXPECT_EQ(m.striker, 4);
        EXPECT_EQ(fresh.t.row(17), fixedWidth("New Batsman: " + fixedWidth("Denis Drake", 20), 80));
    }
}

TEST_F(DismissalsTest, TenthWicketClosesTheInningsWithTheBallCounted) {
    nineDown(kBowledByHollis);

    // No further delivery will be completed in this innings, so the wicket itself has to put the
    // last ball on the bowler's card, and true tells the caller that the innings is over.
    EXPECT_TRUE(wicket(dismissalDraws({12}, {})));

    EXPECT_EQ(match.wickets, 10);
    expectFall(match, 10, "170/10", 300, {11, 10, 35, 30});
    EXPECT_EQ(match.bowlingCards[kFastBowler].balls, 41);
    EXPECT_EQ(match.battingCards[11].howOut, kBowledByHollis);
    // There is no number 12 to bring in: the striker stays at 11 and the rows used to announce a
    // new batsman stay blank.
    EXPECT_EQ(match.striker, 11);
    for (int row = 16; row <= 19; ++row)
        EXPECT_EQ(t.row(row), kBlankRow) << "row " << row;
}

}  // namespace
}  // namespace tv
