// The ball and over loops of a Test match, driven through the whole program on the scripted
// platform: the ball numbers of the transcript, and the keys pressed during play with what they
// do to the next delivery. In a fast match the engine polls once a delivery, so a key pressed
// at poll n acts on delivery n + 1.
#include "engine_test/test_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match_driver.h"
#include "scripted_app.h"
#include "shell/program.h"

namespace tv {
namespace {

using testing::ScriptedApp;

const std::string kCtrlE = "\x05";
const std::string kCtrlR = "\x12";
const std::string kCtrlW = "\x17";
const std::string kCtrlCaret = "\x1e";
const std::string kCtrlUnderscore = "\x1f";

bool isBallLine(const std::string& line) {
    std::size_t point = line.find('.');
    return point != std::string::npos && point > 0 && point + 4 < line.size() &&
           line.compare(point + 2, 2, "  ") == 0 && line.find_first_not_of("0123456789") == point;
}

class TestMatchLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing::installSampleTeam(t.workspace, Program::kFivedays, "ENG").isOk());
        ASSERT_TRUE(testing::installSampleTeam(t.workspace, Program::kFivedays, "AUS").isOk());
        t.keys.when("MAIN OPTIONS MENU").type("1\r");
        testing::scriptComputerTestMatch(t.keys, "ENG", "AUS", "LORDS");
    }

    void play() {
        ASSERT_EQ(runProgram(t.app, ""), 0);
        comm = testing::fileLines(t.workspace, "comm.txt");
    }

    // The ball lines of the first innings, in order.
    std::vector<std::string> firstInningsBalls() const {
        std::vector<std::string> balls;
        for (const std::string& line : comm) {
            if (line.find("End of innings") != std::string::npos) break;
            if (isBallLine(line)) balls.push_back(line);
        }
        return balls;
    }

    // The ball number of the n-th delivery (from 1) of the first innings.
    std::string deliveryNumber(std::size_t n) const {
        const std::string line = firstInningsBalls().at(n - 1);
        return line.substr(0, line.find("  "));
    }

    // Records the ball line standing on the screen whenever play pauses for `seconds`.
    std::vector<std::string>& ballLinesAtPauses(double seconds) {
        t.clock.onPause = [this, seconds](double pause) {
            if (pause != seconds) return;
            for (int row = 13; row >= 8; --row) {
                std::string text = t.screen.rowText(row);
                if (isBallLine(text)) {
                    pausedAt.push_back(text.substr(0, text.find("  ")));
                    return;
                }
            }
        };
        return pausedAt;
    }

    ScriptedApp t{Program::kFivedays, 99};
    std::vector<std::string> comm;
    std::vector<std::string> pausedAt;
};

// Each ball line carries the number of its delivery: a wide or no-ball's line and the line of
// the ball bowled again share it, and otherwise the numbers run 0.1 to 0.6, 1.1 and so on.
TEST_F(TestMatchLoopTest, BallNumbersRunOnAndRepeatAfterWidesAndNoBalls) {
    play();
    std::string previous;
    bool repeatDue = false;
    int extras = 0;
    for (const std::string& line : comm) {
        if (line.find("End of innings") != std::string::npos) previous.clear();
        if (!isBallLine(line)) continue;
        const std::string number = line.substr(0, line.find("  "));
        if (repeatDue) {
            EXPECT_EQ(number, previous) << line;
        } else if (previous.empty()) {
            EXPECT_EQ(number, "0.1") << line;
        } else {
            const std::size_t point = previous.find('.');
            const int over = std::stoi(previous.substr(0, point));
            const int ball = std::stoi(previous.substr(point + 1));
            const std::string next = ball == 6
                                         ? std::to_string(over + 1) + ".1"
                                         : std::to_string(over) + "." + std::to_string(ball + 1);
            EXPECT_EQ(number, next) << line;
        }
        repeatDue = line.find(", wide, ") != std::string::npos ||
                    line.find(", no ball ") != std::string::npos;
        extras += repeatDue;
        previous = number;
        if (HasFailure()) return;
    }
    EXPECT_GT(extras, 0) << "the match should have had a wide or a no-ball to check";
}

