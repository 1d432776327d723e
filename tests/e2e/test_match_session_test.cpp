// Whole Test matches played through the program's own screens on the scripted platform.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "commentary_lines.h"
#include "match_driver.h"
#include "match_session.h"
#include "overs_by_bowler.h"
#include "score_card_reader.h"
#include "screen_watch.h"
#include "scripted_app.h"
#include "shell/program.h"
#include "teams/team_file.h"

namespace tv {
namespace {

using testing::careerTotals;
using testing::holds;
using testing::isBallLine;
using testing::ScriptedApp;
using testing::TeamTotals;

// The eleven who played: the careers of slots 1 to 11.
constexpr int kEleven = 11;

class ComputerTestMatch : public testing::ComputerMatchSession {
  protected:
    ComputerTestMatch() : ComputerMatchSession(Program::kFivedays) {}

    void play(std::uint64_t seed, std::function<void(ScriptedApp&)> watch = {}) {
        start(seed, std::move(watch));
        testing::scriptComputerTestMatch(t->keys, "ENG", "AUS", "LORDS");
        finish();
        EXPECT_EQ(t->keys.keysLeft(), 0u) << t->screen.dump();
    }
};

// A line of its own straight after a ball line is the milestone of that ball.
bool isMilestoneLine(const std::string& line) {
    return !line.empty() && line[0] != ' ' && !isBallLine(line);
}

bool isStrokeOffTheBat(const std::string& ballLine) {
    for (const char* words :
         {", one run, ", ", two runs, ", ", three runs, ", ", FOUR, ", ", SIX, "}) {
        if (ballLine.find(words) != std::string::npos) return true;
    }
    return false;
}

// The day and time of every innings' close, blanks between the words made single.
std::vector<std::string> closesOfInnings(const std::vector<std::string>& lines, bool commentary) {
    std::vector<std::string> closes;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& line =
            commentary ? (lines[i].find("End of innings") != std::string::npos ? lines[i + 1] : "")
                       : lines[i];
        if (!line.starts_with(std::string(commentary ? 9 : 29, ' ') + "Day ")) continue;
        std::istringstream words(line);
        std::string day, number, time, half;
        words >> day >> number >> time >> half;
        closes.push_back(day + " " + number + " " + time + " " + half);
    }
    return closes;
}

// The days told as ended in the commentary, in order.
std::vector<int> endedDays(const std::vector<std::string>& comm) {
    std::vector<int> days;
    const std::string label = std::string(9, ' ') + "END OF DAY";
    for (const std::string& line : comm) {
        if (line.starts_with(label)) days.push_back(std::atoi(line.c_str() + label.size()));
    }
    return days;
}

// The commentary's ball lines: a wide's delivery bowled again writes its own line, and a
// milestone comes only with runs off the bat.
void checkBallLines(const std::vector<std::string>& comm) {
    for (std::size_t i = 0; i + 1 < comm.size(); ++i) {
        if (!isBallLine(comm[i])) continue;
        const std::string& next = comm[i + 1];
        if (comm[i].find(", wide, ") != std::string::npos) {
            EXPECT_TRUE(isBallLine(next)) << comm[i] << "\n" << next;
        } else if (isMilestoneLine(next)) {
            EXPECT_TRUE(isStrokeOffTheBat(comm[i])) << comm[i] << "\n" << next;
        }
    }
}

// Both transcripts close each innings at the same day and time; every day that ended before
// the day of the last close is told once, in order.
void checkCloses(const std::vector<std::string>& score, const std::vector<std::string>& comm) {
    const std::vector<std::string> closes = closesOfInnings(comm, true);
    EXPECT_EQ(closesOfInnings(score, false), closes);
    ASSERT_FALSE(closes.empty());
    const int lastDay = std::atoi(closes.back().c_str() + 4);
    std::vector<int> days;
    for (int day = 1; day < lastDay; ++day)
        days.push_back(day);
    EXPECT_EQ(endedDays(comm), days);
}

// Every innings card adds up, the bowlers keep the rules, the careers grow by exactly what the
// cards show, both transcripts have their blocks in order, every ball line is finished, and the
// summary speaks of the day the last card closed on.
void checkMatch(const ScriptedApp& t, const std::vector<std::string>& score,
                const std::vector<std::string>& comm) {
    ASSERT_GE(score.size(), 10u);
    ASSERT_GE(comm.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(score[i], comm[i]) << "header line " << i;
    EXPECT_EQ(score[9 - 1], std::string(37, ' ') + "-X-");

    std::vector<testing::InningsFigures> cards = testing::readInningsCards(score);
    ASSERT_GE(cards.size(), 1u);
    ASSERT_LE(cards.size(), 4u);
    testing::expectCardsAddUp(cards);
    testing::expectBowlersKeepTheRules(comm, 0, cards.size());
    checkBallLines(comm);
    testing::expectBallLinesFinished(comm);
    testing::expectEndOfInningsBlocksInShape(comm, true);
    checkCloses(score, comm);
    testing::expectSummaryDayAsTheCard(comm, testing::lastCardDay(score));
    // The blocks in order (every farewell names the venue): one card per innings and the result in
    // score.txt; the innings, "END OF MATCH", the summary and the result in comm.txt.
    EXPECT_TRUE(score.back().starts_with("Man of the match: ")) << score.back();
    EXPECT_EQ(testing::countLines(score, "Fall of Wickets"), cards.size());
    EXPECT_EQ(testing::countLines(comm, "End of innings"), cards.size());
    const std::size_t endOfMatch = testing::findLine(comm, "END OF MATCH");
    const std::size_t summary = testing::findLine(comm, " from LORDS", endOfMatch);
    const std::size_t result = testing::findLine(comm, "Man of the match: ", summary);
    EXPECT_LT(testing::findLine(comm, "End of innings"), endOfMatch);
    EXPECT_LT(endOfMatch, summary);
    EXPECT_LT(summary, result);
    EXPECT_LT(result, comm.size());
    EXPECT_EQ(testing::findLine(comm, "End of over", endOfMatch), comm.size());
    EXPECT_FALSE(holds(comm, "MATCH ABANDONED"));

    TeamTotals england = careerTotals(t.workspace, "ENG.stc", kEleven);
    TeamTotals australia = careerTotals(t.workspace, "AUS.stc", kEleven);
    EXPECT_EQ(england.matches, 1);
    EXPECT_EQ(australia.matches, 1);
    long battingRuns = 0;
    long bowlingWickets = 0;
    for (const auto& card : cards) {
        battingRuns += card.batsmenRuns;
        bowlingWickets += card.bowlersWickets;
    }
    EXPECT_EQ(england.runs + australia.runs, battingRuns);
    EXPECT_EQ(england.wickets + australia.wickets, bowlingWickets);
    EXPECT_TRUE(isValidTeamFile(t.workspace, Program::kFivedays, "ENG.stc"));
    EXPECT_TRUE(isValidTeamFile(t.workspace, Program::kFivedays, "AUS.stc"));
}

// The final screen shows the result and the man of the match as the score transcript has them.
TEST_F(ComputerTestMatch, PlaysItselfFromTheMenuToTheResult) {
    Screen finalScreen;
    play(7, [&](ScriptedApp& app) {
        app.clock.onPause = [&app, &finalScreen](double seconds) {
            if (seconds == 5 && app.screen.contains("Man of the match: ")) finalScreen = app.screen;
        };
    });
    checkMatch(*t, score, comm);
    ASSERT_TRUE(finalScreen.contains("Man of the match: ")) << finalScreen.dump();
    EXPECT_EQ(finalScreen.rowText(18).substr(19, score.back().size()), score.back());
    const std::string resultLine = score[score.size() - 3];
    EXPECT_EQ(finalScreen.rowText(16).substr(19, resultLine.size()), resultLine);
}

TEST_F(ComputerTestMatch, ManySeededMatchesAllEndAndAddUp) {
    for (std::uint64_t seed = 1; seed <= 250; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        play(seed * 7919);
        checkMatch(*t, score, comm);
        if (HasFailure()) return;
    }
}

// Quits at different moments of different matches: both transcripts end with their abandoned
// result blocks, the commentary has no summary and its lines and closes are whole, and the team
// files stay valid.
TEST_F(ComputerTestMatch, QuitsAtAnyMomentLeaveAbandonedTranscripts) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        start(seed * 104729);
        testing::scriptComputerTestMatchSetup(t->keys, "ENG", "AUS", "LORDS");
        t->keys.pressAtPoll(static_cast<long>(30 + seed * 35), keys::kEscape);
        t->keys.when("Do you really want to quit").type("y");
        finish();
        ASSERT_GE(comm.size(), 2u);
        EXPECT_EQ(score.back(), "MATCH ABANDONED");
        EXPECT_EQ(comm[comm.size() - 2], "MATCH ABANDONED");
        EXPECT_FALSE(holds(comm, " from LORDS"));
        EXPECT_FALSE(holds(comm, "Man of the match: "));
        testing::expectBallLinesFinished(comm);
        testing::expectEndOfInningsBlocksInShape(comm, true);
        for (const auto& card : testing::readInningsCards(score)) {
            SCOPED_TRACE(card.title);
            EXPECT_EQ(card.bowlersBalls, card.balls);
            EXPECT_EQ(card.bowlersRuns + card.byes + card.legByes, card.total);
        }
        EXPECT_TRUE(isValidTeamFile(t->workspace, Program::kFivedays, "ENG.stc"));
        EXPECT_TRUE(isValidTeamFile(t->workspace, Program::kFivedays, "AUS.stc"));
        if (HasFailure()) return;
    }
}

