/*
 * Runs deleteTeam against a scripted screen and keyboard, for both programs, and checks the
 * question, the outcome on disk and the notices. Tests put a team file into the session's
 * workspace, queue the keys, and then call deleteTeam. The keys must be queued first because the
 * call handles the whole dialogue before it returns. Afterwards the tests look at screen rows 22
 * to 24, the workspace and the number of unused keys, where zero means the dialogue took all the
 * expected input.
 */
#include "teams/team_deletion.h"

#include <gtest/gtest.h>

#include <string>

#include "program_case_name.h"
#include "scripted_app.h"
#include "teams/player_record.h"
#include "teams/team_file.h"

namespace tv {
namespace {

// The team record and the marker are enough for a file that passes isValidTeamFile; no players are
// needed. A failed ASSERT here leaves this helper only, and the calling test goes on.
void addNamedTeam(Workspace& workspace, const std::string& fileName, const std::string& name) {
    PlayerRecord team;
    team.name = name;
    TeamFile file = TeamFile::create(fileName);
    file.write(kTeamRecord, team);
    file.write(kMarkerRecord, markerRecord());
    ASSERT_TRUE(file.commit(workspace).isOk());
}

std::string emptyRow() {
    return std::string(80, ' ');
}

// GetParam is already usable in the member initializer, so each test starts with a session for its
// own program. The extension comes from the app, so the same test works on both kinds of file.
class TeamDeletionTest : public ::testing::TestWithParam<Program> {
  protected:
    std::string file(const std::string& code) const { return code + t.app.teamExtension(); }

