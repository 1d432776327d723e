/*
 * Plays dismissals through takeOneDayWicket with the random draws scripted, then checks what they
 * leave on the cards, the screen, the clock and the commentary. One struct sets up the innings:
 * the table test builds a new one for its row and the later fixture inherits it, so both begin
 * from the same openers, bowlers and names. A test sets the score and ball count, passes the draws
 * to wicket(), and reads the state that has changed. The draws are bare numbers taken in sequence,
 * so their order must match the path the dismissal follows.
 */
#include "engine_oneday/dismissals.h"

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

// The kind (1-30) and the rolls that follow it, in the order the dismissal draws them.
std::vector<float> dismissalDraws(int kind, const std::vector<Roll>& then) {
    // Kinds count from 1 but a roll counts from 0, so kind 12 is scripted as 11 out of 0 to 29. It
    // must come first, because the kind decides which of the later rolls are drawn at all.
    std::vector<float> draws{rolled({29, kind - 1})};
    appendRolled(draws, then);
    // The commentary draws after the dismissal is settled, so its values go last. With one roll
    // too few in `then`, the dismissal would take a 0.6 meant for the commentary, and the way out
    // would no longer be the one the row chose.
    draws.insert(draws.end(), kCommentaryDraws, 0.6f);
    return draws;
}

// The roll of the bowler's own kind, which turns half of his catches into lbw.
constexpr Roll kNotLbw{1, 0};
// This counts only when the kind is the bowler's own number. Kind 4 off the fast bowler stays a
// catch by fielder 4 even with this roll, while the kind equal to his own number becomes lbw.
constexpr Roll kOwnKindLbw{1, 1};

// These are player numbers of the fielding side. They index the bowling cards and are also the
// numbers that a kind or a fielder roll can name, so changing one also changes which kinds mean a
// catch by the bowler himself.
constexpr int kSpinner = 7;
constexpr int kFastBowler = testing::WicketInnings::kOpeningBowler;
constexpr int kOffBreak = 9;
constexpr int kMediumPacer = 10;
constexpr int kKeeper = testing::WicketInnings::kKeeper;
// The fielder of the last catch or run out, which a catch behind leaves as it was.
constexpr int kEarlierFielder = 5;

// A one-day innings in progress: openers 1 and 2 in, the fast bowler on, the keeper eleventh.
struct Innings : testing::WicketInnings {
    // The styles matter to kinds 21 and 22. Off the spin and the off break, a stumping roll of 1
    // gives a stumping; off the two medium styles the same roll ends as a run out. A bowler given
    // another style here may therefore change what the rows expect.
    Innings()
        : WicketInnings(Program::kFiftyover, takeOneDayWicket,
                        {{kSpinner, "Slow Left Arm Spin"},
                         {kFastBowler, "Right Arm Fast Medium"},
                         {kOffBreak, "Right Arm Off Break"},
                         {kMediumPacer, "Left Arm Medium"},
                         {kKeeper, "Keeper"}}) {
        // Out for a duck draws and pauses in the commentary; these openers have scored.
        match.battingCards[1].runs = 10;
        // The 30 balls must still be 30 after the wicket, and together with the 10 runs they make
        // the "10 (30)" shown beside the batsman who is out.
        match.battingCards[1].balls = 30;
        match.battingCards[2].runs = 20;
        // A value put here beforehand tells a dismissal that stores a fielder from one that does
        // not: bowled and lbw leave the 5, while a catch by fielder 4 replaces it with 4.
        match.dismissalFielder = kEarlierFielder;
        match.oversPerInnings = 50;
        // This is the target of a first innings, when there is no total to chase.
        match.target = -1000;
        // With 1 the wicket makes no pauses. The test that looks at the pauses sets -1 instead.
        match.fastMode = 1;
        match.team1Name = match.battingTeamName = "England";
        match.team2Name = match.fieldingTeamName = "Australia";
        match.battingTeamCode = "ENG";
        match.fieldingTeamCode = "AUS";
    }
};

