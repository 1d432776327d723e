// A user's session across two runs of fivedays: a seeded match is played and its scorecard kept;
// the next run shows the match in England's statistics and pages the kept scorecard back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commentary/name_forms.h"
#include "console/number_forms.h"
#include "match_driver.h"
#include "screen_watch.h"
#include "shell/program.h"
#include "teams/team_file.h"

namespace tv {
namespace {

using testing::RecordedApp;
using testing::ScreenPicture;

// Both runs share one RecordedApp, so the second finds the team files and the saved scorecard that
// the first left in its workspace. Answers are scripted before each runProgram, which returns only
// when the program ends, and keysLeft() then shows whether all of them were used.
TEST(StatisticsSessionTest, PlayedMatchShowsInTheStatisticsAndItsKeptScorecardLoadsBack) {
    RecordedApp r(Program::kFivedays);
    ASSERT_TRUE(testing::installSampleTeam(r.t.workspace, Program::kFivedays, "ENG").isOk());
    ASSERT_TRUE(testing::installSampleTeam(r.t.workspace, Program::kFivedays, "AUS").isOk());
    ScriptedKeyboard& keys = r.t.keys;

    keys.when("MAIN OPTIONS MENU").type("1\r");
    testing::scriptComputerTestMatchSetup(keys, "ENG", "AUS", "LORDS");
    keys.when("Man of the match").type(" ");
    keys.when(testing::kKeepScoreQuestion).type("y");
    keys.when("Enter Filename: ").type("lords96\r");
    keys.when("File saved as lords96.sct").type(" ");
    ASSERT_EQ(runProgram(r.app, ""), 0);
    ASSERT_EQ(keys.keysLeft(), 0u) << r.t.screen.dump();
    const auto score = testing::fileLines(r.t.workspace, "score.txt");
    // Counted between the runs, because the second run's script needs one key press for each
    // section of the scorecard.
    const std::size_t sections = testing::countLines(score, "-X-");

    // The next run: England's page, then the kept scorecard section by section.
    keys.when("MAIN OPTIONS MENU").type("2\r");
    keys.when("1. View Stats").type("1");
    keys.when("1. View stats of a team").type("1");
    keys.when("PLAYER BY PLAYER STATS VIEWER").type("ENG\r");
    keys.when("Press P to view player by player stats").type(" ");
    keys.when("PLAYER BY PLAYER STATS VIEWER").press(keys::kEscape);
    keys.when("1. View Stats").type("3");
    keys.when("MAIN OPTIONS MENU").type("4\r");
    keys.when("1. Display Recentmost Score").type("2");
    keys.when("SCORE FILES").type("lords96\r");
    // Were there more answers than pauses, the extra ones would stay unused and the keysLeft()
    // check below would fail.
    for (std::size_t i = 0; i < sections; ++i)
        keys.when("Press Any key to continue").type(" ");
    keys.when(testing::kKeepScoreQuestion).type("n");
    keys.when("1. Display Recentmost Score").type("5");
    keys.when("MAIN OPTIONS MENU").type("6\r");
    EXPECT_EQ(runProgram(r.app, ""), 0);
    EXPECT_EQ(keys.keysLeft(), 0u) << r.t.screen.dump();

    const ScreenPicture page = r.showing("Press P to view player by player stats");
    EXPECT_EQ(page[0], "ENG - England");
    EXPECT_TRUE(page[1].starts_with("Played: 1 ")) << page[1];
    // The expected figures come from the team file as the match left it, so the page is compared
    // with the stored records and not with fixed numbers.
    for (int n = 1; n <= 11; ++n) {
        PlayerRecord player;
        ASSERT_TRUE(readRecord(r.t.workspace, "ENG.stc", n, player).isOk());
        // Players start at row 4, counted from 0: player 1 is on row 4 and player 11 on row 14.
        // at() throws if the picture has fewer rows.
        const std::string& row = page.at(static_cast<std::size_t>(3 + n));
        SCOPED_TRACE(row);
        EXPECT_TRUE(row.starts_with(initialName(player.name)));
        // Columns count from 0: matches in 11 to 13, runs in 19 to 23, wickets in 55 to 58. The
        // blanks are part of the comparison, so a shifted column fails too.
        EXPECT_EQ(row.substr(11, 3), "  1");
        EXPECT_EQ(row.substr(19, 5), picture(player.runs, "#####"));
        EXPECT_EQ(row.substr(55, 4), picture(player.wickets, "####"));
    }

    const ScreenPicture firstSection = r.showing("Press Any key to continue");
    bool header = false;
    // The heading may stand on any row, but it must be the whole of that row.
    for (const std::string& row : firstSection)
        header |= row == "ENGLAND vs AUSTRALIA at LORDS";
    EXPECT_TRUE(header);
}

}  // namespace
}  // namespace tv
