// The transcripts of seeded one-day matches: one kept as golden copies so that
// any change to a line, a column or a rule shows in review (`make golden`
// rewrites them; read the diff of tests/e2e/golden/ before committing it), and
// chases whose last ball is a no ball.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_fixture.h"
#include "commentary_lines.h"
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

struct WinningNoBall {
    int overs;
    const char* seed;
    const char* ballLine;  // the start of the no ball's line, as far as its result
};

class WinningNoBallTest : public testing::BatchFixture,
                          public ::testing::WithParamInterface<WinningNoBall> {};

// A chase won by a no ball ends before the ball is bowled again: the no ball's line is ended
// with its own phrase, as a wide's line is, and the close of the innings keeps its layout.
TEST_P(WinningNoBallTest, LineOfTheNoBallIsFinishedBeforeTheCloseOfTheInnings) {
    const WinningNoBall& c = GetParam();
    install({"ENG", "AUS"}, Program::kFiftyover);
    BatchRequest r = request({"ENG", "AUS"}, 1, c.seed);
    r.program = Program::kFiftyover;
    r.days.reset();
    r.overs = c.overs;
    ASSERT_EQ(run(r), 0) << err.str();

    const std::vector<std::string> comm = testing::fileLines(workspace, "comm.txt");
    const std::size_t close =
        testing::findLine(comm, "End of innings", testing::findLine(comm, "End of innings") + 1);
    ASSERT_LT(close, comm.size());
    ASSERT_GE(close, 2u);
    const std::string& lastBall = comm[close - 2];
    const std::string start = std::string(c.ballLine) + ", ";
    EXPECT_TRUE(lastBall.starts_with(start) && lastBall.size() > start.size()) << lastBall;
    EXPECT_EQ(comm[close - 1], "");
    testing::expectBallLinesFinished(comm);
    testing::expectEndOfInningsBlocksInShape(comm, false);
}

INSTANTIATE_TEST_SUITE_P(
    Chases, WinningNoBallTest,
    ::testing::Values(WinningNoBall{25, "297", "19.3  Aldersey to Strathdee, no ball"},
                      WinningNoBall{33, "16", "32.1  Thist'wood to Strathdee, no ball"},
                      WinningNoBall{48, "36", "37.1  Merri'ther to Dunstable, no ball"},
                      WinningNoBall{50, "75", "36.1  Kilbride to Raven'orth, no ball"},
                      WinningNoBall{50, "293", "45.4  Cottingham to Fairw'ther, no ball"}),
    [](const auto& info) {
        return std::to_string(info.param.overs) + "OversSeed" + info.param.seed;
    });

}  // namespace
}  // namespace tv
