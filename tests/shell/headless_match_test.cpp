/*
 * Plays computer matches with nobody at the keyboard and checks what they leave: the returned
 * result, the screen object and score.txt. The fixture installs both teams in a scratch directory
 * first, then each match is built over that workspace with a seed and an optional poll callback.
 * The last test drives InterruptKeys alone, which turns such a callback into key presses.
 */
#include "shell/headless_match.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "match_driver.h"
#include "program_case_name.h"
#include "shell/batch_match.h"

namespace tv {
namespace {

MatchSetup englandAgainstAustralia(Program program) {
    return testing::computerMatchSetup(program, "ENG", "AUS",
                                       program == Program::kFivedays ? 3 : 25);
}

class HeadlessMatchTest : public ::testing::TestWithParam<Program> {
  protected:
    void SetUp() override {
        for (const char* code : {"ENG", "AUS"})
            ASSERT_TRUE(testing::installSampleTeam(workspace, GetParam(), code).isOk());
    }

    // Must stay declared before workspace: members are initialised in this order, and workspace
    // takes its path from the directory.
    ScratchDirectory directory;
    Workspace workspace{directory.path()};
};

TEST_P(HeadlessMatchTest, PlaysWholeMatchesWithoutWritingAScreenCell) {
    const Screen blank;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        HeadlessMatch match(workspace, GetParam(), seed, nullptr);
        const MatchEnd end = match.play(englandAgainstAustralia(GetParam()));
        EXPECT_TRUE(end.played) << "seed " << seed;
        EXPECT_TRUE(match.transcriptProblem().empty()) << match.transcriptProblem();
        // The dump alone would not show text drawn and then erased, so the version is compared
        // with a blank screen's as well.
        EXPECT_EQ(match.screen().version(), blank.version()) << "seed " << seed;
        EXPECT_EQ(match.screen().dump(), blank.dump()) << "seed " << seed;
        // The final screen is still told, for a batch to read its lines.
        const std::vector<std::string> rows = rowsOf(end.finalScreen);
        // Screen rows count from 1 but the vector from 0, so row 18 is rows[17].
        EXPECT_NE(rows[18 - 1].find("Man of the match: "), std::string::npos) << "seed " << seed;
        const std::vector<std::string> score = testing::fileLines(workspace, "score.txt");
        EXPECT_LT(testing::findLine(score, "Man of the match: "), score.size()) << "seed " << seed;
    }
}

TEST_P(HeadlessMatchTest, AnInterruptionQuitsTheMatchWithoutAQuestion) {
    int polls = 0;
    // The callback answers false 100 times and true from the 101st poll on, so the match is well
    // under way when it is interrupted.
    HeadlessMatch match(workspace, GetParam(), 7, [&polls] { return ++polls > 100; });
    const MatchEnd end = match.play(englandAgainstAustralia(GetParam()));
    EXPECT_FALSE(end.played);
    EXPECT_TRUE(end.finalScreen.empty());
    EXPECT_EQ(match.screen().version(), Screen().version());
    const std::vector<std::string> score = testing::fileLines(workspace, "score.txt");
    EXPECT_LT(testing::findLine(score, "MATCH ABANDONED"), score.size());
}

TEST_P(HeadlessMatchTest, ATeamThatCannotBeLoadedIsAnErrorNotAMatch) {
    MatchSetup setup = englandAgainstAustralia(GetParam());
    // SetUp installs ENG and AUS, so there is no file for XYZ in the workspace.
    setup.teamFile2 = teamFileName(GetParam(), "XYZ");
    HeadlessMatch match(workspace, GetParam(), 1, nullptr);
    EXPECT_THROW(match.play(setup), std::runtime_error);
    EXPECT_EQ(match.screen().version(), Screen().version());
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, HeadlessMatchTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

TEST(InterruptKeysTest, NoKeyIsEverTypedAndAnInterruptionIsTheQuitKey) {
    bool interrupted = false;
    InterruptKeys keys([&interrupted] { return interrupted; });
    EXPECT_EQ(keys.pollKey(), "");
    interrupted = true;
    EXPECT_EQ(keys.pollKey(), keys::kEscape);
    // Asked again on purpose: the quit key is not used up by the first poll, but lasts as long as
    // the callback says true.
    EXPECT_EQ(keys.pollKey(), keys::kEscape);
    EXPECT_FALSE(keys.waitForKey(1.0));
    EXPECT_THROW(keys.waitKey(), std::logic_error);
}

}  // namespace
}  // namespace tv
