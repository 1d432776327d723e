#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match_driver.h"
#include "platform/workspace.h"
#include "score_card_reader.h"
#include "scripted_app.h"
#include "shell/program.h"
#include "stats/careers.h"
#include "teams/team_file.h"

namespace tv::testing {

// Whether any of the lines holds `text`.
inline bool holds(const std::vector<std::string>& lines, const std::string& text) {
    return findLine(lines, text) != lines.size();
}

// What a team file's careers and team record add up to after a match.
struct TeamTotals {
    long runs = 0;
    long wickets = 0;
    long innings = 0;
    int matches = 0;
    int won = 0;
    int lost = 0;
    int tied = 0;
};

// The totals over the first `players` slots of the file, and its team record.
inline TeamTotals careerTotals(const Workspace& workspace, const std::string& fileName,
                               int players) {
    TeamTotals totals;
    for (int n = 1; n <= players; ++n) {
        PlayerRecord record;
        EXPECT_TRUE(readRecord(workspace, fileName, n, record).isOk());
        totals.runs += record.runs;
        totals.wickets += record.wickets;
        totals.innings += record.innings;
    }
    PlayerRecord team;
    EXPECT_TRUE(readRecord(workspace, fileName, kTeamRecord, team).isOk());
    totals.matches = team.matches;
    totals.won = teamWon(team);
    totals.lost = teamLost(team);
    totals.tied = static_cast<int>(teamTied(team));
    return totals;
}

// Every card's runs and wickets add up from both sides, and its balls are the bowlers'.
inline void expectCardsAddUp(const std::vector<InningsFigures>& cards) {
    for (const auto& card : cards) {
        SCOPED_TRACE(card.title);
        EXPECT_EQ(card.batsmenRuns + card.extras, card.total);
        EXPECT_EQ(card.bowlersRuns + card.byes + card.legByes, card.total);
        EXPECT_EQ(card.batsmenOut, card.wickets);
        EXPECT_EQ(card.bowlersWickets + card.runOuts, card.wickets);
        EXPECT_EQ(card.bowlersBalls, card.balls);
    }
}

// A match of the program between the sample teams of England and Australia, chosen from the
// main menu; the test scripts the rest of the keys between start() and finish().
class ComputerMatchSession : public ::testing::Test {
  protected:
    explicit ComputerMatchSession(Program program) : program_(program) {}

    void start(std::uint64_t seed, std::function<void(ScriptedApp&)> watch = {}) {
        t = std::make_unique<ScriptedApp>(program_, seed);
        if (watch) watch(*t);
        ASSERT_TRUE(installSampleTeam(t->workspace, program_, "ENG").isOk());
        ASSERT_TRUE(installSampleTeam(t->workspace, program_, "AUS").isOk());
        t->keys.when("MAIN OPTIONS MENU").type("1\r");
    }

    void finish() {
        EXPECT_EQ(runProgram(t->app, ""), 0);
        score = fileLines(t->workspace, "score.txt");
        comm = fileLines(t->workspace, "comm.txt");
    }

    std::unique_ptr<ScriptedApp> t;
    std::vector<std::string> score;
    std::vector<std::string> comm;

  private:
    Program program_;
};

}  // namespace tv::testing