const std::string kBlankRow(80, ' ');

// Rows are compared at their full width, so the padding is part of the check: anything left over
// from a longer text written there earlier makes the comparison fail.
std::string shownRow(const std::string& text) {
    return fixedWidth(text, 80);
}

// A how-out text gives its first 15 columns to the fielder or the manner, and the bowler follows.
// For bowled that first part is blank and the bowler is padded to 15 as well, 30 characters in
// all. The lbw text stops after the name. Whole strings are compared, so the trailing blanks
// count.
const std::string kBowledByHollis = std::string(15, ' ') + "b. Hollis      ";
const std::string kLbwHollis = "lbw" + std::string(12, ' ') + "b. Hollis";
// "c. Kemp" takes 7 characters and 8 blanks follow, so the bowler again starts after 15. "c & b."
// keeps to the same column by putting 11 blanks before its 4 extra characters.
const std::string kCaughtBehindOffHollis = "c. Kemp        b. Hollis";

// One dismissal: the bowler, the kind and the rolls go in, and the remaining fields after the name
// are what must come out. Rows are filled by position, and the four fields after the text are all
// ints, so two of them swapped would still compile and only show up as a failing or misleading
// row.
struct HowOut {
    const char* name;
    int bowler;
    int kind;
    // The rolls after the kind, each written as the top of its range and the value. For bowled,
    // {5, 1} turns it into lbw, while 0, 2 and 3 in the table leave it bowled. For kinds 21 and
    // 22, {11, n} names fielder n + 1: 4 gives fielder 5, 10 gives the keeper, and 11 gives 12,
    // which counts as fielder 1. The {1, x} after it asks for a stumping with 1 and a run out with
    // 0.
    std::vector<Roll> then;
    std::string text;
    // 0 for a run out, which is not credited to the bowler, and 1 for the other ways out.
    int bowlerWickets;
    int catcher;  // 0 when no catch is credited
    // 1 means a stumping credited to the keeper, whose card is checked along with the total.
    int stumpings;
    // The fielder number the match holds afterwards, which need not be the man credited. A catch
    // behind credits the keeper but leaves the earlier 5, and a stumping stores the fielder that
    // was rolled: {11, 2} stores 3 although the keeper made the stumping.
    int dismissalFielder;
    // What the commentary says of the dismissal, with its coin falling heads.
    std::string phrase;
};

class OneDayHowOutTest : public ::testing::TestWithParam<HowOut> {};

// Opener 1 is on strike, so his card receives the text. The bowler has to be set before wicket()
// is called, because both the credit and the test for the bowler's own kind depend on him.
TEST_P(OneDayHowOutTest, KindOfDismissalAndItsCredits) {
    const HowOut& c = GetParam();
    Innings innings;
    innings.match.bowler = c.bowler;
    innings.wicket(dismissalDraws(c.kind, c.then));
    const MatchState& m = innings.match;
    EXPECT_EQ(m.battingCards[1].howOut, c.text);
    EXPECT_EQ(m.bowlingCards[static_cast<std::size_t>(c.bowler)].wickets, c.bowlerWickets);
    // The total and the catcher's own card are both checked: a total of 1 would not say whose
    // catch it was, and the card alone would not show a second catch credited to someone else.
    EXPECT_EQ(innings.catchesTaken(), c.catcher == 0 ? 0 : 1);
    if (c.catcher != 0) {
        EXPECT_EQ(m.bowlingCards[static_cast<std::size_t>(c.catcher)].catches, 1);
    }
    EXPECT_EQ(innings.stumpingsMade(), c.stumpings);
    // Together with the total above, this shows that a stumping goes to the keeper and not to the
    // fielder who was rolled.
    EXPECT_EQ(m.bowlingCards[kKeeper].stumpings, c.stumpings);
    EXPECT_EQ(m.dismissalFielder, c.dismissalFielder);
    // A fragment is enough to tell the ways out apart, since bowled, lbw, an ordinary catch, a
    // catch behind, a stumping and a run out have different phrases. On failure the whole
    // commentary is printed.
    EXPECT_NE(innings.commentary().find(c.phrase), std::string::npos) << innings.commentary();
}

