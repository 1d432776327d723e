/*
 * Brings a match to a chosen position and checks the tally of results that comes from playing it
 * on many times. OddsPosition owns the scripted app, the setup and the contents of both team
 * files, and odds() hands these with the match to forecastResults. A test changes the public match
 * first and calls odds() after, since the call works from the match as it then stands. The last
 * tests check what has to stay as it was: the match, the files on disk and the screen under the
 * odds card.
 */
#include "match/match_odds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_fixture.h"
#include "engine_oneday/one_day_match.h"
#include "engine_test/test_match.h"
#include "match/clock_text.h"
#include "match_driver.h"
#include "program_case_name.h"
#include "scripted_app.h"

namespace tv {
namespace {

using testing::ScriptedApp;

// A match between the sample teams of England and Australia at its first ball, with the team
// files it reads.
class OddsPosition {
  public:
    // A length of 0 takes the usual one for the program, 5 days for kFivedays and 50 overs
    // otherwise; a positive length is used as given, such as 25 for a shorter one-day match.
    explicit OddsPosition(Program program, int length = 0) : t_(program) {
        for (const char* code : {"ENG", "AUS"})
            EXPECT_TRUE(testing::installSampleTeam(t_.workspace, program, code).isOk());
        const bool fivedays = program == Program::kFivedays;
        setup_ = testing::computerMatchSetup(program, "ENG", "AUS",
                                             length > 0 ? length : (fivedays ? 5 : 50));
        App app(t_.screen, t_.keys, t_.clock, t_.workspace, t_.random, program, Display::kHeadless);
        match = fivedays ? testMatchAtFirstBall(app, setup_) : oneDayMatchAtFirstBall(app, setup_);
        playOn_ = fivedays ? continueTestMatch : continueOneDayMatch;
        for (const std::string& name : {setup_.teamFile1, setup_.teamFile2}) {
            bytes_.emplace_back();
            EXPECT_TRUE(t_.workspace.readFile(name, bytes_.back()).isOk());
        }
        // Built in a second loop, when bytes_ has its final size: emplace_back can move the
        // strings, and anything in files_ that referred to one would be left with the old place.
        for (std::size_t i = 0; i < bytes_.size(); ++i)
            files_.push_back(FileContent{i == 0 ? setup_.teamFile1 : setup_.teamFile2, bytes_[i]});
    }

    ResultOdds odds(int count, unsigned threads) const {
        return forecastResults(t_.app.program, match, playOn_, t_.workspace.directory(), files_,
                               count, threads);
    }
    ScriptedApp& scripted() { return t_; }
    Continuation playOn() const { return playOn_; }

    MatchState match;

