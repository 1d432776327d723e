/*
 * Checks how the sample teams of an installed copy are found from the path of the program, and how
 * they are copied into a directory of play. The fixture builds the installed tree and an empty
 * play directory first, then each test looks up or copies from there. A copy reports how many
 * teams it made, and 0 when the directory already has a team for that program.
 */
#include "shell/sample_teams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "match_driver.h"
#include "platform/workspace.h"
#include "teams/team_file.h"

namespace tv {
namespace {

// An installed copy in a scratch directory: PREFIX/bin/fivedays and
// PREFIX/share/tollervane/teams with the sample teams of both programs.
class SampleTeamsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(bin());
        std::filesystem::create_directories(samples());
        Workspace shared(samples());
        // Both programs' teams share one directory, so a copy that ignored the program would bring
        // four files and not two.
        for (const char* code : {"ENG", "AUS"}) {
            ASSERT_TRUE(testing::installSampleTeam(shared, Program::kFivedays, code).isOk());
            ASSERT_TRUE(testing::installSampleTeam(shared, Program::kFiftyover, code).isOk());
        }
        std::filesystem::create_directories(playPath());
    }

    std::filesystem::path bin() const { return prefix_.path() / "bin"; }
    std::filesystem::path samples() const {
        return prefix_.path() / "share" / "tollervane" / "teams";
    }
    std::filesystem::path playPath() const { return prefix_.path() / "play"; }

    ScratchDirectory prefix_;
};

TEST_F(SampleTeamsTest, AreFoundBesideTheBinDirectoryOfTheProgram) {
    std::optional<std::filesystem::path> found = sampleTeamsBeside(bin() / "fivedays");
    ASSERT_TRUE(found.has_value());
    // Compares the directories themselves and not their spelling, so a found path that goes
    // through ".." would also match.
    EXPECT_TRUE(std::filesystem::equivalent(*found, samples()));
}

TEST_F(SampleTeamsTest, AreNotFoundForAProgramOutsideAnInstalledCopy) {
    EXPECT_FALSE(sampleTeamsBeside(playPath() / "build" / "fivedays").has_value());
}

TEST_F(SampleTeamsTest, ADirectoryWithoutTeamsGetsTheTeamsOfItsProgramOnly) {
    Workspace play(playPath());
    EXPECT_EQ(copySampleTeams(samples(), play, Program::kFivedays), 2);
    EXPECT_EQ(play.list(".stc"), (std::vector<std::string>{"AUS.stc", "ENG.stc"}));
    EXPECT_TRUE(play.list(".src").empty());
    EXPECT_TRUE(isValidTeamFile(play, Program::kFivedays, "ENG.stc"));

    // The .stc files from the first copy do not count as teams of fiftyover, so its own two still
    // arrive.
    EXPECT_EQ(copySampleTeams(samples(), play, Program::kFiftyover), 2);
    EXPECT_EQ(play.list(".src"), (std::vector<std::string>{"AUS.src", "ENG.src"}));
}

TEST_F(SampleTeamsTest, ADirectoryWithATeamOfItsOwnIsLeftAsItIs) {
    Workspace play(playPath());
    // IND is not among the samples, so the 0 below comes from the directory having a team at all
    // and not from a clash of names.
    ASSERT_TRUE(testing::installSampleTeam(play, Program::kFivedays, "IND").isOk());
    EXPECT_EQ(copySampleTeams(samples(), play, Program::kFivedays), 0);
    EXPECT_EQ(play.list(".stc"), (std::vector<std::string>{"IND.stc"}));
}

// The file is empty and its extension is in capitals, yet it stops the copy. The inner block
// closes the stream before the directory is looked at.
TEST_F(SampleTeamsTest, ATeamInAnyCaseCountsAsOne) {
    { std::ofstream own(playPath() / "mine.STC"); }
    Workspace play(playPath());
    EXPECT_EQ(copySampleTeams(samples(), play, Program::kFivedays), 0);
}

}  // namespace
}  // namespace tv
