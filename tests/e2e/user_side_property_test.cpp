// Seeded matches of both programs in which a user plays England with random but valid answers:
// his bowlers by number or ENTER, declarations, the follow-on, changes to the batting order,
// and S, P, G, F, L and d pressed at random balls. Every match ends, its cards add up, and its
// bowlers keep the rules of the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "match_driver.h"
#include "match_session.h"
#include "overs_by_bowler.h"
#include "score_card_reader.h"
#include "scripted_app.h"
#include "shell/program.h"

namespace tv {
namespace {

// A user who answers whatever the screen asks with a random valid answer, and presses a random
// key of play now and then.
class RandomUser : public Keyboard {
  public:
    RandomUser(const Screen& screen, Program program, std::uint64_t seed)
        : screen_(screen), program_(program), draws_(seed) {
        buildAnswers();
    }

    std::string waitKey() override {
        if (pending_.empty()) pending_ = answer();
        std::string key(1, pending_.front());
        pending_.erase(0, 1);
        return key;
    }
    std::string pollKey() override {
        if (!pending_.empty() || !chance(1, 25)) return {};
        const std::string keys = program_ == Program::kFivedays ? "SSFLdd" : "SSPGFL";
        const char key = keys[pick(keys.size())];
        ++playKeys;
        return std::string(1, key);
    }
    bool waitForKey(double) override { return !pending_.empty(); }

    // How many times the bowlers' screen came up before an innings' first ball.
    int openingPicks = 0;
    int picks = 0;
    int playKeys = 0;

  private:
    struct Answer {
        std::string shown;
        std::function<std::string()> keys;
        bool once = false;
        bool used = false;
    };

    bool chance(int in, int of) { return static_cast<int>(draws_() % of) < in; }
    std::size_t pick(std::size_t n) { return static_cast<std::size_t>(draws_() % n); }
    std::string number(int from, int to) {
        return std::to_string(from +
                              static_cast<int>(pick(static_cast<std::size_t>(to - from + 1))));
    }
    std::string either(const char* yes, const char* no, int in, int of) {
        return chance(in, of) ? yes : no;
    }

    // Later questions first: earlier ones may still stand on the screen beside them. The setup's
    // questions come once each.
    void buildAnswers() {
        auto always = [this](std::string shown, std::function<std::string()> keys) {
            answers_.push_back({std::move(shown), std::move(keys)});
        };
        auto once = [this](std::string shown, std::function<std::string()> keys) {
            answers_.push_back({std::move(shown), std::move(keys), true});
        };
        always(testing::kKeepScoreQuestion, [] { return "n"; });
        always("Man of the match: ", [] { return " "; });
        always("Press SpaceBar to continue", [] { return " "; });
        always("Declare Innings ", [this] { return either("y", "n", 1, 3); });
        always("to follow on", [this] { return either("y", "n", 1, 2); });
        always("Pick Next Bowler No: ", [this] { return bowlerNumber(); });
        always("Press any key to return, S to view", [this] { return either("\x1b", " ", 2, 3); });
        always("New Position:", [this] { return number(1, 11) + "\r"; });
        always("Player to move: ", [this] { return number(1, 11) + "\r"; });
        once("first? ", [this] { return either("t", "l", 1, 2); });
        once("eads/", [this] { return either("h", "t", 1, 2); });
        once("Do you want to change the team/batting order",
             [this] { return either("y", "n", 1, 3); });
        once("Pitch Condition:", [] { return " "; });
        once("PITCH CONDITION", [this] { return number(1, 4); });
        once("HOME TEAM", [this] { return number(1, 3); });
        once("Venue:", [] { return "LORDS\r"; });
        once("Do you want to play in FAST mode", [this] { return either("y", "n", 3, 4); });
        once("SELECT OPPONENT", [] { return "AUS\r"; });
        once("SELECT YOUR TEAM", [] { return "ENG\r"; });
        once("Do you want to control a team", [] { return "y"; });
        once("Days:", [this] { return number(3, 5) + "\r"; });
        once("Overs:", [this] { return number(25, 50) + "\r"; });
        once("MAIN OPTIONS MENU", [] { return "1\r"; });
    }