// The rows try the edges of the kinds: 1 and 11 for catches, 12 and 15 for bowled, 16 and 19 for
// lbw. Kinds 23 to 26 fold to 26 minus the kind, so 23 is a catch by 3 and 25 a catch by 1. Kind
// 26 gives 0, which is no fielder, and takes one more roll: 1 for bowled, 0 for lbw. Kinds 27 to
// 30 take their deciding roll before the one for the bowler's own kind: 1 for bowled, 0 for caught
// behind.
INSTANTIATE_TEST_SUITE_P(EveryKind, OneDayHowOutTest,
                         ::testing::Values(HowOut{"CaughtByFielderFour",
                                                  kFastBowler,
                                                  4,
                                                  {kNotLbw},
                                                  "c. Dalton      b. Hollis",
                                                  1,
                                                  4,
                                                  0,
                                                  4,
                                                  "takes an easy catch to dismiss"},
                                           HowOut{"CaughtByFielderOne",
                                                  kFastBowler,
                                                  1,
                                                  {kNotLbw},
                                                  "c. Abbott      b. Hollis",
                                                  1,
                                                  1,
                                                  0,
                                                  1,
                                                  "takes an easy catch to dismiss"},
                                           HowOut{"CaughtByTheKeeperAsFielderEleven",
                                                  kFastBowler,
                                                  11,
                                                  {kNotLbw},
                                                  kCaughtBehindOffHollis,
                                                  1,
                                                  kKeeper,
                                                  0,
                                                  kKeeper,
                                                  "takes an easy catch to dismiss"},
                                           HowOut{"CaughtAndBowled",
                                                  kFastBowler,
                                                  kFastBowler,
                                                  {kNotLbw},
                                                  std::string(11, ' ') + "c & b. Hollis",
                                                  1,
                                                  kFastBowler,
                                                  0,
                                                  kFastBowler,
                                                  "takes an easy catch to dismiss"},
                                           HowOut{"TheBowlersOwnKindTurnedLbw",
                                                  kFastBowler,
                                                  kFastBowler,
                                                  {kOwnKindLbw},
                                                  kLbwHollis,
                                                  1,
                                                  0,
                                                  0,
                                                  kEarlierFielder,
                                                  "the umpire has no doubt, out LBW"},
                                           HowOut{"OwnKindRollLeavesAnotherFieldersCatch",
                                                  kFastBowler,
                                                  4,
                                                  {kOwnKindLbw},
                                                  "c. Dalton      b. Hollis",
                                                  1,
                                                  4,
                                                  0,
                                                  4,
                                                  "takes an easy catch to dismiss"},
                                           HowOut{"Kind23FoldsToACatchByThree",
                                                  kFastBowler,
                                                  23,
                                                  {kNotLbw},
                                                  "c. Carver      b. Hollis",
                                                  1,
                                                  3,
                                                  0,
                                                  3,
                                                  "takes an easy catch to dismiss"},
                                           HowOut{"Kind24FoldsToACatchByTwo",
                                                  kFastBowler,
                                                  24,
                                                  {kNotLbw},
                                                  "c. Barker      b. Hollis",
                                                  1,
                                                  2,
                                                  0,
                                                  2,
                                                  "takes an easy catch to dismiss"},
                                           HowOut{"Kind25FoldsToACatchByOne",
                                                  kFastBowler,
                                                  25,
                                                  {kNotLbw},
                                                  "c. Abbott      b. Hollis",
                                                  1,
                                                  1,
                                                  0,
                                                  1,
                                                  "takes an easy catch to dismiss"},
                                           HowOut{"AFoldedKindOfTheBowlerIsHisOwn",
                                                  3,
                                                  23,
                                                  {kOwnKindLbw},
                                                  "lbw            b. Carver",
                                                  1,
                                                  0,
                                                  0,
                                                  kEarlierFielder,
                                                  "the umpire has no doubt, out LBW"},
                                           HowOut{"Kind26FoldsToNothingAndEndsBowled",
                                                  kFastBowler,
                                                  26,
                                                  {kNotLbw, {1, 1}, {5, 0}},
                                                  kBowledByHollis,
                                                  1,
                                                  0,
                                                  0,
                                                  kEarlierFielder,
                                                  "caught the edge and struck the stumps"},
                                           HowOut{"Kind26BowledTurnedLbw",
                                                  kFastBowler,
                                                  26,
                                                  {kNotLbw, {1, 1}, {5, 1}},
                                                  kLbwHollis,
                                                  1,
                                                  0,
                                                  0,
                                                  kEarlierFielder,
                                                  "the umpire has no doubt, out LBW"},
                                           HowOut{"Kind26FoldsToNothingAndEndsLbw",
                                                  kFastBowler,
                                                  26,
                                                  {kNotLbw, {1, 0}},
                                                  kLbwHollis,
                                                  1,
                                                  0,
                                                  0,
                                                  kEarlierFielder,
                                                  "the umpire has no doubt, out LBW"},
                                           HowOut{"Bowled",
                                                  kFastBowler,
                                                  12,
                                                  {kNotLbw, {5, 0}},
                                                  kBowledByHollis,
                                                  1,
                                                  0,
                                                  0,
                                                  kEarlierFielder,
                                                  "caught the edge and struck the stumps"},
                                           HowOut{"BowledKind15",
                                                  kFastBowler,
                                                  15,
                                                  {kNotLbw, {5, 3}},
                                                  kBowledByHollis,
                                                  1,
                                                  0,
                                                  0,
                                                  kEarlierFielder,
                                                  "caught the edge and struck the stumps"},
                                           HowOut{"BowledTurnedLbw",
                                                  kFastBowler,
                                                  13,
                                                  {kNotLbw, {5, 1}},
                                                  kLbwHollis,
                                                  1,
                                                  0,
                                                  0,
                                                  kEarlierFielder,
                                                  "the umpire has no doubt, out LBW"},
                                           HowOut{"Lbw",
                                                  kFastBowler,
                                                  16,
                                                  {kNotLbw},
                                                  kLbwHollis,
                                                  1,
                                                  0,
                                                  0,
                                                  kEarlierFielder,
                                                  "the umpire has no doubt, out LBW"},
                                           HowOut{"LbwKind19",
                                                  kFastBowler,
                                                  19,
                                                  {kNotLbw},
                                                  kLbwHollis,
                                                  1,
                                                  0,
                                                  0,
                                                  kEarlierFielder,
                                                  "the umpire has no doubt, out LBW"},
                                           HowOut{"CaughtBehind",
                                                  kFastBowler,
                                                  20,
                                                  {kNotLbw},
                                                  kCaughtBehindOffHollis,
                                                  1,
                                                  kKeeper,
                                                  0,
                                                  kEarlierFielder,
                                                  "Big appeal behind the stumps"},
                                           HowOut{"Kind27Bowled",
                                                  kFastBowler,
                                                  27,
                                                  {{1, 1}, kNotLbw, {5, 0}},
                                                  kBowledByHollis,
                                                  1,
                                                  0,
                                                  0,
                                                  kEarlierFielder,
                                                  "caught the edge and struck the stumps"},
                                           HowOut{"Kind28CaughtBehind",
                                                  kFastBowler,
                                                  28,
                                                  {{1, 0}, kNotLbw},
                                                  kCaughtBehindOffHollis,
                                                  1,
                                                  kKeeper,
                                                  0,
                                                  kEarlierFielder,
                                                  "Big appeal behind the stumps"},
                                           HowOut{"Kind29Bowled",
                                                  kFastBowler,
                                                  29,
                                                  {{1, 1}, kNotLbw, {5, 2}},
                                                  kBowledByHollis,
                                                  1,
                                                  0,
                                                  0,
                                                  kEarlierFielder,
                                                  "caught the edge and struck the stumps"},
                                           HowOut{"Kind30CaughtBehind",
                                                  kFastBowler,
                                                  30,
                                                  {{1, 0}, kNotLbw},
                                                  kCaughtBehindOffHollis,
                                                  1,
                                                  kKeeper,
                                                  0,
                                                  kEarlierFielder,
                                                  "Big appeal behind the stumps"},
                                           HowOut{"StumpedOffABreak",
                                                  kOffBreak,
                                                  21,
                                                  {kNotLbw, {11, 4}, {1, 1}},
                                                  "st Kemp        b. Irving",
                                                  1,
                                                  0,
                                                  1,
                                                  5,
                                                  "Brilliantly stumped by"},
                                           HowOut{"StumpedOffASpinner",
                                                  kSpinner,
                                                  22,
                                                  {kNotLbw, {11, 2}, {1, 1}},
                                                  "st Kemp        b. Garner",
                                                  1,
                                                  0,
                                                  1,
                                                  3,
                                                  "Brilliantly stumped by"},
                                           HowOut{"RunOutOffASpinner",
                                                  kOffBreak,
                                                  21,
                                                  {kNotLbw, {11, 4}, {1, 0}},
                                                  "run out (Ellis)",
                                                  0,
                                                  0,
                                                  0,
                                                  5,
                                                  "Lack of communicatin between"},
                                           HowOut{"NeverStumpedOffAFastBowler",
                                                  kFastBowler,
                                                  21,
                                                  {kNotLbw, {11, 4}, {1, 1}},
                                                  "run out (Ellis)",
                                                  0,
                                                  0,
                                                  0,
                                                  5,
                                                  "Lack of communicatin between"},
                                           HowOut{"NeverStumpedOffAMediumPacer",
                                                  kMediumPacer,
                                                  22,
                                                  {kNotLbw, {11, 0}, {1, 1}},
                                                  "run out (Abbott)",
                                                  0,
                                                  0,
                                                  0,
                                                  1,
                                                  "Lack of communicatin between"},
                                           HowOut{"RunOutByFielderTwelveIsFielderOne",
                                                  kFastBowler,
                                                  22,
                                                  {kNotLbw, {11, 11}, {1, 0}},
                                                  "run out (Abbott)",
                                                  0,
                                                  0,
                                                  0,
                                                  1,
                                                  "Lack of communicatin between"},
                                           HowOut{"RunOutByTheKeeper",
                                                  kFastBowler,
                                                  21,
                                                  {kNotLbw, {11, 10}, {1, 0}},
                                                  "run out (Kemp)",
                                                  0,
                                                  0,
                                                  0,
                                                  kKeeper,
                                                  "Lack of communicatin between"},
                                           HowOut{"RunOutByTheBowler",
                                                  kFastBowler,
                                                  21,
                                                  {kNotLbw, {11, 7}, {1, 0}},
                                                  "run out (Hollis)",
                                                  0,
                                                  0,
                                                  0,
                                                  kFastBowler,
                                                  "Lack of communicatin between"}),
                         [](const ::testing::TestParamInfo<HowOut>& info) {
                             // GoogleTest makes this part of the test's name, so names must be
                             // unique within the table and contain only letters, digits and
                             // underscores.
                             return info.param.name;
                         });