    testing::ScriptedApp t{GetParam()};
};

// Blanks and zero bytes are stripped from both ends of the stored name, and if nothing remains the
// question says "it". Two blanks follow the name in the question.
TEST_P(TeamDeletionTest, QuestionNamesTheTeamWithoutSurroundingBlanks) {
    struct Case {
        std::string stored;
        std::string asked;
    };
    const Case cases[] = {
        {"England", "England"},
        {"  Kenya  ", "Kenya"},
        {"", "it"},
        {"   ", "it"},
        {std::string(20, '\0'), "it"},
        {std::string("\0 Oman\0\0", 9), "Oman"},
    };
    for (const Case& c : cases) {
        testing::ScriptedApp session(GetParam());
        std::string fileName = "ENG" + std::string(session.app.teamExtension());
        addNamedTeam(session.workspace, fileName, c.stored);
        session.keys.type("n");

        deleteTeam(session.app, fileName);

        std::string question = "Do you want to delete " + c.asked + "  [Y/N]?";
        EXPECT_EQ(session.row(22).substr(0, question.size()), question)
            << ::testing::PrintToString(c.stored);
    }
}

// With two teams present, the script waits for Australia in the question, so a name taken from the
// wrong file would not match.
TEST_P(TeamDeletionTest, QuestionNamesTheTeamOfTheFileBeingDeleted) {
    addNamedTeam(t.workspace, file("ENG"), "England");
    addNamedTeam(t.workspace, file("AUS"), "Australia");
    t.keys.when("Do you want to delete Australia ").type("y").when("File Deleted").type(" ");

    deleteTeam(t.app, file("AUS"));

    EXPECT_FALSE(t.workspace.exists(file("AUS")));
    EXPECT_TRUE(t.workspace.exists(file("ENG")));
}

TEST_P(TeamDeletionTest, AnsweringNoLeavesTheFileAndSaysNothing) {
    addNamedTeam(t.workspace, file("ENG"), "England");
    t.keys.type("n");

    deleteTeam(t.app, file("ENG"));

    EXPECT_TRUE(isValidTeamFile(t.workspace, GetParam(), file("ENG")));
    EXPECT_EQ(t.row(23), emptyRow());
    EXPECT_EQ(t.row(24), emptyRow());
}

// Also covers the upper-case answer and a file name given in lower case, which must reach the file
// stored as ENG. Row 22 must be blank again once the question is answered.
TEST_P(TeamDeletionTest, AnsweringYesRemovesTheFileAndSaysSoUntilAKey) {
    addNamedTeam(t.workspace, file("ENG"), "England");
    t.keys.type("Y").when("File Deleted").type("x");

    deleteTeam(t.app, file("eng"));

    EXPECT_FALSE(t.workspace.exists(file("ENG")));
    EXPECT_EQ(t.row(22), emptyRow());
    // Centred: (80 - 12) / 2 = 34; the key is written just after the notice.
    EXPECT_EQ(t.row(24), std::string(33, ' ') + "File Deletedx" + std::string(34, ' '));
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

// The name cannot be read, so the question falls back to "it". Looking for the name must not leave
// an empty file behind.
TEST_P(TeamDeletionTest, MissingFileIsAskedAboutAsItAndNeverCreated) {
    t.keys.type("n");

    deleteTeam(t.app, file("ZZZ"));

    EXPECT_EQ(t.row(22).substr(0, 30), "Do you want to delete it  [Y/N");
    EXPECT_FALSE(t.workspace.exists(file("ZZZ")));
}

TEST_P(TeamDeletionTest, FileThatIsNotATeamFileIsReportedAndNeverDeleted) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string unmarked(2548, '\0');
    // Overwrites 15 bytes with 15 characters, so the length stays at 2548 and the file can be told
    // apart only by its content.
    unmarked.replace(18 * 128 + 2, 15, "quenbradowick's");
    const Case cases[] = {
        {"a text file", "not a team\r\n"},
        {"an empty file", ""},
        {"a team-sized file without the marker", unmarked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScriptedApp session(GetParam());
        std::string fileName = "BAD" + std::string(session.app.teamExtension());
        ASSERT_TRUE(session.workspace.writeFileAtomic(fileName, c.bytes).isOk());
        // The key that dismisses the report is deliberately y: it must not be taken as consent to
        // a deletion.
        session.keys.when("Not a team file, left as it is: " + fileName).type("y");

        deleteTeam(session.app, fileName);

        std::string bytes;
        ASSERT_TRUE(session.workspace.readFile(fileName, bytes).isOk());
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_FALSE(session.screen.contains("Do you want to delete"));
        EXPECT_FALSE(session.screen.contains("File Deleted"));
        EXPECT_EQ(session.keys.keysLeft(), 0u) << session.screen.dump();
    }
}

// The file is readable and valid, so the dialogue gets as far as the removal and fails there. The
// app is built by hand to use the failing workspace, but shares the fixture's screen and keys so
// the usual checks still apply.
TEST_P(TeamDeletionTest, RemovalThatFailsIsReportedAndKeepsTheFile) {
    class StuckWorkspace : public Workspace {
      public:
        using Workspace::Workspace;
        // Overriding this one operation leaves reading and committing to the real workspace.
        Status remove(std::string_view name) override {
            return Status::ioError("Cannot delete " + std::string(name) + ": busy");
        }
    };
    StuckWorkspace workspace(t.directory.path());
    App app(t.screen, t.keys, t.clock, workspace, t.random, GetParam());
    addNamedTeam(workspace, file("ENG"), "England");
    t.keys.type("y").when("Cannot delete ENG").type(" ");

    deleteTeam(app, file("ENG"));

    EXPECT_TRUE(isValidTeamFile(workspace, GetParam(), file("ENG")));
    EXPECT_FALSE(t.screen.contains("File Deleted"));
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

// The question calls a missing file "it", so ZZZ on the screen can come only from the report of
// the failed removal.
TEST_P(TeamDeletionTest, RemovingAFileThatIsGoneIsReported) {
    t.keys.type("y").when("ZZZ").type(" ");

    deleteTeam(t.app, file("ZZZ"));

    EXPECT_FALSE(t.screen.contains("File Deleted"));
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, TeamDeletionTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

TEST(TeamDeletionWithoutCodeTest, FiftyoverReturnsAtOnceButFivedaysAsks) {
    // A file named by the extension alone exists, so only the rule can keep it from the question.
    testing::ScriptedApp fiftyover(Program::kFiftyover);
    addNamedTeam(fiftyover.workspace, ".src", "Nameless");

    // No keys are queued, since the call is expected to return without asking.
    deleteTeam(fiftyover.app, ".src");

    EXPECT_TRUE(fiftyover.workspace.exists(".src"));
    EXPECT_EQ(fiftyover.row(22), emptyRow());

    testing::ScriptedApp fivedays(Program::kFivedays);
    addNamedTeam(fivedays.workspace, ".stc", "Nameless");
    // The same kind of name does bring up the question here, and answering n keeps the file for
    // the check below.
    fivedays.keys.when("Do you want to delete Nameless ").type("n");

    deleteTeam(fivedays.app, ".stc");

    EXPECT_TRUE(fivedays.workspace.exists(".stc"));
}

}  // namespace
}  // namespace tv