  private:
    ScriptedApp t_;
    MatchSetup setup_;
    Continuation playOn_ = nullptr;
    std::vector<std::string> bytes_;
    std::vector<FileContent> files_;
};

// The side batting has passed its target in the last innings: every continuation ends with
// the next ball, and the batting side wins it.
void passTheTarget(MatchState& match, Program program) {
    // The last innings is the fourth for kFivedays and the second otherwise. At 180 runs against
    // 150 the chase is already won, whatever the next ball brings.
    match.innings = program == Program::kFivedays ? 4 : 2;
    match.target = 150;
    match.runsOffBat = 180;
}

class OddsOfAWonChaseTest : public ::testing::TestWithParam<Program> {};

TEST_P(OddsOfAWonChaseTest, AreAllForTheChasingSide) {
    OddsPosition position(GetParam());
    passTheTarget(position.match, GetParam());
    const ResultOdds odds = position.odds(40, 4);
    EXPECT_EQ(odds.played(), 40);
    // The match is asked which side bats, so the check holds whichever team has the first innings.
    const bool teamOneChases = position.match.teamOneBatting();
    EXPECT_EQ(teamOneChases ? odds.teamOneWins : odds.teamTwoWins, 40);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, OddsOfAWonChaseTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

TEST(OddsTest, ATestWhoseTimeRunsOutThisOverIsDrawn) {
    OddsPosition position(Program::kFivedays);
    // Puts the clock at the end of the last day, 5 * kUnitsPerDay for five days, while the first
    // innings is still open, so neither side can have won.
    position.match.matchClock = position.match.matchDays * kUnitsPerDay;
    const ResultOdds odds = position.odds(40, 4);
    EXPECT_EQ(odds.draws, 40);
}

TEST(OddsTest, ATiedChaseIsATie) {
    OddsPosition position(Program::kFiftyover, 25);
    position.match.innings = 2;
    // The target is the score to pass, not to reach: 150 against 150 is level. With 149 of 150
    // balls gone, a last ball without a run ties the match and a run off it wins.
    position.match.target = 150;
    position.match.runsOffBat = 150;
    position.match.ballsInInnings = 6 * 25 - 1;
    position.match.wickets = 9;
    // One ball left and one wicket: some continuations tie, others are won or lost on it.
    const ResultOdds odds = position.odds(200, 4);
    EXPECT_EQ(odds.played(), 200);
    EXPECT_EQ(odds.draws, 0);
    EXPECT_GT(odds.ties, 0);
    EXPECT_GT(position.match.teamOneBatting() ? odds.teamOneWins : odds.teamTwoWins, 0);
}

struct ThreadsCase {
    Program program;
    int length;
};

class OddsThreadsTest : public ::testing::TestWithParam<ThreadsCase> {};

TEST_P(OddsThreadsTest, TheSamePositionGivesTheSameFiguresOnAnyNumberOfThreads) {
    OddsPosition position(GetParam().program, GetParam().length);
    const ResultOdds once = position.odds(48, 1);
    EXPECT_EQ(once.played(), 48);
    // A whole match from its first ball is open: both sides win some.
    EXPECT_GT(once.teamOneWins, 0);
    EXPECT_GT(once.teamTwoWins, 0);
    // The second call with one thread shows that a repeat gives the same tally, and 64 is more
    // threads than there are continuations to share out, 48.
    for (unsigned threads : {1u, 3u, 8u, 64u}) {
        SCOPED_TRACE(threads);
        const ResultOdds again = position.odds(48, threads);
        EXPECT_EQ(again.teamOneWins, once.teamOneWins);
        EXPECT_EQ(again.teamTwoWins, once.teamTwoWins);
        EXPECT_EQ(again.draws, once.draws);
        EXPECT_EQ(again.ties, once.ties);
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, OddsThreadsTest,
                         ::testing::Values(ThreadsCase{Program::kFivedays, 5},
                                           ThreadsCase{Program::kFiftyover, 25}),
                         [](const ::testing::TestParamInfo<ThreadsCase>& info) {
                             return testing::programCaseName(info.param.program);
                         });

// What a continuation could reach in the copy it was handed, were it the match itself.
void expectSameMatch(const MatchState& a, const MatchState& b) {
    // Cards, players and wickets are compared from index 1 to 11, without index 0. EXPECT, unlike
    // ASSERT, lets one run report all the fields that differ.
    EXPECT_EQ(a.innings, b.innings);
    EXPECT_EQ(a.ballsInInnings, b.ballsInInnings);
    EXPECT_EQ(a.total(), b.total());
    EXPECT_EQ(a.wickets, b.wickets);
    EXPECT_EQ(a.striker, b.striker);
    EXPECT_EQ(a.bowler, b.bowler);
    EXPECT_EQ(a.matchClock, b.matchClock);
    EXPECT_EQ(a.userControl, b.userControl);
    EXPECT_EQ(a.fastMode, b.fastMode);
    EXPECT_EQ(a.resultText, b.resultText);
    EXPECT_EQ(a.commentary.lastCommentedBall, b.commentary.lastCommentedBall);
    for (std::size_t i = 1; i <= 11; ++i) {
        EXPECT_EQ(a.battingCards[i].howOut, b.battingCards[i].howOut);
        EXPECT_EQ(a.battingCards[i].runs, b.battingCards[i].runs);
        EXPECT_EQ(a.bowlingCards[i].balls, b.bowlingCards[i].balls);
        EXPECT_EQ(a.teamSheet1.players[i].matchPoints, b.teamSheet1.players[i].matchPoints);
        EXPECT_EQ(a.teamSheet2.players[i].matchPoints, b.teamSheet2.players[i].matchPoints);
        EXPECT_EQ(a.fallOfWicket[i], b.fallOfWicket[i]);
    }
    EXPECT_EQ(a.totalAfterOver, b.totalAfterOver);
}

TEST(OddsTest, TheMatchPlayedOnIsACopyAndTheFilesAreLeftAlone) {
    OddsPosition position(Program::kFivedays, 3);
    // Both settings are given before the copy is taken, so a continuation that switched them in
    // the caller's match to play unattended would show up in expectSameMatch.
    position.match.userControl = 1;
    position.match.fastMode = -1;
    const MatchState before = position.match;
    const Workspace& workspace = position.scripted().workspace;
    const auto filesBefore = testing::directorySnapshot(workspace);
    position.odds(24, 4);
    expectSameMatch(position.match, before);
    EXPECT_TRUE(testing::directorySnapshot(workspace) == filesBefore);
}

TEST(OddsTest, TheCardStandsUntilAKeyAndTheScreenComesBackAsItWas) {
    OddsPosition position(Program::kFiftyover, 25);
    ScriptedApp& t = position.scripted();
    t.screen.setColours(15, 1);
    t.screen.locate(20, 7);
    t.screen.write("the match as it stood");
    const Screen::Saved before = t.screen.save();
    // The key is tied to the card's title, so an empty script at the end shows that the card
    // appeared and took a key before it went.
    t.keys.when("THE ODDS FROM HERE").type("x");
    showOddsDuringPlay(t.app, position.match, position.playOn());
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    const Screen::Saved after = t.screen.save();
    EXPECT_TRUE(after.cells == before.cells);
    EXPECT_EQ(after.row, before.row);
    EXPECT_EQ(after.column, before.column);
    EXPECT_EQ(after.fg, before.fg);
    EXPECT_EQ(after.bg, before.bg);
}

}  // namespace
}  // namespace tv