// By inheriting the innings, the tests below use match, t and wicket() as their own members.
// GoogleTest builds a new fixture for each test, so a wicket taken in one leaves nothing behind
// for the next.
class OneDayDismissalsTest : public ::testing::Test, protected Innings {};

TEST_F(OneDayDismissalsTest, FirstWicketRecordsTheFallAndBringsInNumberThree) {
    // The score at the fall includes extras: 30 off the bat and 4 byes make the 34 of "34/1".
    match.runsOffBat = 30;
    match.byeExtras = 4;
    match.ballsInInnings = 50;

    // False says that the innings goes on; the tenth wicket returns true.
    EXPECT_FALSE(wicket(dismissalDraws(12, {kNotLbw, {5, 0}})));

    EXPECT_EQ(match.wickets, 1);
    // The ball loop has already counted the striker's ball.
    EXPECT_EQ(match.battingCards[1].balls, 30);
    // The braces hold the broken stand: its two batsmen, its runs and its balls. For the first
    // wicket these equal the innings figures, 34 and 50, since no earlier fall has to be taken
    // off.
    expectFall(match, 1, "34/1", 50, {1, 2, 34, 50});
    // A stand is entered when it is broken, so the one just begun has no batsman yet.
    EXPECT_EQ(match.partnerships[2].batsmanA, 0);

    // Number 3 takes the place of the man who was on strike, and number 2 keeps the other end.
    EXPECT_EQ(match.striker, 3);
    EXPECT_EQ(match.nonStriker, 2);
    EXPECT_EQ(match.battingCards[3].howOut, kNotOut);
    // While the innings goes on, the wicket leaves the bowler's ball count alone. Only the closing
    // wicket counts the ball here, as the test of the tenth one shows.
    EXPECT_EQ(match.bowlingCards[kFastBowler].balls, 0);
    // The 12 columns from 61 hold the three-letter code, five blanks and the four characters of
    // the score, so this also fixes where the score ends.
    EXPECT_EQ(t.row(2).substr(61, 12), "ENG     34/1");
    EXPECT_EQ(t.row(17), shownRow("New Batsman: " + fixedWidth("Cyril Carter", 20)));
    // The rows around the message must be blank again by the time the wicket is done.
    EXPECT_EQ(t.row(16), kBlankRow);
    EXPECT_EQ(t.row(18), kBlankRow);
    EXPECT_EQ(t.row(19), kBlankRow);
}

