// Whole one-day matches played through fiftyover's own screens on the scripted
// platform.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commentary_lines.h"
#include "match_driver.h"
#include "match_session.h"
#include "overs_by_bowler.h"
#include "score_card_reader.h"
#include "scripted_app.h"
#include "shell/program.h"
#include "teams/team_file.h"

namespace tv {
namespace {

using testing::careerTotals;
using testing::ScriptedApp;
using testing::TeamTotals;

// The eleven lines of the header that both transcripts start with.
constexpr std::size_t kHeaderLines = 11;

// A one-day squad fills all eighteen slots of its file.
constexpr int kSquad = 18;

// The most balls one bowler may bowl in an innings of `overs` overs.
int quotaBalls(int overs) {
    const double fifth = overs / 5.0;
    int whole = static_cast<int>(fifth);
    const double part = fifth - whole;
    if (part > 0.5 || (part == 0.5 && whole % 2 == 1)) ++whole;
    return 6 * whole;
}

class ComputerOneDayMatch : public testing::ComputerMatchSession {
  protected:
    ComputerOneDayMatch() : ComputerMatchSession(Program::kFiftyover) {}

    void play(std::uint64_t seed, int overs, std::function<void(ScriptedApp&)> watch = {}) {
        start(seed, std::move(watch));
        testing::scriptComputerOneDayMatch(t->keys, "ENG", "AUS", "LORDS", overs);
        finish();
        EXPECT_EQ(t->keys.keysLeft(), 0u) << t->screen.dump();
    }
};

void checkCardsAddUp(const std::vector<testing::InningsFigures>& cards, int overs) {
    testing::expectCardsAddUp(cards);
    for (const auto& card : cards) {
        SCOPED_TRACE(card.title);
        EXPECT_LE(card.mostBallsByABowler, quotaBalls(overs));
    }
}

// Every card adds up, no bowler passes his quota, the result follows from the
// totals, the careers grow by exactly what the cards show, both transcripts
// keep their blocks in order, and every ball line of the commentary is finished.
void checkMatch(const ScriptedApp& t, const std::vector<std::string>& score,
                const std::vector<std::string>& comm, int overs) {
    ASSERT_GE(score.size(), kHeaderLines);
    ASSERT_GE(comm.size(), kHeaderLines);
    for (std::size_t i = 0; i < kHeaderLines; ++i)
        EXPECT_EQ(score[i], comm[i]) << "header line " << i;
    EXPECT_EQ(score[4], std::to_string(overs) + " overs match");

    const std::vector<testing::InningsFigures> cards = testing::readInningsCards(score);
    ASSERT_EQ(cards.size(), 2u);
    checkCardsAddUp(cards, overs);
    EXPECT_EQ(testing::countLines(comm, "End of innings"), 2u);
    testing::expectBallLinesFinished(comm);
    testing::expectEndOfInningsBlocksInShape(comm, false);
    testing::expectBowlersKeepTheRules(comm, quotaBalls(overs) / 6, cards.size());

    ASSERT_TRUE(score.back().starts_with("Man of the match: ")) << score.back();
    const std::string result = score[score.size() - 3];
    const int first = cards[0].total;
    const int second = cards[1].total;
    if (second > first) {
        EXPECT_NE(result.find(" won by " + std::to_string(10 - cards[1].wickets) + " wickets"),
                  std::string::npos)
            << result;
    } else if (second == first) {
        EXPECT_NE(result.find(" tie with "), std::string::npos) << result;
    } else {
        EXPECT_NE(result.find(" won by " + std::to_string(first - second) + " runs"),
                  std::string::npos)
            << result;
    }
    EXPECT_TRUE(comm.back().starts_with("Man of the match: ") || comm[comm.size() - 1].empty())
        << comm.back();
    EXPECT_FALSE(testing::holds(comm, "MATCH ABANDONED"));

    const TeamTotals england = careerTotals(t.workspace, "ENG.src", kSquad);
    const TeamTotals australia = careerTotals(t.workspace, "AUS.src", kSquad);
    EXPECT_EQ(england.matches, 1);
    EXPECT_EQ(australia.matches, 1);
    EXPECT_EQ(england.won + england.lost + england.tied, 1);
    EXPECT_EQ(england.won, australia.lost);
    EXPECT_EQ(england.tied, australia.tied);
    EXPECT_EQ(england.runs + australia.runs, cards[0].batsmenRuns + cards[1].batsmenRuns);
    EXPECT_EQ(england.wickets + australia.wickets,
              cards[0].bowlersWickets + cards[1].bowlersWickets);
    EXPECT_TRUE(isValidTeamFile(t.workspace, Program::kFiftyover, "ENG.src"));
    EXPECT_TRUE(isValidTeamFile(t.workspace, Program::kFiftyover, "AUS.src"));
}

// The final screen shows the two scores, the result and the man of the match as
// the score transcript has them.
TEST_F(ComputerOneDayMatch, PlaysItselfFromTheMenuToTheResult) {
    Screen finalScreen;
    play(7, 50, [&finalScreen](ScriptedApp& app) {
        app.clock.onPause = [&app, &finalScreen](double seconds) {
            if (seconds == 5 && app.screen.contains("Man of the match: ")) finalScreen = app.screen;
        };
    });
    checkMatch(*t, score, comm, 50);
    ASSERT_TRUE(finalScreen.contains("Man of the match: ")) << finalScreen.dump();
    EXPECT_EQ(finalScreen.rowText(18).substr(19, score.back().size()), score.back());
}

struct OversCase {
    const char* name;
    int overs;
};

class SeededOneDayMatches : public ComputerOneDayMatch,
                            public ::testing::WithParamInterface<OversCase> {};

TEST_P(SeededOneDayMatches, AllEndAndAddUp) {
    const int overs = GetParam().overs;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        play(seed * 7919 + static_cast<std::uint64_t>(overs), overs);
        checkMatch(*t, score, comm, overs);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Overs, SeededOneDayMatches,
                         ::testing::Values(OversCase{"TwentyFive", 25}, OversCase{"Forty", 40},
                                           OversCase{"Fifty", 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// Quits at different moments, from the first ball to the last over of the chase (each match is
// played through once to count its polls, then again with the quit): both transcripts end
// abandoned, the commentary's closes of the innings keep their layout, the innings cards
// still add up with as many balls as the bowlers bowled, and neither team file
// records a result.
TEST_F(ComputerOneDayMatch, QuitsAtAnyMomentLeaveAbandonedTranscriptsAndNoResult) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        play(seed * 104729, 40);
        const long polls = t->keys.polls();
        start(seed * 104729);
        testing::scriptComputerOneDayMatchSetup(t->keys, "ENG", "AUS", "LORDS", 40);
        t->keys.pressAtPoll(1 + polls * static_cast<long>(seed) / 13, keys::kEscape);
        t->keys.when("Do you really want to quit").type("y");
        finish();
        ASSERT_GE(comm.size(), 2u);
        ASSERT_GE(score.size(), 2u);
        EXPECT_EQ(score[score.size() - 2], std::string(31, ' ') + "MATCH ABANDONED");
        EXPECT_EQ(comm[comm.size() - 2], "MATCH ABANDONED");
        EXPECT_FALSE(testing::holds(comm, "Man of the match: "));
        testing::expectEndOfInningsBlocksInShape(comm, false);
        checkCardsAddUp(testing::readInningsCards(score), 40);
        const TeamTotals england = careerTotals(t->workspace, "ENG.src", kSquad);
        const TeamTotals australia = careerTotals(t->workspace, "AUS.src", kSquad);
        EXPECT_EQ(england.matches, 1);
        EXPECT_EQ(england.won + england.lost + england.tied, 0);
        EXPECT_EQ(australia.won + australia.lost + australia.tied, 0);
        EXPECT_TRUE(isValidTeamFile(t->workspace, Program::kFiftyover, "ENG.src"));
        EXPECT_TRUE(isValidTeamFile(t->workspace, Program::kFiftyover, "AUS.src"));
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace tv
