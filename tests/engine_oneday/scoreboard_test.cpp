/*
 * Pins down, cell by cell, what the one-day scoreboard and the over graph put on an 80-column text
 * screen. Board holds an innings in a match model; a test changes that model, calls draw and then
 * reads rows or the panel back, so changes must come before the draw. Graph builds on Board: its
 * clock hook copies the screen at each pause, because the screen is clear again once showOverGraph
 * returns. The expected bars are put together from small string helpers. The closing tests compare
 * a redraw over an old board with a fresh drawing.
 */
#include "engine_oneday/scoreboard.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437_chars.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "scoreboard_board.h"

namespace tv {
namespace {

using testing::pastTheTitleBox;

// The scoreboard draws nothing at random.
struct Board : testing::ScoreboardBoard {
    Board() : ScoreboardBoard(Program::kFiftyover, updateOneDayScoreboard, {}) {
        // The two lengths agree, 50 overs of six balls being 300. TheMatchLineNamesTheOvers
        // changes the first alone, which is enough for the line it reads.
        m.oversPerInnings = 50;
        m.inningsBalls = 300;
        m.target = -1000;
    }

    // The chase: England made 245 for 7 first.
    void secondInnings() {
        battingTeam(2);
        m.innings = 2;
        m.target = 245;
        m.lastInningsScore = " 245/7";
        // 100 runs off 120 balls, which is 20 overs, give the 5.00 that the panel shows. The byes
        // are zeroed so that the runs off the bat are the whole total.
        m.runsOffBat = 100;
        m.byeExtras = 0;
        m.wickets = 3;
        m.ballsInInnings = 120;
    }
};

const std::string kBlankPanel(16, ' ');

TEST(OneDayScoreboardTest, FirstInningsShowsTheRunRateUnderTheOvers) {
    Board b;
    b.draw();
    // Each pair is a column, counted from 1, and the text that starts there. The rate comes from
    // 29.3 overs, or 177 balls: 123 x 6 / 177 is 4.169, shown as 4.17.
    const std::vector<std::string> rows = {
        pastTheTitleBox({{36, " 50 over match"}}),
        pastTheTitleBox({{39, "ENGLAND"}, {62, "ENG    123/2"}}),
        pastTheTitleBox({{42, "VS"}, {62, "Overs   29.3"}}),
        pastTheTitleBox({{38, "AUSTRALIA"}, {62, "R/R:    4.17"}}),
        pastTheTitleBox({{37, "ENGLAND INN"}}),
        pastTheTitleBox({}),
    };
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(b.rowPastTheTitleBox(row), rows[static_cast<std::size_t>(row - 1)]) << row;
    EXPECT_EQ(b.m.oversText(), "29.3");
    EXPECT_EQ(static_cast<char>(b.t.screen.cell(1, 1).ch), kBoxTopLeft);
    // Drawing leaves the cursor at the start of row 7, just under the six rows of the board.
    EXPECT_EQ(b.t.screen.row(), 7);
    EXPECT_EQ(b.t.screen.column(), 1);
}

TEST(OneDayScoreboardTest, SecondInningsShowsTheScoreToChaseAndMovesTheRateDown) {
    Board b;
    b.secondInnings();
    b.draw();
    EXPECT_EQ(b.panel(1), kBlankPanel);
    EXPECT_EQ(b.panel(2), "  AUS    100/3  ");
    EXPECT_EQ(b.panel(3), "  Overs   20.0  ");
    // The first side's score takes row 4, where the rate stands in the first innings, so the rate
    // goes to row 5.
    EXPECT_EQ(b.panel(4), "  ENG    245/7  ");
    EXPECT_EQ(b.panel(5), "  R/R:    5.00  ");
    EXPECT_EQ(b.panel(6), kBlankPanel);
    EXPECT_EQ(b.rowPastTheTitleBox(5),
              pastTheTitleBox({{36, "AUSTRALIA INN"}, {62, "R/R:    5.00"}}));
}

TEST(OneDayScoreboardTest, FirstInningsScoreStandsRightAlignedInNineColumns) {
    struct Case {
        const char* score;
        const char* shown;
    };
    // The score is kept as text with varying leading spaces. The code's three letters and nine
    // columns make the 12 characters read back: "95" ends up with seven spaces before it, while "
    // 12345/9" is nine long already and fits as it is.
    for (const Case& c : {Case{"    95", "ENG       95"}, Case{"   245", "ENG      245"},
                          Case{"  95/9", "ENG     95/9"}, Case{" 1000/9", "ENG   1000/9"},
                          Case{" 12345/9", "ENG  12345/9"}, Case{"  12345/9", "ENG  12345/9"}}) {
        SCOPED_TRACE(c.score);
        Board b;
        b.secondInnings();
        b.m.lastInningsScore = c.score;
        b.draw();
        EXPECT_EQ(b.t.row(4).substr(61, 12), c.shown);
    }
}

TEST(OneDayScoreboardTest, AllOutSideIsRatedOverItsFullOvers) {
    Board b;
    b.m.runsOffBat = 150;
    b.m.byeExtras = 0;
    b.m.wickets = 10;
    b.m.ballsInInnings = 180;
    b.draw();
    EXPECT_EQ(b.panel(2), "  ENG    150/10 ");
    EXPECT_EQ(b.panel(4), "  R/R:    3.00  ");
}

TEST(OneDayScoreboardTest, NoRateBeforeTheFirstBall) {
    Board b;
    b.m.runsOffBat = 0;
    b.m.byeExtras = 0;
    b.m.wickets = 0;
    // With no balls bowled there is nothing to divide by, and the rate must still come out as
    // 0.00.
    b.m.ballsInInnings = 0;
    b.draw();
    EXPECT_EQ(b.panel(2), "  ENG      0/0  ");
    EXPECT_EQ(b.panel(3), "  Overs    0.0  ");
    EXPECT_EQ(b.panel(4), "  R/R:    0.00  ");
}

TEST(OneDayScoreboardTest, TheMatchLineNamesTheOvers) {
    for (int overs : {25, 50}) {
        SCOPED_TRACE(overs);
        Board b;
        b.m.oversPerInnings = overs;
        b.draw();
        EXPECT_EQ(b.t.row(1).substr(35, 14), " " + std::to_string(overs) + " over match");
        EXPECT_EQ(b.t.row(1).substr(34, 1), " ");
    }
}

// The padding changes the codes in the model itself, and it keeps the score in place: 123/2 stands
// in the same panel columns after "EN" as after "ENG".
TEST(OneDayScoreboardTest, ShortCodesArePaddedToThreeInTheModel) {
    Board b;
    b.m.team1Code = "EN";
    b.m.team2Code = "A";
    b.battingTeam(1);
    b.draw();
    EXPECT_EQ(b.m.battingTeamCode, "EN ");
    EXPECT_EQ(b.m.fieldingTeamCode, "A  ");
    EXPECT_EQ(b.panel(2), "  EN     123/2  ");
}

// The columns follow 42 less half the length, rounded down. "INDIA INN" has 9 characters, so 42 -
// 4 = 38; "NEW ZEALAND INN" has 15, so 42 - 7 = 35.
TEST(OneDayScoreboardTest, BattingSideLineIsCentredOnItsOwnLength) {
    struct Case {
        const char* name;
        int column;
    };
    for (const Case& c : {Case{"India", 38}, Case{"Pakistan", 36}, Case{"New Zealand", 35},
                          Case{"Sri Lanka", 36}}) {
        SCOPED_TRACE(c.name);
        Board b;
        b.m.battingTeamName = c.name;
        b.draw();
        const std::string text = upperCase(std::string(c.name) + " INN");
        EXPECT_EQ(b.t.row(5).substr(static_cast<std::size_t>(c.column - 1), text.size()), text);
        // The search starts at index 25 to pass over the title box on the left.
        EXPECT_EQ(b.t.row(5).find_first_not_of(' ', 25), static_cast<std::size_t>(c.column - 1));
    }
}

TEST(OneDayScoreboardTest, TheCentreIsBlankedBeforeItIsWritten) {
    Board b;
    // This first drawing leaves ENGLAND INN in columns 37 to 47. INDIA INN covers only 38 to 46,
    // so without blanking an E and an N would be left on either side of it.
    b.draw();
    b.battingTeam(2);
    b.m.battingTeamName = "India";
    b.draw();
    EXPECT_EQ(b.rowPastTheTitleBox(5), pastTheTitleBox({{38, "INDIA INN"}}));
}

TEST(OneDayScoreboardTest, PanelIsYellowOnLightBlueAndTheRestNormal) {
    for (int innings : {1, 2}) {
        SCOPED_TRACE(innings);
        Board b;
        if (innings == 2) b.secondInnings();
        b.draw();
        // The number passed is one more than the row of the run rate, which is row 4 in the first
        // innings and row 5 in the second.
        b.expectPanelColours(innings == 2 ? 6 : 5);
    }
}

// Adding two char constants with + would sum their codes, so strings of several box characters are
// built from a list.
std::string glyphs(std::initializer_list<char> chars) {
    return std::string(chars);
}

const std::string kBarSides = glyphs({kBoxVertical, ' ', ' ', kBoxVertical});
const std::string kBarTop = glyphs({kBoxTopLeft, kBoxHorizontal, kBoxHorizontal, kBoxTopRight});
const std::string kFlat(4, kBoxHorizontal);

// The figure has to be two characters wide, padded as in " 5", for the result to fill a bar's four
// columns.
std::string barFigure(const std::string& figure) {
    return kBoxVertical + figure + kBoxVertical;
}

// The screen as it stood at one pause of the graph.
struct GraphScreen {
    double seconds;
    std::vector<std::string> rows;  // rows 1-25