// After the first wicket number 3 is on strike with number 2 at the other end. The stand must be
// recorded as 3 and 2 in that order whichever of them falls, so the record may not simply copy the
// striker first.
TEST_F(OneDayDismissalsTest, SecondStandIsThreeAndTwoWhicheverOfThemIsOut) {
    for (bool numberTwoOut : {false, true}) {
        SCOPED_TRACE(numberTwoOut ? "number 2 out" : "number 3 out");
        // The loop needs an untouched innings on each pass, so it builds its own and does not use
        // the fixture's.
        Innings fresh;
        MatchState& m = fresh.match;
        m.runsOffBat = 34;
        m.ballsInInnings = 50;
        ASSERT_FALSE(fresh.wicket(dismissalDraws(16, {kNotLbw})));
        // Number 3 needs runs before he can be out here, because a duck would take extra draws in
        // the commentary and upset the script. Number 2 already has his 20.
        m.battingCards[3].runs = 5;
        m.runsOffBat = 70;
        m.legByeExtras = 4;
        m.ballsInInnings = 120;
        // The batsman on strike is the one given out, so the exchange makes number 2 the man who
        // falls.
        if (numberTwoOut) std::swap(m.striker, m.nonStriker);

        ASSERT_FALSE(fresh.wicket(dismissalDraws(16, {kNotLbw})));

        // The total is 70 + 4 leg byes = 74. The stand is what was added since the first fall: 74
        // - 34 = 40 runs and 120 - 50 = 70 balls.
        expectFall(m, 2, "74/2", 120, {3, 2, 40, 70});
        EXPECT_EQ(m.wickets, 2);
        // The next man in is number 4 in both passes, since he follows from the wickets down and
        // not from who was out.
        EXPECT_EQ(m.striker, 4);
        EXPECT_EQ(fresh.t.row(17), shownRow("New Batsman: " + fixedWidth("Denis Drake", 20)));
    }
}

