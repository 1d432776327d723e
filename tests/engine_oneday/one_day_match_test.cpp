// The ball, over and innings loops of a one-day match, driven through the whole
// program on the scripted platform with the control keys. In a fast match the
// engine polls once a delivery, just after drawing it, so a key pressed at poll
// n decides delivery n.
#include "engine_oneday/one_day_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437_chars.h"
#include "match_driver.h"
#include "scripted_app.h"
#include "shell/program.h"

namespace tv {
namespace {

using testing::ScriptedApp;

const std::string kCtrlW = "\x17";
const std::string kCtrlUnderscore = "\x1f";

// A bar's four columns with a figure between its sides, as the graph draws it.
std::string barWith(const std::string& figure) {
    return std::string(1, kBoxVertical) + figure + std::string(1, kBoxVertical);
}

// What the over graph showed at the end of each of its showings: the summary
// line and the screen itself.
struct GraphShowing {
    std::string summary;
    Screen screen;
};

class OneDayMatchLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing::installSampleTeam(t.workspace, Program::kFiftyover, "ENG").isOk());
        ASSERT_TRUE(testing::installSampleTeam(t.workspace, Program::kFiftyover, "AUS").isOk());
        t.keys.when("MAIN OPTIONS MENU").type("1\r");
        testing::scriptComputerOneDayMatch(t.keys, "ENG", "AUS", "LORDS", 50);
        // The last screen of a graph showing is held for three seconds.
        t.clock.onPause = [this](double seconds) {
            if (seconds == 3 && t.screen.rowText(23).find("Run Rate:") != std::string::npos) {
                graphs.push_back({t.screen.rowText(23), t.screen});
            }
        };
    }

    void pressAt(int from, int to, const std::string& key) {
        for (int poll = from; poll <= to; ++poll)
            t.keys.pressAtPoll(poll, key);
    }

    void play() {
        ASSERT_EQ(runProgram(t.app, ""), 0);
        ASSERT_EQ(t.keys.keysLeft(), 0u) << t.screen.dump();
        comm = testing::fileLines(t.workspace, "comm.txt");
        score = testing::fileLines(t.workspace, "score.txt");
    }

    std::size_t endOfFirstInnings() const { return testing::findLine(comm, "End of innings"); }

    ScriptedApp t{Program::kFiftyover, 31};
    std::vector<GraphShowing> graphs;
    std::vector<std::string> comm;
    std::vector<std::string> score;
};

TEST_F(OneDayMatchLoopTest, AWholeInningsWithoutAWicketEndsAfterBall300WithTheGraphTwice) {
    pressAt(1, 300, kCtrlUnderscore);
    play();
    const std::size_t end = endOfFirstInnings();
    ASSERT_LT(end, comm.size());
    EXPECT_NE(comm[end].find("End of innings (50.0 overs)"), std::string::npos) << comm[end];
    EXPECT_NE(comm[end + 1].find("%1200/0"), std::string::npos) << comm[end + 1];
    // Once at the last over's end and once at the innings end, both over all
    // fifty overs.
    ASSERT_GE(graphs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(graphs[i].summary.find("Overs: 50 "), std::string::npos) << graphs[i].summary;
        EXPECT_NE(graphs[i].summary.find(" 1200/0"), std::string::npos) << graphs[i].summary;
    }
    // The last screen of the graph holds overs 46-50, each a tall bar of 24 runs.
    const std::string tall = barWith("24");
    EXPECT_EQ(graphs[0].screen.rowText(1).substr(4, 24),
              tall + " " + tall + " " + tall + " " + tall + " " + tall);
}

TEST_F(OneDayMatchLoopTest, TheChaseEndsOnTheBallThatPassesTheTarget) {
    pressAt(1, 10, kCtrlW);
    // The cards at the end of the innings take three keys before the chase starts.
    pressAt(11, 14, kCtrlUnderscore);
    play();
    const std::size_t first = endOfFirstInnings();
    ASSERT_LT(first, comm.size());
    EXPECT_NE(comm[first].find("(1.4 overs)"), std::string::npos) << comm[first];
    const std::size_t second = testing::findLine(comm, "End of innings", first + 1);
    ASSERT_LT(second, comm.size());
    EXPECT_NE(comm[second].find("(0.1 overs)"), std::string::npos) << comm[second];
    ASSERT_GE(score.size(), 3u);
    EXPECT_NE(score[score.size() - 3].find(" won by 10 wickets"), std::string::npos)
        << score[score.size() - 3];
}

TEST_F(OneDayMatchLoopTest, TheTenthWicketOnASixthBallLeavesThatOverUnended) {
    pressAt(1, 4, kCtrlW);
    pressAt(5, 6, kCtrlUnderscore);
    pressAt(7, 12, kCtrlW);
    play();
    const std::size_t end = endOfFirstInnings();
    ASSERT_LT(end, comm.size());
    EXPECT_NE(comm[end].find("(2.0 overs)"), std::string::npos) << comm[end];
    const std::vector<std::string> firstInnings(comm.begin(), comm.begin() + end);
    EXPECT_EQ(testing::countLines(firstInnings, "End of over"), 1u);
    // The graph at the innings end shows the unended over as a maiden beside the
    // first.
    ASSERT_GE(graphs.size(), 1u);
    const Screen& graph = graphs[0].screen;
    EXPECT_EQ(graph.rowText(20).substr(9, 4), " MDN") << graph.dump();
    EXPECT_EQ(graph.rowText(14).substr(4, 4), barWith(" 8")) << graph.dump();
}

}  // namespace
}  // namespace tv