    // Rows are numbered from 1 as on the screen; at throws for a row outside 1 to 25.
    const std::string& row(int r) const { return rows.at(static_cast<std::size_t>(r - 1)); }
    // Four columns of row r from column x: one over's bar.
    std::string bar(int r, int x) const {
        return row(r).substr(static_cast<std::size_t>(x - 1), 4);
    }
};

struct Graph {
    Graph() {
        // The hook captures this, so a Graph must stay where it was built: a copy would carry a
        // hook that still records into the first object.
        b.t.clock.onPause = [this](double seconds) {
            GraphScreen shot{seconds, {}};
            for (int r = 1; r <= 25; ++r)
                shot.rows.push_back(b.t.row(r));
            screens.push_back(std::move(shot));
        };
    }

    // Sets the totals only. The runs of single overs are set through over and need not add up to
    // the total for the footer to be right.
    void innings(int balls, int total, int wickets) {
        b.m.ballsInInnings = balls;
        b.m.runsOffBat = total;
        b.m.byeExtras = 0;
        b.m.wickets = wickets;
    }
    void over(int k, int runs) { b.m.runsInOver[static_cast<std::size_t>(k)] = runs; }
    void show() { showOverGraph(b.t.app, b.m); }

    Board b;
    std::vector<GraphScreen> screens;
};

// The over numbers along the bottom of a screen, as row 22 shows them.
std::string overNumbers(int first, int last) {
    std::string row(80, ' ');
    for (int k = first; k <= last; ++k) {
        // Overs fill 15 slots and then start again: 16 goes to slot 1, while 30 leaves remainder 0
        // and belongs in slot 15. Slot s starts at index 5s, which is column 5s + 1, so the figure
        // sits under the two inner columns of a bar that starts at column 5s.
        const int slot = k % 15 == 0 ? 15 : k % 15;
        const std::string figure = (k < 10 ? " " : "") + std::to_string(k);
        row.replace(static_cast<std::size_t>(5 * slot), 2, figure);
    }
    return row;
}

TEST(OverGraphTest, FiftyOversAreShownFifteenToAScreen) {
    Graph g;
    g.innings(300, 245, 7);
    for (int k = 1; k <= 50; ++k)
        g.over(k, 5);
    g.show();

    ASSERT_EQ(g.screens.size(), 4u);
    const std::vector<std::pair<int, int>> overs = {{1, 15}, {16, 30}, {31, 45}, {46, 50}};
    for (std::size_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const GraphScreen& screen = g.screens[s];
        EXPECT_EQ(screen.seconds, s < 3 ? 1 : 3);
        EXPECT_EQ(screen.row(22), overNumbers(overs[s].first, overs[s].second));
        EXPECT_EQ(screen.row(23), fixedWidth(fixedWidth("England 245/7", 32) +
                                                 fixedWidth("Overs: 50 ", 30) + "Run Rate: 4.90",
                                             80));
    }
    // The last screen starts afresh: nothing of the fifteen overs before it is left.
    EXPECT_EQ(g.screens[3].bar(20, 35), std::string(4, ' '));
    // Column 35 is slot 7, where over 37 stood on the screen before; overs 46 to 50 fill only
    // slots 1 to 5.
    EXPECT_EQ(g.screens[3].bar(21, 35), std::string(4, ' '));
    // Over 50 is in slot 5, at column 25. Five runs put the top on row 21 - 5 = 16 and the figure
    // on the row below.
    EXPECT_EQ(g.screens[3].bar(16, 25), kBarTop);
    EXPECT_EQ(g.screens[3].bar(17, 25), barFigure(" 5"));
    // The screen is left clear.
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(g.b.t.row(r), std::string(80, ' ')) << r;
}

TEST(OverGraphTest, TheRunsAxisRunsFromTwentyDownToNothing) {
    Graph g;
    g.innings(6, 4, 0);
    g.over(1, 4);
    g.show();
    const GraphScreen& screen = g.screens.at(0);
    for (int r = 1; r <= 21; ++r) {
        const int runs = 21 - r;
        const std::string figure = (runs < 10 ? " " : "") + std::to_string(runs);
        EXPECT_EQ(screen.row(r).substr(0, 4), " " + figure + kBoxCross) << r;
    }
    const std::string rule(2, kBoxHorizontal);
    // The crosses at columns 5 and 8 are where the sides of the first over's bar meet the axis.
    EXPECT_EQ(screen.row(21).substr(4, 6), kBoxCross + rule + kBoxCross + rule);
}

struct BarCase {
    const char* name;
    int runs;
    // Rows 1-21 of the bar's four columns, top first.
    std::vector<std::string> rows;
};

// Adds blanks above only, so the caller's bar must bring the rows to 21, which the test asserts
// before comparing. For seven runs, 13 blanks, the top, the figure, 5 sides and the axis make 21.
std::vector<std::string> barRows(int blankAbove, std::vector<std::string> bar) {
    std::vector<std::string> rows(static_cast<std::size_t>(blankAbove), std::string(4, ' '));
    rows.insert(rows.end(), bar.begin(), bar.end());
    return rows;
}

std::vector<std::string> sides(int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), kBarSides);
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string kAxisUnderBar = glyphs({kBoxCross, kBoxHorizontal, kBoxHorizontal, kBoxCross});

class OverBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(OverBarTest, IsAsHighAsTheOverMadeRuns) {
    const BarCase& c = GetParam();
    Graph g;
    // Two full overs, with the one under test second, so its bar starts at column 10.
    g.innings(12, c.runs + 3, 0);
    g.over(1, 3);
    g.over(2, c.runs);
    g.show();
    const GraphScreen& screen = g.screens.at(0);
    ASSERT_EQ(c.rows.size(), 21u);
    for (int r = 1; r <= 21; ++r)
        EXPECT_EQ(screen.bar(r, 10), c.rows[static_cast<std::size_t>(r - 1)]) << "row " << r;
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, OverBarTest,
    ::testing::Values(
        BarCase{"MaidenIsFlatWithMdnAbove", 0, barRows(19, {" MDN", kFlat})},
        BarCase{"OneRunShowsOnlyTheTop", 1, barRows(19, {kBarTop, kAxisUnderBar})},
        BarCase{"TwoRunsCarryTheFigureUnderTheTop", 2,
                barRows(18, {kBarTop, barFigure(" 2"), kAxisUnderBar})},
        BarCase{"SevenRuns", 7,
                barRows(13, joined({kBarTop, barFigure(" 7")}, joined(sides(5), {kAxisUnderBar})))},
        BarCase{"NineteenRunsReachRowTwo", 19,
                barRows(1, joined({kBarTop, barFigure("19")}, joined(sides(17), {kAxisUnderBar})))},
        // Twenty fills the chart like the tall bars, its figure at the top.
        BarCase{"TwentyRunsFillTheChart", 20,
                joined({barFigure("20")}, joined(sides(19), {kAxisUnderBar}))},
        BarCase{"TallBarFillsTheChart", 26,
                joined({barFigure("26")}, joined(sides(19), {kAxisUnderBar}))}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return info.param.name; });

TEST(OverGraphTest, TheOverInProgressShowsAsAMaidenOnceItIsTheNearestOver) {
    Graph g;
    // Four balls are 0.67 of an over, which rounds to one bar. Over 1 has been given no runs, so
    // it is drawn as a maiden, while the footer counts 0 completed overs and rates 3 x 6 / 4 =
    // 4.50.
    g.innings(4, 3, 0);
    g.show();
    ASSERT_EQ(g.screens.size(), 1u);
    const GraphScreen& screen = g.screens[0];
    EXPECT_EQ(screen.bar(20, 5), " MDN");
    EXPECT_EQ(screen.bar(21, 5), kFlat);
    EXPECT_EQ(screen.row(22), overNumbers(1, 1));
    EXPECT_EQ(screen.row(23), fixedWidth(fixedWidth("England 3/0", 32) +
                                             fixedWidth("Overs: 0 ", 30) + "Run Rate: 4.50",
                                         80));
}

TEST(OverGraphTest, HalfAnOverShowsNoBar) {
    Graph g;
    // Three balls are exactly half an over and round to no bar, yet one screen is still shown.
    g.innings(3, 2, 0);
    g.show();
    ASSERT_EQ(g.screens.size(), 1u);
    EXPECT_EQ(g.screens[0].row(22), std::string(80, ' '));
    EXPECT_EQ(g.screens[0].bar(21, 5), std::string(4, ' '));
}

TEST(OverGraphTest, BeforeTheFirstBallTheRateIsNothing) {
    Graph g;
    g.innings(0, 0, 0);
    g.show();
    ASSERT_EQ(g.screens.size(), 1u);
    EXPECT_EQ(g.screens[0].row(23), fixedWidth(fixedWidth("England 0/0", 32) +
                                                   fixedWidth("Overs: 0 ", 30) + "Run Rate: 0.00",
                                               80));
}

TEST(OverGraphTest, FifteenCompletedOversMakeOneScreen) {
    Graph g;
    // Ninety balls are exactly 15 overs. They must not bring up a second, empty screen, and this
    // one gets the three-second pause of a last screen.
    g.innings(90, 60, 1);
    g.show();
    ASSERT_EQ(g.screens.size(), 1u);
    EXPECT_EQ(g.screens[0].seconds, 3);
    EXPECT_EQ(g.screens[0].row(22), overNumbers(1, 15));
}

TEST(OverGraphTest, AnInningsEndedMidOverShowsThePartOverWithItsRuns) {
    Graph g;
    // 184 balls are 30.67 overs, which round up to 31 bars, while the footer still counts 30. The
    // runs add up: 30 x 4 + 30 = 150.
    g.innings(184, 150, 10);
    for (int k = 1; k <= 30; ++k)
        g.over(k, 4);
    g.over(31, 30);
    g.show();
    ASSERT_EQ(g.screens.size(), 3u);
    EXPECT_EQ(g.screens[2].row(22), overNumbers(31, 31));
    EXPECT_EQ(g.screens[2].bar(1, 5), barFigure("30"));
    EXPECT_EQ(g.screens[2].row(23).substr(32, 10), "Overs: 30 ");
}

struct RedrawnBoard : Board {
    RedrawnBoard() { t.random = Random::scripted({}); }
};

class OneDayScoreboardRedrawTest : public ::testing::TestWithParam<testing::BoardChange> {};

TEST_P(OneDayScoreboardRedrawTest, LeavesTheScreenAsAFreshDrawingWould) {
    testing::expectRedrawLikeAFreshDrawing<RedrawnBoard>(GetParam());
}

// The shared changes come first and this board's own after them. The order matters to the test
// that applies them in turn, where AllOut follows TheChase.
std::vector<testing::BoardChange> changesToThisBoard() {
    std::vector<testing::BoardChange> changes = testing::boardChanges();
    changes.insert(changes.end(),
                   {
                       {"TheOversOfTheMatch", [](App&, MatchState& m) { m.oversPerInnings = 40; }},
                       {"TheChase",
                        [](App&, MatchState& m) {
                            m.target = 250;
                            m.lastInningsScore = "  250/7";
                            m.battingTeamName = m.team2Name;
                            // The codes are exchanged, not set, so making this change twice would
                            // put them back.
                            std::swap(m.battingTeamCode, m.fieldingTeamCode);
                        }},
                       {"AllOut",
                        [](App&, MatchState& m) {
                            m.wickets = 10;
                            // With ten wickets down the rate is taken over the full overs, so the
                            // new length alters the rate as well.
                            m.oversPerInnings = 45;
                        }},
                   });
    return changes;
}

// Drawn again after each change in turn, through the chase and an innings all out.
TEST(OneDayScoreboardRedrawTest, ChangesInTurnLeaveWhatFreshDrawingsLeave) {
    testing::expectChangesInTurnLikeFreshDrawings<Board>(changesToThisBoard());
}

INSTANTIATE_TEST_SUITE_P(Changes, OneDayScoreboardRedrawTest,
                         ::testing::ValuesIn(changesToThisBoard()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