TEST_F(OneDayDismissalsTest, TenthWicketClosesTheInningsWithTheBallCounted) {
    nineDown(kBowledByHollis);
    // As with the openers, a few runs keep the last man from being out for a duck, which would
    // need more draws than are scripted.
    match.battingCards[11].runs = 4;

    // True tells the caller that the innings is over.
    EXPECT_TRUE(wicket(dismissalDraws(12, {kNotLbw, {5, 0}})));

    EXPECT_EQ(match.wickets, 10);
    // The last stand of 35 runs and 30 balls ending at 170 and 300 means that the ninth wicket
    // fell at 135 after 270 balls.
    expectFall(match, 10, "170/10", 300, {11, 10, 35, 30});
    // The final ball is included in these 41. With the innings closed, the wicket itself has to
    // count it.
    EXPECT_EQ(match.bowlingCards[kFastBowler].balls, 41);
    EXPECT_EQ(match.battingCards[11].howOut, kBowledByHollis);
    // There is no twelfth batsman to bring in, so the striker stays the man who was just out.
    EXPECT_EQ(match.striker, 11);
    // No batsman is left to list.
    for (int row = 16; row <= 19; ++row)
        EXPECT_EQ(t.row(row), kBlankRow) << "row " << row;
}

// In play the new batsman's twenty-character name covers the list of those still to come; a
// short one lets its end show.
TEST_F(OneDayDismissalsTest, WaitingBatsmenAreListedOnRowSeventeen) {
    // The name is printed as it stands on the card, without padding. "New Batsman: Cy" is 15
    // characters and hides the first five entries of the list, 3 to 7, so " 8  9  10  11 " is
    // still seen. A 20-character name makes 33 and covers the whole list of 29.
    match.battingCards[3].name = "Cy";
    wicket(dismissalDraws(16, {kNotLbw}));
    const std::string waiting = " 3  4  5  6  7  8  9  10  11 ";
    const std::string newBatsman = "New Batsman: Cy";
    EXPECT_EQ(t.row(17), shownRow(newBatsman + waiting.substr(newBatsman.size())));
}