TEST_F(TestMatchLoopTest, CtrlWMakesEachNextDeliveryAWicketUntilAllOut) {
    for (int poll = 1; poll <= 10; ++poll)
        t.keys.pressAtPoll(poll, kCtrlW);
    play();
    const auto balls = firstInningsBalls();
    ASSERT_EQ(balls.size(), 11u);
    for (std::size_t i = 1; i < balls.size(); ++i)
        EXPECT_NE(balls[i].find(", OUT, "), std::string::npos) << balls[i];
    EXPECT_EQ(balls.back().substr(0, 5), "1.5  ");
}

TEST_F(TestMatchLoopTest, ControlKeysForFourSixAndChangedEndsOverrideTheDraw) {
    t.keys.pressAtPoll(1, kCtrlUnderscore).pressAtPoll(2, kCtrlCaret).pressAtPoll(3, kCtrlE);
    play();
    const auto balls = firstInningsBalls();
    ASSERT_GE(balls.size(), 4u);
    EXPECT_NE(balls[1].find(", FOUR, "), std::string::npos) << balls[1];
    EXPECT_NE(balls[2].find(", SIX, "), std::string::npos) << balls[2];
    // Ctrl+E puts the non-striker on strike and gets him out.
    EXPECT_NE(balls[3].find(", OUT, "), std::string::npos) << balls[3];
    const std::string strikerOfTheSix = balls[2].substr(balls[2].find(" to ") + 4);
    EXPECT_NE(balls[3].substr(balls[3].find(" to ") + 4, 6), strikerOfTheSix.substr(0, 6))
        << balls[2] << "\n"
        << balls[3];
}

TEST_F(TestMatchLoopTest, CtrlRBringsRainAfterTheNextBall) {
    t.keys.pressAtPoll(1, kCtrlR);
    play();
    std::size_t secondBall = comm.size();
    for (std::size_t i = 0; i < comm.size() && secondBall == comm.size(); ++i) {
        if (comm[i].starts_with("0.2  ")) secondBall = i;
    }
    ASSERT_LT(secondBall + 3, comm.size());
    EXPECT_EQ(comm[secondBall + 1], "");
    EXPECT_TRUE(comm[secondBall + 2].starts_with("      RAIN halts play at"))
        << comm[secondBall + 2];
    EXPECT_TRUE(comm[secondBall + 3].starts_with("         Play resumes at"))
        << comm[secondBall + 3];
}

// F turns fast mode off and on again: the balls in between pause for a second each.
TEST_F(TestMatchLoopTest, FastModeKeyTogglesTheSecondAfterEachBall) {
    auto& paused = ballLinesAtPauses(1);
    t.keys.pressAtPoll(1, "f").pressAtPoll(4, "F");
    play();
    EXPECT_EQ(paused,
              (std::vector<std::string>{deliveryNumber(2), deliveryNumber(3), deliveryNumber(4)}));
}

// L once from the start only settles slow mode off; a second L turns it on and fast mode off,
// two seconds a ball, until F brings fast play back.
TEST_F(TestMatchLoopTest, SlowModeKeyNeedsTwoPressesFromTheStart) {
    auto& paused = ballLinesAtPauses(1);
    t.keys.pressAtPoll(1, "L").pressAtPoll(2, "l").pressAtPoll(4, "F");
    play();
    ASSERT_GE(paused.size(), 4u);
    const std::vector<std::string> slowBalls(paused.begin(), paused.begin() + 4);
    EXPECT_EQ(slowBalls, (std::vector<std::string>{deliveryNumber(3), deliveryNumber(3),
                                                   deliveryNumber(4), deliveryNumber(4)}));
    // Later one-second pauses belong to the commentary (milestones), not to the balls.
    for (std::size_t i = 4; i < paused.size(); ++i)
        EXPECT_NE(paused[i], deliveryNumber(5)) << i;
}

