/*
 * Drives the teams menu in both programs with scripted keys over a scratch workspace holding one
 * sample team, England. The tests choose an entry, answer the deletion screens, and then look at
 * the workspace to see whether the team's file survived. The programs differ in when the menu
 * returns, so fiftyover scripts need a closing 4 where fivedays scripts end with the action.
 */
#include "shell/teams_menu.h"

#include <gtest/gtest.h>

#include "match_driver.h"
#include "program_case_name.h"
#include "scripted_app.h"

namespace tv {
namespace {

using testing::ScriptedApp;

class TeamsMenuTest : public ::testing::TestWithParam<Program> {
  protected:
    // A failed install ends the test here, because a fatal failure in SetUp() keeps the body from
    // running.
    void SetUp() override {
        ASSERT_TRUE(testing::installSampleTeam(t.workspace, GetParam(), "ENG").isOk());
    }
    bool fivedays() const { return GetParam() == Program::kFivedays; }
    std::string file() const { return teamFileName(GetParam(), "ENG"); }
    bool teamExists() const {
        std::string bytes;
        return t.workspace.readFile(file(), bytes).isOk();
    }

    ScriptedApp t{GetParam()};
};

TEST_P(TeamsMenuTest, DrawsTheEntriesAndIgnoresOtherKeys) {
    t.keys.when("3. Delete Teams").type("x0 4");
    runTeamsMenu(t.app);
    // Offset 26 is column 27, and the 19 characters take in the blanks around the entry, so its
    // padding is checked too.
    EXPECT_EQ(t.row(12).substr(26, 19), "  1. Create Team   ");
    EXPECT_EQ(t.row(13).substr(26, 19), "  2. Edit Teams    ");
    EXPECT_EQ(t.row(14).substr(26, 19), "  3. Delete Teams  ");
    EXPECT_EQ(t.row(15).substr(26, 19), fivedays() ? "  4. Back to Main  " : "  4. Exit          ");
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST_P(TeamsMenuTest, DeletionAsksOnceNamingTheTeamAndRemovesTheFile) {
    t.keys.when("3. Delete Teams").type("3");
    t.keys.when("TEAM DELETION").type("ENG\r");
    t.keys.when("Do you want to delete England ").type("y");
    t.keys.when("File Deleted").type(" ");
    // fivedays has already returned by now; a 4 queued for it would stay unread and spoil the key
    // count.
    if (!fivedays()) t.keys.when("3. Delete Teams").type("4");
    runTeamsMenu(t.app);
    EXPECT_FALSE(teamExists());
    EXPECT_EQ(t.keys.keysLeft(), 0u) << t.screen.dump();
}

// A code that names no team is not asked again, and nothing is deleted in its name.
TEST_P(TeamsMenuTest, DeletionOfAnUnknownCodeTakesOneTry) {
    t.keys.when("3. Delete Teams").type("3");
    t.keys.when("TEAM DELETION").type("XYZ\r");
    t.keys.when("Do you want to delete it ").type("y");
    // The notice is matched only up to the code, so one script serves whatever file name each
    // program builds from it.
    t.keys.when("File not found: XYZ").type(" ");
    if (!fivedays()) t.keys.when("3. Delete Teams").type("4");
    runTeamsMenu(t.app);
    EXPECT_TRUE(teamExists());
    EXPECT_EQ(t.screen.rowText(24).find("File Deleted"), std::string::npos);
}

TEST_P(TeamsMenuTest, DeletionOfAFileThatIsNotATeamKeepsIt) {
    const std::string bad = teamFileName(GetParam(), "BAD");
    // The name is a proper team file name and only the content is wrong, so the refusal must come
    // from reading the file.
    ASSERT_TRUE(t.workspace.writeFileAtomic(bad, "a letter, not a team\r\n").isOk());
    t.keys.when("3. Delete Teams").type("3");
    t.keys.when("TEAM DELETION").type("BAD\r");
    // The y only dismisses the notice. It must not be taken as consent to delete, which the
    // exists() check below would reveal.
    t.keys.when("Not a team file, left as it is").type("y");
    if (!fivedays()) t.keys.when("3. Delete Teams").type("4");
    runTeamsMenu(t.app);
    EXPECT_TRUE(t.workspace.exists(bad));
    EXPECT_EQ(t.keys.keysLeft(), 0u) << t.screen.dump();
}

TEST_P(TeamsMenuTest, FivedaysLeavesAfterOneActionAndFiftyoverAsksAgain) {
    t.keys.when("3. Delete Teams").type("3");
    t.keys.when("TEAM DELETION").type("ENG\r");
    t.keys.when("Do you want to delete England ").type("n");
    if (!fivedays()) t.keys.when("3. Delete Teams").type("4");
    runTeamsMenu(t.app);
    EXPECT_TRUE(teamExists());
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, TeamsMenuTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
