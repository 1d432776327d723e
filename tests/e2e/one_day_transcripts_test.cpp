// The transcripts of one seeded one-day match, kept as golden copies so that
// any change to a line, a column or a rule shows in review. `make golden`
// rewrites them; read the diff of tests/e2e/golden/ before committing it.
#include <gtest/gtest.h>

#include <string>

#include "golden.h"
#include "match_driver.h"
#include "scripted_app.h"
#include "shell/program.h"

namespace tv {
namespace {

using testing::kGoldenSeed;

TEST(OneDayTranscriptFilesTest, SeededMatchMatchesTheGoldenTranscripts) {
    testing::ScriptedApp t(Program::kFiftyover, kGoldenSeed);
    ASSERT_TRUE(testing::installSampleTeam(t.workspace, Program::kFiftyover, "ENG").isOk());
    ASSERT_TRUE(testing::installSampleTeam(t.workspace, Program::kFiftyover, "AUS").isOk());
    t.keys.when("MAIN OPTIONS MENU").type("1\r");
    testing::scriptComputerOneDayMatch(t.keys, "ENG", "AUS", "LORDS", 50);
    ASSERT_EQ(runProgram(t.app, ""), 0);
    ASSERT_EQ(t.keys.keysLeft(), 0u) << t.screen.dump();
    for (const std::string name : {"score.txt", "comm.txt"}) {
        std::string bytes;
        ASSERT_TRUE(t.workspace.readFile(name, bytes).isOk()) << name;
        testing::expectGolden("oneday_" + name, bytes);
    }
}

}  // namespace
}  // namespace tv
