/*
 * Draws the scoreboard from a match state and compares its rows, right-hand panel, colours and
 * cursor with expected text. Drawing also writes back to the state: the running total goes into
 * the current innings' field, and the lead and overs are updated. The tests therefore check both
 * the screen and the model. Each drawing uses one random draw, so a test that draws again must
 * first supply a new script. The last part redraws the board after many kinds of change and
 * compares it with a board drawn afresh.
 */
#include "engine_test/scoreboard.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/cp437_chars.h"
#include "console/screen_routines.h"
#include "scoreboard_board.h"

namespace tv {
namespace {

using testing::pastTheTitleBox;

// Pads a score to 20 columns, the width at which the engine's padded scores are kept, to test that
// the board ignores the trailing blanks.
std::string scoreText(std::string text) {
    text.resize(20, ' ');
    return text;
}

// One draw for the clock text, which adds no minutes.
struct Board : testing::ScoreboardBoard {
    // The script holds a single draw, enough for one drawing. The venue is in lower case on
    // purpose, since the board has to capitalise it.
    Board() : ScoreboardBoard(Program::kFivedays, updateScoreboard, {0.0f}) {
        m.matchDays = 5;
        m.venue = "lord's";
    }
};

TEST(ScoreboardTest, FirstInningsShowsTheScoreAndTheTotalAsTheLead) {
    Board b;
    b.draw();
    // Each entry gives a screen column, counted from 1, and the text starting there; the rest of
    // the row past the title box must be blank. The first entry is screen row 1.
    const std::vector<std::string> rows = {
        pastTheTitleBox({{33, "Day: 1  Time: 10:00 AM"}}),
        pastTheTitleBox({{39, "ENGLAND"}, {62, "ENG    123/2"}}),
        pastTheTitleBox({{42, "VS"}, {62, "1st Innings"}}),
        pastTheTitleBox({{38, "AUSTRALIA"}, {62, "Overs   29.3"}}),
        pastTheTitleBox({{38, "at Lord's"}}),
        pastTheTitleBox({{38, "Lead: 123 "}}),
    };
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(b.rowPastTheTitleBox(row), rows[static_cast<std::size_t>(row - 1)]) << row;
    EXPECT_EQ(b.m.team1FirstInnings, 123);
    // The other side has not batted, so the whole total of 123 counts as the lead.
    EXPECT_EQ(b.m.lead, 123);
    EXPECT_EQ(b.m.oversText(), "29.3");
    EXPECT_EQ(static_cast<char>(b.t.screen.cell(1, 1).ch), kBoxTopLeft);
    // The cursor is left at the start of row 7, just below the board, where later output will
    // begin.
    EXPECT_EQ(b.t.screen.row(), 7);
    EXPECT_EQ(b.t.screen.column(), 1);
}

TEST(ScoreboardTest, NoRunsYetIsALeadOfNothing) {
    Board b;
    // Runs and byes are both cleared so that the total is really 0. A level score then reads as a
    // lead of 0, not a deficit.
    b.m.runsOffBat = 0;
    b.m.byeExtras = 0;
    b.m.wickets = 0;
    b.m.ballsInInnings = 0;
    b.draw();
    EXPECT_EQ(b.panel(2), "  ENG      0/0  ");
    EXPECT_EQ(b.panel(4), "  Overs    0.0  ");
    EXPECT_EQ(b.rowPastTheTitleBox(6), pastTheTitleBox({{38, "Lead: 0 "}}));
    EXPECT_EQ(b.m.oversText(), "0.0");
}

TEST(ScoreboardTest, SecondInningsShowsTheFirstAndTheDeficit) {
    Board b;
    b.battingTeam(2);
    b.m.innings = 2;
    // The clock runs at 1.5 units a minute from 10:00, with 540 units to a day. 1085 is two full
    // days and 5 units, which is 3 whole minutes into day 3.
    b.m.matchClock = 1085;
    b.m.runsOffBat = 100;
    b.m.byeExtras = 0;
    b.m.wickets = 3;
    b.m.ballsInInnings = 60;
    b.m.team1FirstInnings = 245;
    // Stored with padding, yet the panel shows " 245/7" aligned to the right with the score above
    // it.
    b.m.team1Score1 = scoreText(" 245/7");
    // Without a venue, row 5 is free for the batting side's name and innings.
    b.m.venue.clear();
    b.draw();
    const std::vector<std::string> rows = {
        pastTheTitleBox({{33, "Day: 3  Time: 10:03 AM"}}),
        pastTheTitleBox({{39, "ENGLAND"}, {62, "AUS    100/3"}}),
        pastTheTitleBox({{42, "VS"}, {62, "1st Innings"}}),
        pastTheTitleBox({{38, "AUSTRALIA"}, {62, "Overs   10.0"}}),
        pastTheTitleBox({{34, "AUSTRALIA 1st INN"}, {62, "ENG    245/7"}}),
        pastTheTitleBox({{37, "Deficit: 145 "}}),
    };
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(b.rowPastTheTitleBox(row), rows[static_cast<std::size_t>(row - 1)]) << row;
    EXPECT_EQ(b.m.team2FirstInnings, 100);
    // 100 - 245 = -145: the model keeps the sign, while the screen shows it as a deficit of 145.
    EXPECT_EQ(b.m.lead, -145);
}

TEST(ScoreboardTest, ThirdInningsShowsTheBattingSidesFirstInningsBesideAnAmpersand) {
    Board b;
    b.m.innings = 3;
    b.m.runsOffBat = 50;
    b.m.byeExtras = 0;
    b.m.wickets = 1;
    // 20 balls are three overs of six and 2 more, shown as 3.2.
    b.m.ballsInInnings = 20;
    b.m.team1FirstInnings = 245;
    b.m.team2FirstInnings = 300;
    b.m.team1Score1 = " 245";
    b.m.team2Score1 = " 300/8d";
    b.m.venue.clear();
    b.draw();
    EXPECT_EQ(b.panel(2), "  ENG     50/1  ");
    EXPECT_EQ(b.panel(3), "         & 245  ");
    EXPECT_EQ(b.panel(4), "  Overs    3.2  ");
    EXPECT_EQ(b.panel(5), "  AUS   300/8d  ");
    EXPECT_EQ(b.rowPastTheTitleBox(5),
              pastTheTitleBox({{36, "ENGLAND 2nd INN"}, {62, "AUS   300/8d"}}));
    // 245 + 50 - 300 = -5. The first innings total still counts, and the new runs go into the
    // second innings field without changing the 245.
    EXPECT_EQ(b.rowPastTheTitleBox(6), pastTheTitleBox({{37, "Deficit: 5 "}}));
    EXPECT_EQ(b.m.team1SecondInnings, 50);
    EXPECT_EQ(b.m.team1FirstInnings, 245);
}

// The earlier score is measured without the padding it is stored with.
TEST(ScoreboardTest, ThirdInningsAmpersandStandsByTheScoreNotItsPadding) {
    Board b;
    b.m.innings = 3;
    b.m.team1Score1 = scoreText(" 245/7");
    b.draw();
    // Columns 62 to 73 of the screen. If the padding were measured too, the ampersand would stand
    // further to the left.
    EXPECT_EQ(b.t.row(3).substr(61, 12), "     & 245/7");
}

TEST(ScoreboardTest, FourthInningsShowsOversOnRowThreeAndTheTargetBelow) {
    Board b;
    b.battingTeam(2);
    b.m.innings = 4;
    b.m.runsOffBat = 150;
    b.m.byeExtras = 0;
    b.m.wickets = 4;
    b.m.ballsInInnings = 200;
    // The target is the score that ties, so the panel shows one more, 301.
    b.m.target = 300;
    b.m.team1FirstInnings = 245;
    b.m.team1SecondInnings = 254;
    b.m.team2FirstInnings = 200;
    b.m.team2Score1 = " 200";
    // Text in other colours is put where panel row 6 will be. The last innings needs fewer rows,
    // and the drawing has to blank the unused ones and restore grey on black, as the cell checks
    // at both ends of the text show.
    b.t.screen.setColours(14, 9);
    b.t.screen.locate(6, 60);
    b.t.screen.write("left from before");
    b.draw();
    EXPECT_EQ(b.panel(1), std::string(16, ' '));
    EXPECT_EQ(b.panel(2), "  AUS    150/4  ");
    EXPECT_EQ(b.panel(3), "  Overs   33.2  ");
    EXPECT_EQ(b.panel(4), "  Target:  301  ");
    EXPECT_EQ(b.panel(5), std::string(16, ' '));
    EXPECT_EQ(b.panel(6), std::string(16, ' '));
    EXPECT_EQ(b.t.screen.cell(6, 60).bg, 0);
    EXPECT_EQ(b.t.screen.cell(6, 75).fg, 7);
    EXPECT_EQ(b.m.team2SecondInnings, 150);
    // 200 + 150 - (245 + 254) = -149. The lead comes from the innings totals, not from the target
    // field.
    EXPECT_EQ(b.m.lead, -149);
}

TEST(ScoreboardTest, ShortCodesArePaddedToThreeInTheModel) {
    Board b;
    b.m.team1Code = "EN";
    b.m.team2Code = "A";
    // Chosen after the codes are shortened, so that the batting side is set up with the short
    // code.
    b.battingTeam(1);
    b.draw();
    EXPECT_EQ(b.m.battingTeamCode, "EN ");
    EXPECT_EQ(b.m.fieldingTeamCode, "A  ");
    EXPECT_EQ(b.panel(2), "  EN     123/2  ");
    // Padding the codes must not upset the test for which team is batting; otherwise the 123 runs
    // would be credited to the wrong side.
    EXPECT_TRUE(b.m.teamOneBatting());
    EXPECT_EQ(b.m.team1FirstInnings, 123);
}

TEST(ScoreboardTest, NamesAndVenueAreCentredWithHalvesToTheEvenColumn) {
    struct Case {
        const char* name;
        int column;
    };
    // The starting column is 42.5 less half the length, with halves going to the even number.
    // England, 7 letters, gives 39 exactly; Pakistan, 8, gives 38.5 and goes to 38; Canada, 6,
    // gives 39.5 and goes to 40.
    for (const Case& c :
         {Case{"England", 39}, Case{"Pakistan", 38}, Case{"Canada", 40}, Case{"New Zealand", 37}}) {
        SCOPED_TRACE(c.name);
        Board b;
        b.m.team1Name = c.name;
        b.draw();
        std::string row = b.t.row(2);
        // The search starts at index 25 to skip the title box, and an index is one less than its
        // column.
        EXPECT_EQ(row.find_first_not_of(' ', 25), static_cast<std::size_t>(c.column - 1));
    }
    struct VenueCase {
        const char* venue;
        const char* shown;
        int column;
    };
    // The length includes "at ", and only the first letter is capitalised. The two long venues
    // would centre at columns 31 and 29 but start at 34.
    for (const VenueCase& c :
         {VenueCase{"lords", "at Lords", 38}, VenueCase{"the oval", "at The oval", 37},
          VenueCase{"abcdefghijklmnopqrst", "at Abcdefghijklmnopqrst", 34},
          VenueCase{"melbourne cricket ground", "at Melbourne cricket ground", 34}}) {
        SCOPED_TRACE(c.venue);
        Board b;
        b.m.venue = c.venue;
        b.draw();
        std::string shown = c.shown;
        std::string expected(static_cast<std::size_t>(c.column - 1), ' ');
        // Compares from column 26 up to the end of the venue, so the blanks before it are checked
        // as well. What follows is left out because a long venue can reach the panel.
        EXPECT_EQ(b.t.row(5).substr(25, static_cast<std::size_t>(c.column - 26) + shown.size()),
                  expected.substr(25) + shown);
    }
}

TEST(ScoreboardTest, LeadReplacesADeficitCleanly) {
    Board b;
    b.battingTeam(2);
    b.m.innings = 2;
    // 123 against 124 is a deficit of 1, and one more run makes it level. The new text starts one
    // column further right and is shorter, so the old letters on both sides must be cleared.
    b.m.team1FirstInnings = 124;
    b.draw();
    EXPECT_EQ(b.rowPastTheTitleBox(6), pastTheTitleBox({{37, "Deficit: 1 "}}));
    b.t.random = Random::scripted({0.0f});
    b.m.runsOffBat += 1;
    b.draw();
    EXPECT_EQ(b.rowPastTheTitleBox(6), pastTheTitleBox({{38, "Lead: 0 "}}));
}

// A shorter clock text, and a break screen that play has just left, leave nothing behind
// between the title box and the right panel.
TEST(ScoreboardTest, EarlierTextsDoNotShowThroughTheCentre) {
    Board b;
    // 225 units at 1.5 a minute are 150 minutes after 10:00.
    b.m.matchClock = 225;  // 12:30 PM
    b.draw();
    EXPECT_EQ(b.rowPastTheTitleBox(1).substr(32 - 25, 22), "Day: 1  Time: 12:30 PM");
    // This line runs from column 1 past the title box into the centre of row 6, where the lead is
    // drawn.
    writeAt(b.t.app, 6, 1, "AUSTRALIA              471/4 (120 overs)");
    b.t.random = Random::scripted({0.0f});
    // 270 units are 180 minutes. The text is one character shorter than before, so an uncleared
    // row would keep the old final M.
    b.m.matchClock = 270;  // 1:00 PM
    b.draw();
    EXPECT_EQ(b.rowPastTheTitleBox(1), pastTheTitleBox({{33, "Day: 1  Time: 1:00 PM"}}));
    EXPECT_EQ(b.rowPastTheTitleBox(6), pastTheTitleBox({{38, "Lead: 123 "}}));
}

TEST(ScoreboardTest, RightPanelIsYellowOnLightBlueAndTheRestNormal) {
    for (int innings : {1, 2, 4}) {
        SCOPED_TRACE(innings);
        Board b;
        b.m.innings = innings;
        b.draw();
        // In the second innings the panel has one more row, for the other side's score, hence the
        // larger figure.
        b.expectPanelColours(innings == 2 ? 6 : 5);
    }
}

// Two draws instead of one, because this board is drawn both before and after the change.
struct RedrawnBoard : Board {
    RedrawnBoard() { t.random = Random::scripted({0.0f, 0.0f}); }
};

class ScoreboardRedrawTest : public ::testing::TestWithParam<testing::BoardChange> {};

TEST_P(ScoreboardRedrawTest, LeavesTheScreenAsAFreshDrawingWould) {
    testing::expectRedrawLikeAFreshDrawing<RedrawnBoard>(GetParam());
}

std::vector<testing::BoardChange> changesToThisBoard() {
    // The changes shared with other boards come first, followed by those that matter only here.
    // The order counts for the test that applies them one after another, as each change then
    // builds on the state left by those before it.
    std::vector<testing::BoardChange> changes = testing::boardChanges();
    changes.insert(
        changes.end(),
        {
            {"TheTime", [](App&, MatchState& m) { m.matchClock += 30; }},
            {"TheDay", [](App&, MatchState& m) { m.matchClock += 540; }},
            {"TheVenue", [](App&, MatchState& m) { m.venue = "the oval"; }},
            {"AVenueRunningIntoThePanel",
             [](App&, MatchState& m) { m.venue = "the county ground at taunton"; }},
            {"AVenueRunningOnOverTheRowBelow",
             [](App&, MatchState& m) { m.venue = std::string(50, 'v'); }},
            {"NoVenue", [](App&, MatchState& m) { m.venue.clear(); }},
            {"ALeadTurnedToADeficit", [](App&, MatchState& m) { m.team2FirstInnings = 400; }},
            {"TheNextInnings",
             [](App&, MatchState& m) {
                 // The batting name and the two codes have to change along with the innings
                 // number, or the board would credit the new innings to the old batting side.
                 m.innings = 2;
                 m.team1Score1 = " 123/2d";
                 m.battingTeamName = m.team2Name;
                 std::swap(m.battingTeamCode, m.fieldingTeamCode);
             }},
            {"TheThirdInningsWithoutAVenue",
             [](App&, MatchState& m) {
                 // Clearing the venue brings the innings text back to row 5, which the venue
                 // occupied until now.
                 m.innings = 3;
                 m.team1Score1 = " 123/2d";
                 m.team2Score1 = " 99";
                 m.venue.clear();
             }},
            {"TheLastInnings",
             [](App&, MatchState& m) {
                 // Moves overs and target to different panel rows, so rows used by the earlier
                 // innings have to be cleared.
                 m.innings = 4;
                 m.target = 250;
             }},
        });
    return changes;
}

// Drawn again after each change in turn, through the four innings of a match and its ways of
// reaching the board's rows, the board leaves what a board drawn afresh over the same screen
// does.
TEST(ScoreboardRedrawTest, ChangesInTurnLeaveWhatFreshDrawingsLeave) {
    // Covers what the single-change tests cannot: traces that appear only after a series of
    // different layouts on the same screen.
    testing::expectChangesInTurnLikeFreshDrawings<Board>(changesToThisBoard());
}

INSTANTIATE_TEST_SUITE_P(Changes, ScoreboardRedrawTest, ::testing::ValuesIn(changesToThisBoard()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