    // ENTER, or any player's number: the screen asks again after a refusal.
    std::string bowlerNumber() {
        const std::string header = screen_.rowText(1);
        if (header != lastPickHeader_) {
            ++picks;
            if (header.find("/0 (0 OVERS) ") != std::string::npos) ++openingPicks;
        }
        lastPickHeader_ = header;
        return chance(2, 5) ? "\r" : number(1, 11) + "\r";
    }

    std::string answer() {
        for (Answer& a : answers_) {
            if (a.used || !screen_.contains(a.shown)) continue;
            a.used = a.once;
            if (a.shown != "Pick Next Bowler No: ") lastPickHeader_.clear();
            return a.keys();
        }
        throw std::runtime_error("no answer for:\n" + screen_.dump());
    }

    const Screen& screen_;
    Program program_;
    std::mt19937_64 draws_;
    std::vector<Answer> answers_;
    std::string pending_;
    std::string lastPickHeader_;
};

struct PlayedMatch {
    std::vector<std::string> score;
    std::vector<std::string> comm;
    int openingPicks = 0;
    int picks = 0;
    int playKeys = 0;
};

PlayedMatch playAsTheUser(Program program, std::uint64_t seed) {
    testing::ScriptedApp t(program, seed);
    t.workspace.setDurableCommits(false);
    for (const char* code : {"ENG", "AUS"})
        EXPECT_TRUE(testing::installSampleTeam(t.workspace, program, code).isOk());
    RandomUser user(t.screen, program, seed);
    App app(t.screen, user, t.clock, t.workspace, t.random, program);
    installShellHooks(app);
    EXPECT_EQ(runProgram(app, ""), 0) << t.screen.dump();
    return {testing::fileLines(t.workspace, "score.txt"),
            testing::fileLines(t.workspace, "comm.txt"), user.openingPicks, user.picks,
            user.playKeys};
}

// The overs a side of the comm.txt header's "N overs match" may give one bowler.
int quotaOvers(const std::vector<std::string>& comm) {
    const std::size_t line = testing::findLine(comm, " overs match");
    return line == comm.size() ? 0 : (std::atoi(comm[line].c_str()) + 2) / 5;
}

// The innings the user's side fielded: the cards of Australia's innings.
std::size_t inningsFielded(const std::vector<testing::InningsFigures>& cards) {
    std::size_t n = 0;
    for (const auto& card : cards)
        n += card.title.find("AUSTRALIA") != std::string::npos;
    return n;
}

void checkMatch(Program program, const PlayedMatch& m) {
    const auto cards = testing::readInningsCards(m.score);
    if (program == Program::kFiftyover) {
        ASSERT_EQ(cards.size(), 2u);
    } else {
        ASSERT_GE(cards.size(), 1u);
        ASSERT_LE(cards.size(), 4u);
    }
    testing::expectCardsAddUp(cards);
    EXPECT_TRUE(m.score.back().starts_with("Man of the match: ")) << m.score.back();
    const int quota = quotaOvers(m.comm);
    EXPECT_EQ(quota > 0, program == Program::kFiftyover);
    for (const auto& card : cards) {
        if (quota > 0) {
            EXPECT_LE(card.mostBallsByABowler, 6 * quota) << card.title;
        }
    }
    testing::expectBowlersKeepTheRules(m.comm, quota, cards.size());
    EXPECT_EQ(static_cast<std::size_t>(m.openingPicks), inningsFielded(cards));
}

class UserSidePropertyTest : public ::testing::TestWithParam<Program> {};

TEST_P(UserSidePropertyTest, MatchesPlayedWithRandomAnswersEndAndKeepTheRules) {
    const Program program = GetParam();
    const std::uint64_t matches = program == Program::kFivedays ? 200 : 300;
    long picks = 0;
    long playKeys = 0;
    for (std::uint64_t seed = 1; seed <= matches; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const PlayedMatch m = playAsTheUser(program, seed);
        checkMatch(program, m);
        picks += m.picks;
        playKeys += m.playKeys;
        if (HasFailure()) return;
    }
    // The run did what it says: the user chose bowlers and pressed keys in play.
    EXPECT_GT(picks, static_cast<long>(matches));
    EXPECT_GT(playKeys, static_cast<long>(matches));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, UserSidePropertyTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             return info.param == Program::kFivedays ? "Fivedays" : "Fiftyover";
                         });

}  // namespace
}  // namespace tv