// ESC pressed straight after a no ball ends the match before the ball is bowled again: the no
// ball's line is ended with its own phrase, and the innings closes in shape.
TEST_F(ComputerTestMatch, QuitAfterANoBallEndsItsLine) {
    start(1);
    testing::scriptComputerTestMatchSetup(t->keys, "ENG", "AUS", "LORDS");
    t->keys.pressAtPoll(129, keys::kEscape);
    t->keys.when("Do you really want to quit").type("y");
    finish();
    const std::size_t close = testing::findLine(comm, "End of innings (");
    ASSERT_LT(close, comm.size());
    EXPECT_EQ(comm[close - 2],
              "21.3  Tallis to Blackwood, no ball, May seem a bit unfare to "
              "Corey Tallis stepping over the crease only a few inches");
    testing::expectBallLinesFinished(comm);
    testing::expectEndOfInningsBlocksInShape(comm, true);
}

// In fast mode nothing clears the screen between overs: once the close of play's screen has
// been read (its two looks at the keyboard), the next day's first ball stands on a screen that
// holds none of its lines, the players' lines below the ball rows included.
TEST(TestMatchScreenTest, TheNextDayStartsWithoutTheCloseOfPlaysLines) {
    ScriptedApp t(Program::kFivedays, 20261231);
    for (const char* code : {"ENG", "AUS"})
        ASSERT_TRUE(testing::installSampleTeam(t.workspace, Program::kFivedays, code).isOk());
    t.keys.when("MAIN OPTIONS MENU").type("1\r");
    testing::scriptComputerTestMatch(t.keys, "ENG", "AUS", "LORDS");
    Screen closeOfPlay;
    bool dayJustClosed = false;
    int daysChecked = 0;
    testing::PolledKeyboard polled(t.keys, [&] {
        if (t.screen.contains("END OF DAY")) {
            closeOfPlay = t.screen;
            dayJustClosed = true;
            return;
        }
        if (!dayJustClosed) return;
        dayJustClosed = false;
        ++daysChecked;
        for (int row = 7; row <= 19; ++row) {
            const std::string line = closeOfPlay.rowText(row);
            if (line.find_first_not_of(' ') == std::string::npos) continue;
            EXPECT_NE(t.screen.rowText(row), line) << "row " << row << "\n" << t.screen.dump();
        }
    });
    App app(t.screen, polled, t.clock, t.workspace, t.random, Program::kFivedays);
    installShellHooks(app);
    EXPECT_EQ(runProgram(app, ""), 0);
    EXPECT_GE(daysChecked, 2);
}

// The offer after the final screen keeps the score transcript under the typed name.
class TestMatchEndTest : public ComputerTestMatch {};

TEST_F(TestMatchEndTest, KeepsTheScoreTranscriptUnderATypedName) {
    start(7);
    testing::scriptComputerTestMatchSetup(t->keys, "ENG", "AUS", "LORDS");
    t->keys.when("Man of the match").type(" ");
    t->keys.when(testing::kKeepScoreQuestion).type("y");
    t->keys.when("Enter Filename: ").type("lords96\r");
    t->keys.when("File saved as lords96.sct").type(" ");
    EXPECT_EQ(runProgram(t->app, ""), 0);

    EXPECT_EQ(t->keys.keysLeft(), 0u) << t->screen.dump();
    std::string scoreBytes;
    std::string kept;
    ASSERT_TRUE(t->workspace.readFile("score.txt", scoreBytes).isOk());
    ASSERT_TRUE(t->workspace.readFile("lords96.sct", kept).isOk());
    EXPECT_EQ(kept, scoreBytes);
    EXPECT_EQ(t->workspace.list(".sct"), std::vector<std::string>{"lords96.sct"});
}

}  // namespace
}  // namespace tv
