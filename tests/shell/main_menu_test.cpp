/*
 * Drives the main menu with scripted keys, from single highlight moves to whole sessions.
 * moveHighlight is checked as a plain function, runMainMenu for its drawing and farewell, and
 * runProgram for the menu's round trips and for the repair of files at a start. The menu loops
 * until item 6 is chosen, so a test that wants to look at it lets the script run dry and catches
 * the ScriptFailure. Tests that leave properly see EndOfProgram from runMainMenu, or 0 from
 * runProgram.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "killed_workspace.h"
#include "program_case_name.h"
#include "scripted_app.h"
#include "shell/help.h"
#include "shell/program.h"

namespace tv {
namespace {

using testing::ScriptedApp;

TEST(MainMenuTest, HighlightMovesWithArrowsAndDigitsWithinSixItems) {
    struct Case {
        int from;
        std::string key;
        int to;
    };
    // Arrows stop at items 1 and 6 instead of wrapping round. A digit from 1 to 6 jumps straight
    // to its item, and other keys, 0 and 7 among them, leave the highlight where it is.
    const Case cases[] = {
        {1, keys::kUp, 1},    {6, keys::kDown, 6}, {3, keys::kUp, 2}, {3, keys::kDown, 4},
        {1, "4", 4},          {5, "1", 1},         {2, "7", 2},       {2, "0", 2},
        {2, keys::kEnter, 2}, {2, "x", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moveHighlight(c.from, c.key), c.to) << c.key;
}

// The item row a highlight stands on is drawn in reverse colours, the others in normal ones.
int highlightedItem(const Screen& screen) {
    int found = 0;
    for (int item = 1; item <= 6; ++item) {
        // Items 1 to 6 stand on rows 13 to 18. The result is 0 when no row is highlighted and -1
        // when several are, so a highlight left behind on an old row fails the comparison too.
        if (screen.cell(12 + item, 23).bg == 7) found = found ? -1 : item;
    }
    return found;
}

class MenuScreenTest : public ::testing::TestWithParam<Program> {};

TEST_P(MenuScreenTest, DrawsTheMenuAndMovesTheHighlight) {
    ScriptedApp t(GetParam());
    bool fivedays = GetParam() == Program::kFivedays;
    std::vector<std::string> seen;
    // The one key in the script: once it is taken, the menu's next wait for a key throws and ends
    // the loop.
    t.keys.when("MAIN OPTIONS MENU").press(keys::kUp);
    EXPECT_THROW(
        {
            try {
                runMainMenu(t.app);
            } catch (const ScriptFailure&) {
                // Keeps the menu as it stood when the keys ran out, then rethrows so that
                // EXPECT_THROW still sees the exception.
                seen.push_back(t.screen.dump());
                throw;
            }
        },
        ScriptFailure);
    ASSERT_EQ(seen.size(), 1u);
    if (fivedays) {
        EXPECT_EQ(t.row(6).substr(26, 23), " THE TOLLERVANEWICKERY ");
        EXPECT_EQ(t.row(7).substr(26, 23), "   BY QUENBRADOWICK    ");
        EXPECT_EQ(t.row(8).substr(26, 23), " TEST CRICKET VERSION  ");
        EXPECT_EQ(t.row(13).substr(21, 34), " 1. Play Test/First Class Match   ");
    } else {
        EXPECT_EQ(t.row(6).substr(27, 19), "  QUENBRADOWICK'S  ");
        EXPECT_EQ(t.row(7).substr(27, 19), " TOLLERVANEWICKERY ");
        EXPECT_EQ(t.row(13).substr(21, 34), " 1. Play One Day Match            ");
    }
    // Column 28 lies inside the title box of both programs, which starts at column 27 in one and
    // 28 in the other.
    EXPECT_EQ(t.screen.cell(6, 28).bg, 7);
    // The frame spans 1 + 38 + 1 = 40 columns from offset 18, that is columns 19 to 58, where the
    // sides are checked below.
    EXPECT_EQ(t.row(9).substr(18, 40), "\xDA" + std::string(38, '\xC4') + "\xBF");
    EXPECT_EQ(t.row(20).substr(18, 40), "\xC0" + std::string(38, '\xC4') + "\xD9");
    for (int row = 10; row <= 19; ++row) {
        EXPECT_EQ(t.screen.cell(row, 19).ch, 0xB3) << row;
        EXPECT_EQ(t.screen.cell(row, 58).ch, 0xB3) << row;
    }
    EXPECT_EQ(t.row(11).substr(29, 17), "MAIN OPTIONS MENU");
    EXPECT_EQ(t.row(18).substr(21, 34), " 6. Exit Simulator                ");
    EXPECT_EQ(highlightedItem(t.screen), 1);  // the up arrow on item 1 stays there
    EXPECT_FALSE(t.screen.cursorVisible());
}

TEST_P(MenuScreenTest, DigitMovesHighlightWithoutOpeningTheItem) {
    ScriptedApp t(GetParam());
    t.keys.when("MAIN OPTIONS MENU").type("5");
    // From item 5 the first press reaches 6 and the other two stay there. The digit must not open
    // its item, or these presses would go to the help pages instead.
    t.keys.press(keys::kDown).press(keys::kDown).press(keys::kDown);
    EXPECT_THROW(runMainMenu(t.app), ScriptFailure);
    EXPECT_EQ(highlightedItem(t.screen), 6);
}

TEST_P(MenuScreenTest, FarewellNamesTheAuthorPausesAndEndsTheProgram) {
    ScriptedApp t(GetParam());
    std::string during;
    // The farewell has to be caught while the clock pauses, because the screen is blank again by
    // the time the program ends.
    t.clock.onPause = [&](double) { during = t.screen.rowText(22) + t.screen.rowText(23); };
    t.keys.when("MAIN OPTIONS MENU").type("6");
    t.keys.when("6. Exit Simulator").type("\r");
    EXPECT_THROW(runMainMenu(t.app), EndOfProgram);
    EXPECT_EQ(during.substr(0, 80),
              std::string(22, ' ') + "Quenbradowick's Tollervanewickery " + std::string(24, ' '));
    // The two rows were joined at 80 characters each, so 80 + 25 is offset 25 of row 23.
    EXPECT_EQ(during.substr(80 + 25, 27), "Programmed by Quenbradowick");
    ASSERT_EQ(t.clock.pauses().size(), 1u);
    EXPECT_EQ(t.clock.pauses()[0], GetParam() == Program::kFivedays ? 5 : 10);
    EXPECT_EQ(t.screen.dump(), std::string(25, '\n'));
}

TEST_P(MenuScreenTest, SessionVisitsTheMenuItemsAndExits) {
    ScriptedApp t(GetParam());
    // The two presses reach item 3, then the digit 5 jumps to help and Enter opens it.
    t.keys.when("MAIN OPTIONS MENU").press(keys::kDown).press(keys::kDown);
    t.keys.when("3. Create/Edit/Delete Teams").type("5\r");
    t.keys.when("Press any key to continue").type("x");
    t.keys.when("IMPORTANT").type("y");
    t.keys.when("THE KEYS").type("z");
    // One press down and Enter opens the stats, so the highlight is back on item 1 after help. Had
    // it stayed on 5, the press would have reached 6 and ended the program.
    t.keys.when("MAIN OPTIONS MENU").press(keys::kDown).type("\r");
    t.keys.when("1. View Stats").type("3");
    t.keys.when("MAIN OPTIONS MENU").type("4\r");
    t.keys.when("1. Display Recentmost Score").type("5");
    t.keys.when("MAIN OPTIONS MENU").type("3\r");
    t.keys.when("1. Create Team").type("4");
    t.keys.when("MAIN OPTIONS MENU").type("6\r");
    EXPECT_EQ(runProgram(t.app, ""), 0);
    // No key left over means that every screen named above came up in turn.
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST_P(MenuScreenTest, StartRemovesTheTemporaryFileOfAKilledWrite) {
    ScriptedApp t(GetParam());
    // This process's own id: the program starting now has written nothing yet.
    const std::string leftover = ".tmp-" + std::to_string(::getpid()) + "-Ab3xYz";
    ASSERT_TRUE(t.workspace.appendText(leftover, "half a team").isOk());
    t.keys.when("MAIN OPTIONS MENU").type("6\r");
    EXPECT_EQ(runProgram(t.app, ""), 0);
    EXPECT_FALSE(t.workspace.exists(leftover));
}

TEST_P(MenuScreenTest, StartFinishesAChangeOfTwoFilesCutShortBetweenItsRenames) {
    ScriptedApp t(GetParam());
    ASSERT_TRUE(t.workspace.writeFileAtomic("ENG.stc", "old").isOk());
    ASSERT_TRUE(t.workspace.writeFileAtomic("AUS.stc", "old").isOk());
    // Stops the change after its journal is written and one of the two files renamed, which leaves
    // one file new and the other old.
    testing::KilledWorkspace killed(t.directory.path(), Workspace::CommitPoint::kJournalled, 1);
    const FileContent pair[] = {{"ENG.stc", "new"}, {"AUS.stc", "new"}};
    ASSERT_FALSE(killed.writeFilesAtomic(pair).isOk());
    t.keys.when("MAIN OPTIONS MENU").type("6\r");

    EXPECT_EQ(runProgram(t.app, ""), 0);

    for (const char* name : {"ENG.stc", "AUS.stc"}) {
        std::string bytes;
        ASSERT_TRUE(t.workspace.readFile(name, bytes).isOk());
        // The start completes the journalled change rather than undoing it, so both files hold the
        // new bytes.
        EXPECT_EQ(bytes, "new") << name;
    }
    // The exact listing also shows that no journal or temporary file stays behind after the
    // repair.
    EXPECT_EQ(t.workspace.list(""), (std::vector<std::string>{"AUS.stc", "ENG.stc"}));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, MenuScreenTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
