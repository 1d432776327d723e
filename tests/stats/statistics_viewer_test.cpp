/*
 * Checks the statistics viewer by scripting its keys and comparing whole screen rows, with the
 * tests run for both the fivedays and the fiftyover program. PlayerRowTest drives the row and team
 * line writers directly, without a screen. StatisticsViewerTest writes team files into a scratch
 * workspace, queues keys against texts expected on the screen, runs statisticsViewer to its end
 * and then reads the screen that remains. LeagueTest builds on that fixture for the view of all
 * teams, where earlier screens are fetched from the ScreenLog because later ones replace them.
 * Files and keys must be in place before the viewer is called, since the call returns only when
 * the scripted visit is over.
 */
#include "stats/statistics_viewer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/text_forms.h"
#include "console/text_out.h"
#include "large_file.h"
#include "program_case_name.h"
#include "scripted_app.h"
#include "stats_fixture.h"

namespace tv {
namespace {

using testing::blankRow;
using testing::playedPlayer;
using testing::rowOf;
using testing::ScreenLog;
using testing::TeamResults;
using testing::writeTeam;

constexpr std::string_view kProfilePrompt = "Press P to view player by player stats";

// The two programs differ only in the last two columns: five-wicket innings stand under the first
// of them in fivedays and under the second in fiftyover. allRounderRow expects its single such
// innings to move accordingly.
std::string headingRow(Program program) {
    return rowOf({{1, "Player"},
                  {10, program == Program::kFivedays
                           ? "  Mch  In  Runs  Avge S/R HS 50 100 Ovrs  Runs Wkt  Avge E/R "
                             "Best 5w 10"
                           : "  Mch  In  Runs  Avge S/R HS 50 100 Ovrs  Runs Wkt  Avge E/R "
                             "Best 4w 5w"}});
}

// Tom Hardwick: five matches, 120 runs in three innings once not out, four wickets.
PlayerRecord allRounder(int slot = 1) {
    // The figures are chosen so that the derived columns come out as short, exact or clearly
    // rounded values. Changing one of them shifts expectations in several tests, among them the
    // record totals of the league tests.
    return playedPlayer(slot, "Tom Hardwick", [](PlayerRecord& p) {
        p.matches = 5;
        p.innings = 3;
        p.notOuts = 1;
        p.runs = 120;
        p.ballsFaced = 200;
        p.highestScore = 75;
        p.fifties = 1;
        p.ballsBowled = 125;
        p.runsConceded = 100;
        p.wickets = 4;
        p.bestWickets = 2;
        p.bestRuns = 30;
        p.fiveWicketInnings = 1;
    });
}

// Worked from allRounder: 120 runs for 3 - 1 = 2 dismissals average 60.0, and 120 runs from 200
// balls give a strike rate of 60. 125 balls are 20.83 overs, shown as 21. 100 runs for 4 wickets
// average 25.0, and 100 * 6 / 125 gives an economy of 4.8, taken from the balls and not from the
// rounded overs, which would give 4.76.
std::string allRounderRow(Program program) {
    const bool fivedays = program == Program::kFivedays;
    return rowOf({{1, "T Hardwick"},
                  {12, "  5"},
                  {16, "  3"},
                  {20, "  120"},
                  {26, " 60.0"},
                  {32, " 60"},
                  {36, " 75"},
                  {40, " 1"},
                  {43, " 0"},
                  {46, "  21"},
                  {51, "  100"},
                  {56, "   4"},
                  {61, " 25.0"},
                  {66, " 4.8"},
                  {70, " 2/30"},
                  {76, fivedays ? " 1" : " 0"},
                  {79, fivedays ? " 0" : " 1"}});
}

// The written text is brought to the full screen width so that it can be compared with rows from
// rowOf, which are padded to the same width.
std::string rowText(Program program, const PlayerRecord& player) {
    LineOut out;
    writePlayerRow(out, program, player);
    return fixedWidth(out.text(), Screen::kColumns);
}

class PlayerRowTest : public ::testing::TestWithParam<Program> {};

TEST_P(PlayerRowTest, EveryFigureStandsInItsColumnAndForm) {
    EXPECT_EQ(rowText(GetParam(), allRounder()), allRounderRow(GetParam()));
}

// Each case changes the standard all-rounder in one respect and looks only at the columns that the
// change should affect. The two programs share these expectations because the columns examined all
// lie before the pair that differs.
TEST_P(PlayerRowTest, FiguresThatCannotBeWorkedOutAndTheEconomyCap) {
    // `column` counts from 1, as on the screen. The length of `text` sets how many characters are
    // compared, so its leading blanks are part of the check.
    struct Case {
        const char* name;
        std::function<void(PlayerRecord&)> change;
        int column;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"average with every innings not out", [](PlayerRecord& p) { p.notOuts = 3; }, 26, "  -.-"},
        {"strike rate without a ball faced", [](PlayerRecord& p) { p.ballsFaced = 0; }, 31,
         "   -  75"},
        {"economy of 10 shown as 9.9", [](PlayerRecord& p) { p.ballsBowled = 60; }, 66, " 9.9"},
        {"economy of 9.9",
         [](PlayerRecord& p) {
             // 60 balls are 10 overs, so 99 runs give exactly 9.9: the highest economy that is
             // shown as it is. The case before it keeps 100 runs, which would be 10.0 and too wide
             // for the column.
             p.ballsBowled = 60;
             p.runsConceded = 99;
         },
         66, " 9.9"},
        {"economy of 9.8",
         [](PlayerRecord& p) {
             // 98 runs in 10 overs give 9.8, which shows that the cap leaves values below 9.9
             // alone.
             p.ballsBowled = 60;
             p.runsConceded = 98;
         },
         66, " 9.8"},
        {"economy without a ball bowled", [](PlayerRecord& p) { p.ballsBowled = 0; }, 46, "   0"},
        {"economy without a ball bowled", [](PlayerRecord& p) { p.ballsBowled = 0; }, 66, " -.-"},
        {"bowling without a wicket",
         [](PlayerRecord& p) {
             // Only the wicket figures are cleared, so the economy between them must still read
             // 4.8 while the average and the best bowling turn into dashes. One comparison from
             // column 56 covers all four fields.
             p.wickets = 0;
             p.bestWickets = 0;
             p.bestRuns = 0;
         },
         56, "   0   -.- 4.8 -/-"},
        {"overs rounded to the nearest whole over", [](PlayerRecord& p) { p.ballsBowled = 111; },
         46, "  19"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps one change from leaking into the next.
        PlayerRecord player = allRounder();
        c.change(player);
        // The column is turned into a string offset by taking 1 off. The case name is printed on
        // failure because the loop would otherwise not tell which case broke.
        EXPECT_EQ(rowText(GetParam(), player)
                      .substr(static_cast<std::size_t>(c.column - 1), c.text.size()),
                  c.text)
            << c.name;
    }
}

// The number of drawn or no-result matches is not stored but derived: 10 played - 4 won - 3 lost -
// 1 tied = 2. The win percentage is 4 of 10, or 40.0, and with no match played it becomes a dash
// instead of a division by zero.
TEST_P(PlayerRowTest, TeamLineGivesTheResultsInPrintZones) {
    struct Case {
        // The initialisers follow the field order of TeamResults, which is played, won, lost,
        // tied, while the printed line puts the ties before the losses.
        TeamResults results;
        std::string fivedays;
        std::string fiftyover;
    };
    const std::vector<Case> cases = {
        {{10, 4, 3, 1},
         rowOf({{1, "Played: 10 "},
                {15, "  Won: 4 "},
                {29, " Tied: 1 "},
                {43, " Lost: 3 "},
                {57, "Drawn: 2 "},
                {70, "Win%:  40.0"}}),
         rowOf({{1, "Played: 10 "},
                {15, " Won: 4 "},
                {29, "Tied: 1 "},
                {43, "Lost: 3 "},
                {57, "N/R: 2 "},
                {70, "Win%:  40.0"}})},
        {{0, 0, 0, 0},
         rowOf({{1, "Played: 0 "},
                {15, "  Won: 0 "},
                {29, " Tied: 0 "},
                {43, " Lost: 0 "},
                {57, "Drawn: 0 "},
                {70, "Win%:  - "}}),
         rowOf({{1, "Played: 0 "},
                {15, " Won: 0 "},
                {29, "Tied: 0 "},
                {43, "Lost: 0 "},
                {57, "N/R: 0 "},
                {70, "Win%:  - "}})},
    };
    for (const Case& c : cases) {
        // The results live in a PlayerRecord, reached through the team accessors, because the team
        // record has the same layout as a player's.
        PlayerRecord team;
        teamMatches(team) = static_cast<std::int16_t>(c.results.played);
        teamWon(team) = static_cast<std::int16_t>(c.results.won);
        teamLost(team) = static_cast<std::int16_t>(c.results.lost);
        teamTied(team) = c.results.tied;
        LineOut out;
        writeTeamLine(out, GetParam(), team);
        EXPECT_EQ(fixedWidth(out.text(), Screen::kColumns),
                  GetParam() == Program::kFivedays ? c.fivedays : c.fiftyover)
            << c.results.played;
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, PlayerRowTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

class StatisticsViewerTest : public ::testing::TestWithParam<Program> {
  protected:
    bool isFivedays() const { return GetParam() == Program::kFivedays; }
    std::string file(const std::string& code) const { return code + t.app.teamExtension(); }

    // England: Tom Hardwick in slot 1, a player who never played in slot 2, an empty slot 3
    // and a second player in slot 4.
    void writeEngland() {
        // This record keeps slot 2 and gets an absurd 9999 runs, so that it would stand out at
        // once if a player without matches were listed.
        PlayerRecord unplayed = allRounder(2);
        unplayed.matches = 0;
        unplayed.runs = 9999;
        // The record is full of figures, but its own slot number, 7, disagrees with slot 3 where
        // it is stored. That mismatch is what makes the slot count as empty.
        PlayerRecord stray = allRounder(3);
        stray.slotNumber = 7;
        // Two innings, both not out, leave no dismissal to divide by, so the batting average must
        // show as -.- while the strike rate is 30 of 40, or 75.
        PlayerRecord second = playedPlayer(4, "Sam Quillford", [](PlayerRecord& p) {
            p.innings = 2;
            p.notOuts = 2;
            p.runs = 30;
            p.ballsFaced = 40;
            p.highestScore = 20;
            p.highestNotOut = 1;
        });
        // The code is stored in lower case although the file name and the expected page heading
        // have it in capitals.
        writeTeam(t.workspace, file("ENG"), "eng", "England", {allRounder(), unplayed, second},
                  {10, 4, 3, 1});
        // writeTeam puts each player into the slot named in the record, so it cannot produce the
        // mismatch. The file is therefore opened again and the stray record written to slot 3
        // explicitly. A failed ASSERT here leaves only this helper; the calling test goes on.
        TeamFile raw;
        ASSERT_TRUE(TeamFile::open(t.workspace, file("ENG"), raw).isOk());
        raw.write(3, stray);
        ASSERT_TRUE(raw.commit(t.workspace).isOk());
    }

    // The order of these three members matters: they are built from top to bottom, the log takes
    // the keys and the screen of `t`, and the app takes its keyboard from the log. Reading keys
    // through the log is what gives the tests their screen shots.
    testing::ScriptedApp t{GetParam()};
    ScreenLog log{t.keys, t.screen};
    App app{t.screen, log.keyboard(), t.clock, t.workspace, t.random, GetParam()};
};

TEST_P(StatisticsViewerTest, TeamPageListsThePlayersWhoHavePlayed) {
    writeEngland();
    t.keys.when("Or any other key to exit").type("x");

    // Given a file name, the viewer goes straight to that team's page, so no menu keys are
    // scripted. Tests that pass an empty name have to answer the statistics menu first.
    statisticsViewer(app, file("ENG"));

    EXPECT_EQ(t.row(1),
              rowOf({{1, isFivedays() ? "ENG - England             " : "ENG - ENGLAND"}}));
    LineOut teamLine;
    PlayerRecord team;
    // The expected line is built from the team record as it stands in the file. The form of the
    // line is checked in PlayerRowTest; here it matters that the page shows it on row 2.
    ASSERT_TRUE(readRecord(t.workspace, file("ENG"), kTeamRecord, team).isOk());
    writeTeamLine(teamLine, GetParam(), team);
    EXPECT_EQ(t.row(2), fixedWidth(teamLine.text(), Screen::kColumns));
    EXPECT_EQ(t.row(3), blankRow());
    EXPECT_EQ(t.row(4), headingRow(GetParam()));
    EXPECT_EQ(t.row(5), allRounderRow(GetParam()));
    // The second player follows directly on the first, with no gap for slots 2 and 3. His name
    // stands without an initial, unlike T Hardwick, and the first 35 columns reach past the strike
    // rate.
    EXPECT_EQ(t.row(6).substr(0, 35), "Quillford    1   2    30   -.-  75 ");
    for (int r = 7; r <= 23; ++r)
        EXPECT_EQ(t.row(r), blankRow()) << r;
    EXPECT_EQ(withoutOuterBlanks(t.row(24)), kProfilePrompt);
    EXPECT_EQ(withoutOuterBlanks(t.row(25)), "Or any other key to exit");
    // No key left over means that the viewer asked for as many keys as were scripted. The other
    // tests use the same check to prove that a visit took the expected path.
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST_P(StatisticsViewerTest, POnTheTeamPageShowsThePlayersProfiles) {
    writeEngland();
    t.keys.when("Or any other key to exit").type("p");
    t.keys.when("TOM HARDWICK").press(keys::kEscape);

    statisticsViewer(app, file("ENG"));

    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

// Teams of the league: one too long for a team file of ours in any program, one whose name
// is passed over in fiftyover's table, and two teams.
class LeagueTest : public StatisticsViewerTest {
  public:
    // All teams hold the same all-rounder, so every record is shared and the holders are listed in
    // the order of the file names. ABCD has a file too but is missing here in both programs.
    static constexpr std::string_view kTiedHolders =
        "Tom Hardwick ABCDE, Tom Hardwick AUS, Tom Hardwick ENG";

  protected:
    // The ABCDE and ENG results differ, so that a row of the league table cannot be mistaken for
    // another. ABCD and AUS keep zero results and so test the dashes.
    void writeLeague() {
        writeTeam(t.workspace, file("ABCD"), "ABCD", "Abcd Eleven", {allRounder()});
        writeTeam(t.workspace, file("ABCDE"), "ABCDE", "Abcde Eleven", {allRounder()},
                  {10, 4, 3, 1});
        writeTeam(t.workspace, file("AUS"), "AUS", "Australia", {allRounder()});
        writeTeam(t.workspace, file("ENG"), "ENG", "England", {allRounder()}, {6, 4, 2, 0});
    }
    // The two texts differ in more than their number: "View Stats" belongs to the statistics menu
    // and "View stats" to the menu behind it, so the second key waits for the second menu.
    void enterAllTeams() { t.keys.when("1. View Stats").type("1").when("2. View stats").type("2"); }
};

TEST_P(LeagueTest, LeagueTableGivesEveryTeamItsResults) {
    writeLeague();
    enterAllTeams();
    // Six keys in all carry the visit to its end: one for the table, one each for the ABCDE and
    // AUS pages, two for ENG and one for the records.
    t.keys.when("England").type("x");
    for (int key = 0; key < 5; ++key)
        t.keys.type("x");

    statisticsViewer(app, "");

    // The shots begin with the statistics menu and the view menu, which makes the league table the
    // third, at index 2. The size is asserted first because the index would otherwise run past the
    // end.
    ASSERT_GE(log.shots().size(), 3u);
    const Screen& table = log.shots()[2];
    EXPECT_EQ(table.rowText(1), blankRow());
    // The tables differ in layout and in one team: fivedays lists ABCD and leaves out ABCDE, and
    // fiftyover does the reverse.
    if (isFivedays()) {
        EXPECT_EQ(
            table.rowText(2),
            rowOf(
                {{31, "P"}, {38, "W"}, {45, "T"}, {52, "D"}, {59, "L"}, {67, "W%M"}, {76, "W/L"}}));
        const std::string nothing = "  0";
        EXPECT_EQ(table.rowText(3), rowOf({{2, "ABCD"},
                                           {8, "Abcd Eleven"},
                                           {29, nothing},
                                           {36, nothing},
                                           {43, nothing},
                                           {50, nothing},
                                           {57, nothing},
                                           {65, "   - "},
                                           {75, "  - "}}));
        EXPECT_EQ(table.rowText(4).substr(0, 16), " AUS   Australia");
        // England won 4 of 6, or 66.7 percent, and 4 wins to 2 losses make 2.00. Nothing is left
        // for the draws: 6 - 4 - 2 - 0 = 0.
        EXPECT_EQ(table.rowText(5), rowOf({{2, "ENG"},
                                           {8, "England"},
                                           {29, "  6"},
                                           {36, "  4"},
                                           {43, "  0"},
                                           {50, "  0"},
                                           {57, "  2"},
                                           {65, " 66.7"},
                                           {75, " 2.00"}}));
    } else {
        EXPECT_EQ(table.rowText(2),
                  rowOf({{34, "P"}, {41, "W"}, {48, "T"}, {54, "N/R"}, {62, "L"}, {70, "W%M"}}));
        // Ten matches less 4 wins, 3 losses and 1 tie leave 2 without a result. This table has no
        // W/L column.
        EXPECT_EQ(table.rowText(3), rowOf({{6, "ABCDE"},
                                           {11, "Abcde Eleven"},
                                           {32, " 10"},
                                           {39, "  4"},
                                           {46, "  1"},
                                           {53, "  2"},
                                           {60, "  3"},
                                           {68, " 40.0"}}));
        EXPECT_EQ(table.rowText(4), rowOf({{6, "AUS"},
                                           {11, "Australia"},
                                           {32, "  0"},
                                           {39, "  0"},
                                           {46, "  0"},
                                           {53, "  0"},
                                           {60, "  0"},
                                           {65, "     - "}}));
        EXPECT_EQ(table.rowText(5).substr(0, 16), "     ENG  Englan");
    }
    // A blank row after the third team shows that the fourth file was really left out and not just
    // listed later.
    EXPECT_EQ(table.rowText(6), blankRow());
}

TEST_P(LeagueTest, TeamPagesFollowOnePerTeamFileThenTheRecords) {
    writeLeague();
    enterAllTeams();
    t.keys.type("x");
    t.keys.when("ABCDE - ").type("x");
    // After the profile is left with Escape, the next key is already meant for the ENG page:
    // looking at the profiles also ends the page they were opened from. Escape there does not cut
    // the tour short, as it does on a team page.
    t.keys.when("AUS - ").type("p").when("Player Profile").press(keys::kEscape);
    t.keys.when("ENG - ").type("x").when("ENG - ").type("x");
    t.keys.when("BEST INDIVIDUAL PERFORMANCES").type("x");

    EXPECT_EQ(statisticsViewer(app, ""), AfterStatistics::kMainMenu);

    EXPECT_EQ(t.keys.keysLeft(), 0u);
    // The AUS page has long been replaced by the time the viewer returns, so it is taken from the
    // log. The pointer is asserted because a page that never appeared gives null.
    const Screen* page = log.lastShowing("AUS - ");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(withoutOuterBlanks(page->rowText(25)), "Press any other key to return");
    EXPECT_EQ(page->rowText(5), allRounderRow(GetParam()));
    // The same figures in every team tie the records; the team passed over is not counted.
    EXPECT_EQ(t.row(4).substr(39), kTiedHolders.substr(0, 41));
    // The holders start at column 40, which leaves 41 characters on row 4. The list therefore
    // breaks after the third "Tom", and row 5 goes on from its first column with " Hardwick ENG".
    EXPECT_TRUE(t.row(5).starts_with(kTiedHolders.substr(41))) << t.screen.dump();
}

TEST_P(LeagueTest, EscapeOnAPageStillCountsTheLaterTeamsForTheRecords) {
    writeTeam(t.workspace, file("AUS"), "AUS", "Australia", {allRounder()});
    // The better player belongs to ENG, which comes after the page where Escape is pressed. His
    // 500 runs can only beat the 120 of AUS if the later files are still read.
    PlayerRecord better = allRounder();
    better.name = "Ed Eyre";
    better.runs = 500;
    writeTeam(t.workspace, file("ENG"), "ENG", "England", {better});
    // A team with a player who has played but scored nothing must neither break the count nor join
    // the holders.
    writeTeam(t.workspace, file("NZL"), "NZL", "New Zealand", {playedPlayer(1, "Di Dent")});
    enterAllTeams();
    t.keys.type("x");
    t.keys.when("AUS - ").press(keys::kEscape);
    t.keys.when("BEST INDIVIDUAL PERFORMANCES").type("x");

    // Escape changes the result as well as the path: the viewer asks for the statistics menu,
    // whereas leaving the pages with other keys ends in the main menu.
    EXPECT_EQ(statisticsViewer(app, ""), AfterStatistics::kStatisticsMenu);

    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(t.row(4), rowOf({{1, "Highest no of runs scored    500"}, {40, "Ed Eyre ENG"}}));
}

TEST_P(LeagueTest, EscapeAtTheLeagueTableGoesStraightToTheRecords) {
    writeLeague();
    enterAllTeams();
    t.keys.press(keys::kEscape);
    t.keys.when("BEST INDIVIDUAL PERFORMANCES").type("x");

    EXPECT_EQ(statisticsViewer(app, ""), AfterStatistics::kStatisticsMenu);

    EXPECT_EQ(t.keys.keysLeft(), 0u);
    // No team page was shown, yet the full list of holders appears, so the records do not depend
    // on the pages having been visited.
    EXPECT_EQ(t.row(4).substr(39), kTiedHolders.substr(0, 41));
}

TEST_P(LeagueTest, PlayerWithoutMatchesHoldsNoRecord) {
    // With 9999 runs and 9 hundreds this player would take records if the zero matches were
    // overlooked.
    PlayerRecord unplayed = allRounder(2);
    unplayed.name = "Di Dent";
    unplayed.matches = 0;
    unplayed.runs = 9999;
    unplayed.hundreds = 9;
    writeTeam(t.workspace, file("ENG"), "ENG", "England", {allRounder(), unplayed});
    enterAllTeams();
    t.keys.press(keys::kEscape).type("x");

    statisticsViewer(app, "");

    EXPECT_FALSE(t.screen.contains("Di Dent")) << t.screen.dump();
    EXPECT_EQ(t.row(4), rowOf({{1, "Highest no of runs scored    120"}, {40, "Tom Hardwick ENG"}}));
}

TEST_P(LeagueTest, ListingThatCannotBeWrittenStillGivesEveryTeam) {
    // Refuses just the one file name and passes other writes on, so the failure is limited to the
    // listing. It works through the override, which the viewer reaches because the app holds the
    // workspace as its base type.
    class ReadOnlyWorkspace : public Workspace {
      public:
        using Workspace::Workspace;
        Status writeFileAtomic(std::string_view name, std::string_view bytes) override {
            if (name == "flssrc.txt") return Status::ioError("Cannot write flssrc.txt");
            return Workspace::writeFileAtomic(name, bytes);
        }
    };
    writeLeague();
    // Opened on the same directory as t.workspace, so the league written a line earlier is visible
    // through it. The fixture's own app keeps the ordinary workspace, hence the second App.
    ReadOnlyWorkspace readOnly(t.directory.path());
    App shut(t.screen, log.keyboard(), t.clock, readOnly, t.random, GetParam());
    enterAllTeams();
    t.keys.when("England").press(keys::kEscape).when("BEST INDIVIDUAL PERFORMANCES").type("x");

    statisticsViewer(shut, "");

    EXPECT_EQ(t.keys.keysLeft(), 0u);
    ASSERT_GE(log.shots().size(), 3u);
    const Screen& table = log.shots()[2];
    EXPECT_NE(table.rowText(4).find("Australia"), std::string::npos);
    EXPECT_NE(table.rowText(5).find("Englan"), std::string::npos);
    // The listing's file name must not turn up in the table, for instance as part of an error
    // message or as a team.
    EXPECT_FALSE(table.contains("flssrc"));
}

TEST_P(LeagueTest, HugeFileIsShownFromItsFirstRecordsWithoutLoadingIt) {
    writeLeague();
    const std::string big = file("BIG");
    // Created empty and then stretched, so that the test itself never has to hold a gigabyte in
    // memory. By name the file falls between AUS and ENG, so the viewer has to get past it to
    // reach England.
    ASSERT_TRUE(t.workspace.writeFileAtomic(big, "").isOk());
    testing::stretchFile(t.directory.path() / big, testing::kOneGigabyte);
    // The limit is the length of a full team file in bytes. The watch stands in for the workspace
    // of the app, and its count must stay at zero although the huge file is among the teams.
    testing::WholeReadWatch watch(t.directory.path(), kTeamFileRecords * kRecordLength);
    App watched(t.screen, log.keyboard(), t.clock, watch, t.random, GetParam());
    enterAllTeams();
    t.keys.when("England").press(keys::kEscape).when("BEST INDIVIDUAL PERFORMANCES").type("x");

    statisticsViewer(watched, "");

    EXPECT_EQ(t.keys.keysLeft(), 0u) << t.screen.dump();
    EXPECT_EQ(watch.wholeReads, 0);
    ASSERT_GE(log.shots().size(), 3u);
    EXPECT_TRUE(log.shots()[2].contains("Australia"));
    EXPECT_TRUE(log.shots()[2].contains("England"));
}

TEST_P(LeagueTest, NoTeamFilesGiveAnEmptyTableAndEmptyRecords) {
    enterAllTeams();
    // Without teams the heading W%M is the text to wait for. One key leaves the table and the next
    // is already for the records, since there are no pages between them.
    t.keys.when("W%M").type("x").when("BEST INDIVIDUAL PERFORMANCES").type("x");

    EXPECT_EQ(statisticsViewer(app, ""), AfterStatistics::kMainMenu);

    EXPECT_EQ(t.keys.keysLeft(), 0u);
    ASSERT_GE(log.shots().size(), 3u);
    EXPECT_EQ(log.shots()[2].rowText(3), blankRow());
    EXPECT_EQ(t.row(4), rowOf({{1, "Highest no of runs scored      0"}}));
}

TEST_P(StatisticsViewerTest, StatisticsMenuOffersViewEraseAndBack) {
    bool cursorAtPrompt = false;
    // The cursor is examined from within the keyboard while the viewer is still running, because
    // its place and visibility may be different once the call has returned.
    testing::WatchedKeyboard watched(t.keys, [&] {
        cursorAtPrompt =
            t.screen.row() == 16 && t.screen.column() == 33 && t.screen.cursorVisible();
    });
    App menuApp(t.screen, watched, t.clock, t.workspace, t.random, GetParam());
    t.keys.type("3");

    EXPECT_EQ(statisticsViewer(menuApp, ""), AfterStatistics::kMainMenu);

    EXPECT_EQ(t.row(2).substr(0, 25), "\xB3 THE TOLLERVANEWICKERY \xB3");
    EXPECT_EQ(t.row(13), rowOf({{30, "1. View Stats"}}));
    EXPECT_EQ(t.row(14), rowOf({{30, "2. Erase Stats"}}));
    EXPECT_EQ(t.row(15), rowOf({{30, "3. Back to main"}}));
    EXPECT_TRUE(cursorAtPrompt);
}

TEST_P(StatisticsViewerTest, TheEraserComesBackToTheStatisticsMenu) {
    writeEngland();
    // Escape at the code does not leave the eraser at once: the question about deleting all stats
    // still comes and needs its own answer.
    t.keys.type("2").when("Enter 3 letter code: ").press(keys::kEscape);
    t.keys.when("Do you want to delete all stats").type("n");

    EXPECT_EQ(statisticsViewer(app, ""), AfterStatistics::kStatisticsMenu);

    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST_P(StatisticsViewerTest, ViewMenuWaitsForOneOfItsThreeChoices) {
    // The 7 is not a choice and must be swallowed without leaving the menu or being echoed, so
    // that the 3 after it is still read there. The blank row 16 and the hidden cursor belong to
    // the same check.
    t.keys.type("1").when("1. View stats of a team").type("7").type("3");

    EXPECT_EQ(statisticsViewer(app, ""), AfterStatistics::kMainMenu);

    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(t.row(13), rowOf({{25, "1. View stats of a team"}}));
    EXPECT_EQ(t.row(14), rowOf({{25, "2. View stats of all teams"}}));
    EXPECT_EQ(t.row(15), rowOf({{25, "3. Back to Main Menu"}}));
    EXPECT_EQ(t.row(16), blankRow());
    EXPECT_FALSE(t.screen.cursorVisible());
    EXPECT_EQ(t.screen.row(), 15);
    EXPECT_EQ(t.screen.column(), 28);
}

TEST_P(StatisticsViewerTest, OneTeamAtATimeUntilEscapeAtTheQuestion) {
    writeEngland();
    const std::string heading = isFivedays() ? "PLAYER BY PLAYER STATS VIEWER"
                                             : "PLAYER BY PLAYER STATS VIEWER (for each team)";
    // The first 1 chooses viewing and the second chooses a single team. Each team page then leads
    // back to the code question, so Escape at that question is the way out.
    t.keys.type("1").type("1");
    // Typed in lower case here and in capitals the second time: both must find the same file.
    t.keys.when(heading).type("eng\r");
    t.keys.when("Or any other key to exit").type("x");
    t.keys.when(heading).type("ENG\r");
    t.keys.when("Or any other key to exit").type("x");
    t.keys.when("Enter 3 letter code: ").press(keys::kEscape);

    EXPECT_EQ(statisticsViewer(app, ""), AfterStatistics::kStatisticsMenu)
        << "the main menu shows the statistics menu again";

    EXPECT_EQ(t.keys.keysLeft(), 0u);
    // The last screen is still the code question, with its heading on row 1 and the list of teams
    // beginning on row 3.
    EXPECT_EQ(t.row(1), rowOf({{1, heading}}));
    EXPECT_EQ(t.row(2), blankRow());
    EXPECT_TRUE(t.row(3).starts_with(isFivedays() ? " Code  Team" : "   Code   Team"));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, StatisticsViewerTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());
// A derived fixture is a suite of its own and does not inherit the instantiation of its base, so
// without this the league tests would have no programs to run with. The tests of
// StatisticsViewerTest are not repeated for it.
INSTANTIATE_TEST_SUITE_P(BothPrograms, LeagueTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
