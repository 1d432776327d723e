/*
 * Checks what happens to the match and the screen when a wicket falls. The bookkeeping tests fill
 * a bare MatchState by hand, let recordFallOfWicket add the wicket, and read back the score text,
 * the ball and the stand. The screen tests run showOutBatsman and showNewBatsman on the scripted
 * platform and compare whole rows, so text left over from before counts as a failure. The search
 * for the next man in depends on the howOut text of the batting cards and on the striker's number.
 */
#include "match/fall_of_wicket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "scripted_app.h"

namespace tv {
namespace {

using testing::ScriptedApp;

const std::string kBlankRow(80, ' ');

// Pads the expected text to the full 80 columns, so a comparison also proves that the rest of the
// row is blank.
std::string shownRow(const std::string& text) {
    return fixedWidth(text, 80);
}

TEST(FallOfWicketTest, FirstWicketRecordsTheScoreTheBallAndTheWholeStand) {
    // The score is made of bat runs and extras, 30 + 4 = 34. With no earlier wicket the stand
    // takes all of it, and all 50 balls.
    MatchState match;
    match.runsOffBat = 30;
    match.byeExtras = 4;
    match.ballsInInnings = 50;
    match.battingCards[1].balls = 40;

    EXPECT_EQ(recordFallOfWicket(match), 1);

    EXPECT_EQ(match.wickets, 1);
    EXPECT_EQ(match.fallOfWicket[1], "34/1");
    EXPECT_EQ(match.fallOfWicketBall[1], 50);
    EXPECT_EQ(match.partnerships[1].runs, 34);
    EXPECT_EQ(match.partnerships[1].balls, 50);
    // The batsmen of the stand and the striker's balls are each engine's own business.
    EXPECT_EQ(match.partnerships[1].batsmanA, 0);
    EXPECT_EQ(match.battingCards[1].balls, 40);
}

// The score of the previous fall is given here as the text "98/3" alone, so the stand's runs have
// to come out of that text: 120 + 5 = 125, less 98 leaves 27. The balls are 181 - 140 = 41.
TEST(FallOfWicketTest, LaterStandCountsFromThePreviousFall) {
    MatchState match;
    match.wickets = 3;
    match.fallOfWicket[3] = "98/3";
    match.fallOfWicketBall[3] = 140;
    match.runsOffBat = 120;
    match.wideExtras = 5;
    match.ballsInInnings = 181;

    EXPECT_EQ(recordFallOfWicket(match), 4);

    EXPECT_EQ(match.fallOfWicket[4], "125/4");
    EXPECT_EQ(match.partnerships[4].runs, 27);
    EXPECT_EQ(match.partnerships[4].balls, 41);
}

// One screen case; row17 is what must follow the 20-character name on row 17.
struct OutBatsmanCase {
    const char* name;
    Program program;
    int runs;
    std::string row17;
};

class OutBatsmanTest : public ::testing::TestWithParam<OutBatsmanCase> {};

TEST_P(OutBatsmanTest, ShowsHisScoreAndUnderItHowHeWasOut) {
    const OutBatsmanCase& c = GetParam();
    ScriptedApp t(c.program);
    // The old text is longer than the how-out text, so the check of row 18 fails if the tail of
    // the row is not cleared.
    writeAt(t.app, 18, 1, "an older line that is longer than the how-out text");
    BattingCard out;
    out.name = fixedWidth("Arthur Ames", 20);
    out.runs = c.runs;
    out.balls = 12;
    out.howOut = "c. Dalton      b. Hollis";

    showOutBatsman(t.app, out);

    EXPECT_EQ(t.row(17), shownRow(fixedWidth("Arthur Ames", 20) + c.row17));
    EXPECT_EQ(t.row(18), shownRow("c. Dalton      b. Hollis"));
}

// The two programs lay out the score differently. Fivedays right-aligns the runs in five columns
// with the balls straight after, so 5 and 123 end in the same column. Fiftyover puts three blanks
// before the runs and one after, so a longer score pushes the balls to the right.
INSTANTIATE_TEST_SUITE_P(
    BothPrograms, OutBatsmanTest,
    ::testing::Values(OutBatsmanCase{"FivedaysRunsThreeWide", Program::kFivedays, 5, "    5(12)"},
                      OutBatsmanCase{"FivedaysHundred", Program::kFivedays, 123, "  123(12)"},
                      OutBatsmanCase{"FiftyoverRunsListed", Program::kFiftyover, 5, "   5 (12)"},
                      OutBatsmanCase{"FiftyoverHundred", Program::kFiftyover, 123, "   123 (12)"},
                      OutBatsmanCase{"FiftyoverDuck", Program::kFiftyover, 0, "   0 (12)"}),
    [](const ::testing::TestParamInfo<OutBatsmanCase>& info) { return info.param.name; });

// Cards are numbered from 1. Those not listed keep the howOut of a new card, which the search must
// take as not having batted.
MatchState inningsWithBatsmenIn(std::vector<int> batted) {
    MatchState match;
    for (int i : batted)
        match.battingCards[static_cast<std::size_t>(i)].howOut = kNotOut;
    return match;
}

TEST(FallOfWicketTest, NextBatsmanIsTheFirstCardThatHasNotBatted) {
    MatchState match = inningsWithBatsmenIn({1, 2, 3});
    match.striker = 1;
    EXPECT_TRUE(batsmanWaiting(match));
    EXPECT_EQ(nextBatsman(match), 4);
    // From a striker low in the order the search goes round to the lowest card left.
    match.battingCards[4].howOut = kNotOut;
    match.battingCards[5].howOut = kNotOut;
    match.battingCards[11].howOut = kNotOut;
    // Cards 1 to 5 and 11 have now batted, so the answer is 6.
    match.striker = 11;
    EXPECT_EQ(nextBatsman(match), 6);
}

TEST(FallOfWicketTest, NobodyWaitsOnceAllElevenHaveBatted) {
    MatchState match = inningsWithBatsmenIn({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    match.striker = 10;
    EXPECT_FALSE(batsmanWaiting(match));
    // With nobody left the answer is the striker's own number, which looks like a valid card;
    // batsmanWaiting is what tells the two cases apart.
    EXPECT_EQ(nextBatsman(match), 10);
}

BattingCard newBatsman() {
    BattingCard card;
    card.name = fixedWidth("Cyril Carter", 20);
    card.batType = fixedWidth("Left Hand Bat", 20);
    card.average = 42;
    return card;
}

TEST(FallOfWicketTest, NewBatsmanLeavesOnlyHisNameWhenThereIsNoPause) {
    ScriptedApp t;
    writeAt(t.app, 19, 1, "left from before");
    // A pause of 0 must not reach the clock at all, and the rows under the name must still end up
    // blank.
    showNewBatsman(t.app, newBatsman(), 0);
    EXPECT_EQ(t.row(17), shownRow("New Batsman: " + fixedWidth("Cyril Carter", 20)));
    EXPECT_EQ(t.row(18), kBlankRow);
    EXPECT_EQ(t.row(19), kBlankRow);
    EXPECT_TRUE(t.clock.pauses().empty());
}

TEST(FallOfWicketTest, NewBatsmansStyleAndAverageStandThroughThePause) {
    ScriptedApp t(Program::kFiftyover);
    std::string duringPause;
    // Row 18 is blank again once the call returns, so its text has to be caught while the pause is
    // running.
    t.clock.onPause = [&](double) { duringPause = t.row(18); };
    showNewBatsman(t.app, newBatsman(), 1);
    // The label and the 20-character style take 30 columns and are padded to 39, which starts
    // "Average" in column 40.
    EXPECT_EQ(duringPause, shownRow(fixedWidth("Bat Type: " + fixedWidth("Left Hand Bat", 20), 39) +
                                    "Average 42 "));
    EXPECT_EQ(t.clock.pauses(), std::vector<double>{1});
    EXPECT_EQ(t.row(18), kBlankRow);
}

}  // namespace
}  // namespace tv
