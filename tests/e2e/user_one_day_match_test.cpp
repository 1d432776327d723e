// A one-day match in which the user plays a side, not in fast mode: the toss call and choice,
// the batting-order offer, a bowler picked after every over the user's side fields, the cards
// after every over and the space bar at each innings end, through to the final screen.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "answering_keyboard.h"
#include "match_driver.h"
#include "match_session.h"
#include "score_card_reader.h"
#include "scripted_app.h"
#include "shell/program.h"

namespace tv {
namespace {

using testing::AnsweringKeyboard;

// The answers of a user who plays England against Australia over 25 overs, not in fast mode,
// bats first when he wins the toss and takes every bowler the screen proposes.
std::vector<std::pair<std::string, std::string>> answers() {
    // Later questions first: earlier ones may still stand on the screen beside them. The
    // bowlers' screen before an innings' first ball tells the score at no overs.
    return {
        {testing::kKeepScoreQuestion, "n"},
        {"Man of the match: ", " "},
        {"Press SpaceBar to continue", " "},
        {"/0 (0 OVERS) ", "\r"},
        {"Pick Next Bowler No: ", "\r"},
        {"first? ", "t"},
        {"eads/", "h"},
        {"Do you want to change the team/batting order", "n"},
        {"PITCH CONDITION", "2"},
        {"Venue:", "LORDS\r"},
        {"Do you want to play in FAST mode", "n"},
        {"SELECT OPPONENTS", "AUS\r"},
        {"SELECT YOUR TEAM", "ENG\r"},
        {"Do you want to control a team", "y"},
        {"Overs:", "25\r"},
        {"MAIN OPTIONS MENU", "1\r"},
    };
}

// A one-day match from the menu between the sample teams, the user answering as answers() does.
struct UserMatch {
    explicit UserMatch(std::uint64_t seed) : t(Program::kFiftyover, seed) {
        installShellHooks(app);
    }
    void play() {
        for (const char* code : {"ENG", "AUS"})
            ASSERT_TRUE(testing::installSampleTeam(t.workspace, Program::kFiftyover, code).isOk());
        EXPECT_EQ(runProgram(app, ""), 0);
    }

    testing::ScriptedApp t;
    AnsweringKeyboard user{t.screen, answers()};
    App app{t.screen, user, t.clock, t.workspace, t.random, Program::kFiftyover};
};

TEST(UserOneDayMatchTest, TheUserPlaysASideToTheFinalScreen) {
    UserMatch match(77);
    match.play();
    const testing::ScriptedApp& t = match.t;
    const AnsweringKeyboard& user = match.user;

    const auto score = testing::fileLines(t.workspace, "score.txt");
    const auto cards = testing::readInningsCards(score);
    ASSERT_EQ(cards.size(), 2u);
    testing::expectCardsAddUp(cards);
    for (const auto& card : cards)
        EXPECT_LE(card.mostBallsByABowler, 30) << card.title;
    EXPECT_TRUE(score.back().starts_with("Man of the match: ")) << score.back();
    EXPECT_EQ(user.timesAsked("Press SpaceBar to continue"), 2);
    // The user's side fields one innings of 25 overs: a bowler is picked before the first ball
    // and after every over but the last, unless a chase ends early.
    EXPECT_EQ(user.timesAsked("/0 (0 OVERS) "), 1);
    EXPECT_LE(user.timesAsked("Pick Next Bowler No: "), 24);
}

// Whether his side fields first or second, the user chooses the bowler of the first over of
// the innings it fields, as of every other.
TEST(UserOneDayMatchTest, TheUserChoosesTheOpeningBowlerOfEitherInnings) {
    std::map<std::string, int> sidesBattingFirst;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        UserMatch match(seed);
        match.play();
        const auto cards =
            testing::readInningsCards(testing::fileLines(match.t.workspace, "score.txt"));
        ASSERT_EQ(cards.size(), 2u);
        ++sidesBattingFirst[cards[0].title.substr(0, cards[0].title.find(' '))];
        EXPECT_EQ(match.user.timesAsked("/0 (0 OVERS) "), 1);
    }
    EXPECT_GE(sidesBattingFirst["ENGLAND"], 1);
    EXPECT_GE(sidesBattingFirst["AUSTRALIA"], 1);
}

}  // namespace
}  // namespace tv