TEST_F(TestMatchLoopTest, SKeyShowsTheBattingCardDuringAFastMatch) {
    bool cardShown = false;
    t.clock.onPause = [&](double seconds) {
        if (seconds == 2 && t.screen.contains("AUSTRALIA 1st INNINGS")) cardShown = true;
    };
    t.keys.pressAtPoll(1, "S");
    play();
    EXPECT_TRUE(cardShown);
}

// The user plays England: Australia are bowled out with Ctrl+W, and England's innings is declared
// with "d" at the next ball; an upper-case "D" earlier offers nothing.
TEST(UserTestMatchTest, LowerCaseDDeclaresTheUsersInningsAtTheNextBall) {
    ScriptedApp t{Program::kFivedays, 99};
    ASSERT_TRUE(testing::installSampleTeam(t.workspace, Program::kFivedays, "ENG").isOk());
    ASSERT_TRUE(testing::installSampleTeam(t.workspace, Program::kFivedays, "AUS").isOk());
    t.keys.when("MAIN OPTIONS MENU").type("1\r");
    t.keys.when("Days:").type("5\r");
    t.keys.when("Do you want to control a team").type("y");
    t.keys.when("SELECT YOUR TEAM").type("ENG\r");
    t.keys.when("SELECT OPPONENT").type("AUS\r");
    t.keys.when("Venue:").type("LORDS\r");
    t.keys.when("HOME TEAM").type("1");
    t.keys.when("PITCH CONDITION").type("2");
    t.keys.when("Pitch Condition:").type(" ");
    t.keys.when("Do you want to change the team/batting order").type("n");
    // With this seed Australia win the toss and bat; the user opens the bowling.
    t.keys.when("Toss Heads/Tails:").type("h");
    t.keys.when("Pick Next Bowler No:").type("\r");
    t.keys.when("Do you want to play in FAST mode").type("y");
    for (int poll = 1; poll <= 10; ++poll)
        t.keys.pressAtPoll(poll, kCtrlW);
    t.keys.when("END OF INNINGS").type(" ");
    t.keys.pressAtPoll(20, "D").pressAtPoll(30, "d");
    t.keys.when("Declare Innings").type("y");
    t.keys.when("INNINGS DECLARED").type(" ");
    t.keys.when("Pick Next Bowler No:").type("\r");
    t.keys.pressAtPoll(40, keys::kEscape);
    t.keys.when("Do you really want to quit").type("y");
    // A quit still closes the innings, and the user's innings card waits for the space bar.
    t.keys.when("Press SpaceBar to continue").type(" ");

    ASSERT_EQ(runProgram(t.app, ""), 0);
    EXPECT_EQ(t.keys.keysLeft(), 0u) << t.screen.dump();

    const auto comm = testing::fileLines(t.workspace, "comm.txt");
    int englandDeliveries = 0;
    int innings = 0;
    for (const std::string& line : comm) {
        if (line.find("End of innings") != std::string::npos) ++innings;
        if (innings == 1 && isBallLine(line)) ++englandDeliveries;
    }
    // Australia's eleven deliveries and the six pauses of the cards between the innings took
    // polls 1-17, so the "D" of poll 20 fell on England's 3rd delivery and offered nothing, and
    // the "d" of poll 30 declared at the 14th.
    EXPECT_EQ(englandDeliveries, 14);
    const auto score = testing::fileLines(t.workspace, "score.txt");
    bool declaredCard = false;
    for (const std::string& line : score)
        declaredCard |= line.find("INNINGS DECLARED") != std::string::npos;
    EXPECT_TRUE(declaredCard);
}

}  // namespace
}  // namespace tv
