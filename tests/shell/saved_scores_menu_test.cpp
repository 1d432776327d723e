/*
 * Runs the saved scores menu in both programs against scripted keys and checks the screens it
 * draws. Keys are queued to wait for a given text on the screen, then runSavedScoresMenu() plays
 * them through, and the recorded pictures are read afterwards. A key count of zero at the end
 * shows that the menu took the whole script.
 */
#include "shell/saved_scores_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "program_case_name.h"
#include "screen_watch.h"

namespace tv {
namespace {

class SavedScoresMenuTest : public ::testing::TestWithParam<Program> {
  protected:
    bool fivedays() const { return GetParam() == Program::kFivedays; }

    testing::RecordedApp r{GetParam()};
};

TEST_P(SavedScoresMenuTest, DrawsTheEntriesIgnoresOtherKeysAndLeavesOnFive) {
    r.t.keys.when("4. Commentry File").type("x06\r5");
    runSavedScoresMenu(r.app);

    EXPECT_EQ(r.t.keys.keysLeft(), 0u);
    const std::string margin(24, ' ');
    // The five entries fill rows 11 to 15 in fivedays and 12 to 16 in fiftyover. Rows count from 1
    // and the picture from 0, hence first + n - 1 below.
    const int first = fivedays() ? 11 : 12;
    const char* entries[] = {"1. Display Recentmost Score", "2. Load Score File",
                             "3. Delete Score File", "4. Commentry File",
                             fivedays() ? "5. Back to Main Menu" : "5. Exit"};
    const testing::ScreenPicture& menu = r.pictures().front();
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(menu[static_cast<std::size_t>(first + n - 1)], margin + entries[n]);
    // In fivedays the cursor stays at entry 5: row 11 + 4 = 15, column 25 after the 24 blanks.
    EXPECT_EQ(r.t.screen.row(), fivedays() ? 15 : 1);
    EXPECT_EQ(r.t.screen.column(), fivedays() ? 25 : 1);
    EXPECT_FALSE(r.t.screen.cursorVisible());
}

// fivedays shows the sub-menu again after each action until 5; fiftyover goes back to the
// main menu after one.
TEST_P(SavedScoresMenuTest, FivedaysAsksAgainAndFiftyoverLeavesAfterOneAction) {
    r.t.keys.when("1. Display Recentmost Score").type("1");
    r.t.keys.when("File not found: score.txt").type(" ");
    if (fivedays()) r.t.keys.when("1. Display Recentmost Score").type("5");
    runSavedScoresMenu(r.app);

    EXPECT_EQ(r.t.keys.keysLeft(), 0u) << r.t.screen.dump();
    // Menu, notice and menu again make three pictures; fiftyover stops after menu and notice.
    EXPECT_EQ(r.pictures().size(), fivedays() ? 3u : 2u);
}

TEST_P(SavedScoresMenuTest, EachEntryOpensItsScreen) {
    struct Case {
        const char* key;
        const char* shows;
        const char* leave;
        const char* notice;
    };
    const Case cases[] = {
        {"2", "without extension", "\x1b", nullptr},
        // The delete screen takes ESC as the end of an empty name.
        {"3", "Enter Filename: ", "\x1b", "File not found: .sct"},
        {"4", "1. Recentmost Comm file", "3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh app for each case keeps its keys and screen apart from the other cases.
        testing::RecordedApp session(GetParam());
        session.t.keys.type(c.key);
        session.t.keys.when(c.shows).type(c.leave);
        if (c.notice) session.t.keys.when(c.notice).type(" ");
        if (fivedays()) session.t.keys.when("4. Commentry File").type("5");
        runSavedScoresMenu(session.app);
        EXPECT_EQ(session.t.keys.keysLeft(), 0u) << session.t.screen.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, SavedScoresMenuTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