TEST_F(OneDayDismissalsTest, OutBatsmanStandsThroughThePausesUnlessPlayIsFast) {
    // -1 is play at normal speed, which brings the pauses back.
    match.fastMode = -1;
    std::vector<std::pair<double, std::string>> seen;
    // The row is copied during the pause because it is overwritten later: once wicket() returns,
    // only the new batsman is left to read.
    t.clock.onPause = [&](double seconds) { seen.emplace_back(seconds, t.row(17)); };
    wicket(dismissalDraws(12, {kNotLbw, {5, 0}}));
    // This stops the test before the indexing below if a pause is missing. The count of three also
    // relies on the opener having scored, since a duck adds pauses.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, 1);
    EXPECT_EQ(seen[1].first, 2);
    // At the two-second pause the row still shows the man who is out, with the 10 runs and 30
    // balls from the set-up. The new batsman takes the row before the last pause.
    EXPECT_EQ(seen[1].second, shownRow(fixedWidth("Arthur Ames", 20) + "   10 (30)"));
    EXPECT_EQ(seen[2].first, 1);
    EXPECT_EQ(seen[2].second, shownRow("New Batsman: " + fixedWidth("Cyril Carter", 20)));
}

// The draws are the same as in the test before, so the missing pauses come from fastMode alone,
// which the set-up leaves at 1.
TEST_F(OneDayDismissalsTest, FastPlayMakesNoPauses) {
    wicket(dismissalDraws(12, {kNotLbw, {5, 0}}));
    EXPECT_TRUE(t.clock.pauses().empty());
}

}  // namespace
}  // namespace tv
