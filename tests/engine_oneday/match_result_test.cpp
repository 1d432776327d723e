/*
 * Tests the end of a one-day match: the result and its margin, the text written to score.txt and
 * comm.txt, the final screen, and the points that decide the man of the match. Small builders make
 * the matches from the same two team sheets. The result tests run finishOneDayMatch, which ends by
 * throwing EndOfProgram, so they look at files, match and saved screen afterwards. The points
 * tests call the award or the choice directly; the choice reads the matchPoints that the award
 * adds to the sheets.
 */
#include "engine_oneday/match_result.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "console/number_forms.h"
#include "console/text_forms.h"
#include "grimsby_ashford.h"
#include "match/innings_cards.h"
#include "match_driver.h"
#include "screen_watch.h"
#include "scripted_app.h"

namespace tv {
namespace {

// Grimsby (team 1) against Ashford (team 2) in a 50-over match, the cards of `innings` filled.
MatchState oneDayMatch(int innings, int firstBattingTeam) {
    MatchState match;
    match.oversPerInnings = 50;
    testing::grimsbyAgainstAshford(match);
    match.firstBattingTeam = firstBattingTeam;
    match.innings = innings;
    // The 0 only fills the place of a second-innings target. Tests of a chase set the real one
    // afterwards.
    match.target = innings == 1 ? -1000 : 0;
    const bool teamOneFirst = firstBattingTeam == 1;
    // The flag comes out true when team 2 is batting: in the first innings if team 1 did not
    // start, in the second if it did.
    fillCardsFromSheets(match, innings == 1 ? !teamOneFirst : teamOneFirst);
    return match;
}

// The second innings has just ended on these figures; the first side made `target`, all out
// in 50 overs.
MatchState chaseEnded(int firstBattingTeam, int target, int total, int wickets, int balls = 300) {
    MatchState match = oneDayMatch(2, firstBattingTeam);
    match.target = target;
    // A side that is all out has its total written without wickets, just as " 99" stands for ten
    // down in the cases below.
    match.lastInningsScore = "   " + signedForm(long{target});
    match.lastInningsOvers = "50.0";
    match.runsOffBat = total;
    match.wickets = wickets;
    match.ballsInInnings = balls;
    return match;
}

std::vector<std::string> linesOf(testing::ScriptedApp& t, const std::string& name) {
    return testing::fileLines(t.workspace, name);
}

// The margin is expected in two wordings, "won by" for the files and capitals with "WIN BY" for
// the screen. resultText holds just the winner's name, or "tied".
struct ResultCase {
    std::string name;
    int firstBattingTeam;
    int target;
    int total;
    int wickets;
    int balls;
    std::string secondScore;
    std::string fileLine;
    std::string screenLine;
    std::string resultText;
};

// GoogleTest finds this through the argument's namespace and prints the case by name.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultTest : public ::testing::TestWithParam<ResultCase> {
  protected:
    // The final screen as it stood at its key.
    std::vector<std::string> finish(MatchState& match) {
        std::vector<std::string> rows;
        // The rows are copied at the first key read and then kept, so the later key for the
        // keep-score question cannot replace the final screen.
        testing::WatchedKeyboard keyboard(t.keys, [&] {
            if (rows.empty())
                for (int r = 1; r <= 25; ++r)
                    rows.push_back(t.row(r));
        });
        // A second App is needed to put the watching keyboard in place. It shares the screen,
        // clock, workspace and random source of `t`, so the output can still be read there.
        App app(t.screen, keyboard, t.clock, t.workspace, t.random, Program::kFiftyover);
        app.hooks = t.app.hooks;
        Transcripts transcripts(app);
        t.keys.when("Man of the match").type(" ");
        t.keys.when(testing::kKeepScoreQuestion).type("n");
        EXPECT_THROW(finishOneDayMatch(app, match, transcripts), EndOfProgram);
        // A key left over would mean that one of the two prompts never came up.
        EXPECT_EQ(t.keys.keysLeft(), 0u);
        return rows;
    }

    testing::ScriptedApp t{Program::kFiftyover};
};

TEST_P(ResultTest, ResultIsWrittenToBothTranscriptsAndShown) {
    const ResultCase& c = GetParam();
    MatchState match = chaseEnded(c.firstBattingTeam, c.target, c.total, c.wickets, c.balls);
    // The 90 points make Olly Vance the man even when Grimsby win. A winning side's bonus of 120
    // would beat him, so finishing must choose from the points as they stand and not award them
    // again.
    match.teamSheet2.players[4].matchPoints = 90;
    const std::vector<std::string> screen = finish(match);
    const std::string man = "Man of the match: " + fixedWidth("Olly Vance", 20);
    EXPECT_EQ(match.manOfTheMatch, fixedWidth("Olly Vance", 20));
    EXPECT_EQ(match.resultText, c.resultText);

    const std::string& first = c.firstBattingTeam == 1 ? match.team1Name : match.team2Name;
    const std::string& second = c.firstBattingTeam == 1 ? match.team2Name : match.team1Name;
    const std::string firstLine =
        fixedWidth(upperCase(first), 21) + fixedWidth(bare(long{c.target}), 10) + "50.0 overs";
    const std::string secondLine = fixedWidth(upperCase(second), 21) +
                                   fixedWidth(withoutLeadingBlanks(c.secondScore), 10) +
                                   oversText(c.balls) + " overs";
    const std::vector<std::string> block = {firstLine, secondLine, "   ", c.fileLine, "  ", man};

    // score.txt is compared whole: four heading lines and then the six-line block.
    std::vector<std::string> score = {"  ", " ", std::string(37, ' ') + "-X-", " "};
    score.insert(score.end(), block.begin(), block.end());
    EXPECT_EQ(linesOf(t, "score.txt"), score);

    const std::vector<std::string> comm = linesOf(t, "comm.txt");
    // Guards the step back of seven lines below, a blank one and the block.
    ASSERT_GT(comm.size(), block.size() + 1);
    const std::vector<std::string> commEnd(comm.end() - 7, comm.end());
    std::vector<std::string> expectedEnd = {" "};
    expectedEnd.insert(expectedEnd.end(), block.begin(), block.end());
    EXPECT_EQ(commEnd, expectedEnd);
    EXPECT_EQ(comm.size(), 6u + 7u) << "the summary comes before the result";

    ASSERT_EQ(screen.size(), 25u);
    auto finalLine = [](const std::string& name, const std::string& score,
                        const std::string& overs) {
        return std::string(19, ' ') + fixedWidth(upperCase(name), 20) + fixedWidth(score, 8) +
               overs + " overs";
    };
    // The saved rows count from 0, so screen[12] is row 13 of the screen.
    EXPECT_EQ(trimmed(screen[12]), finalLine(first, bare(long{c.target}), "50.0"));
    EXPECT_EQ(trimmed(screen[13]),
              finalLine(second, withoutLeadingBlanks(c.secondScore), oversText(c.balls)));
    EXPECT_EQ(trimmed(screen[15]), std::string(19, ' ') + c.screenLine);
    EXPECT_EQ(trimmed(screen[17]), std::string(19, ' ') + trimmed(man));
}

// Here the target is the first side's own total, so 200 against 200 is a tie and 231 beats 230. A
// chase is won by the wickets left, 10 - 3 = 7, and a defence by the runs between, 245 - 230 = 15.
// A tie names team 1 first whoever batted first.
INSTANTIATE_TEST_SUITE_P(
    Results, ResultTest,
    ::testing::Values(ResultCase{"ChaseWonWithThreeDown", 1, 230, 231, 3, 260, " 231/3",
                                 "Ashford won by 7 wickets", "ASHFORD WIN BY 7 WICKETS", "Ashford"},
                      ResultCase{"TotalOf245DefendedAgainst230For9", 1, 245, 230, 9, 300, " 230/9",
                                 "Grimsby won by 15 runs", "GRIMSBY WIN BY 15 RUNS", "Grimsby"},
                      ResultCase{"AllOutShortOfTheTotal", 2, 150, 99, 10, 200, " 99",
                                 "Ashford won by 51 runs", "ASHFORD WIN BY 51 RUNS", "Ashford"},
                      ResultCase{"TeamOneChasesDown", 2, 98, 99, 4, 180, " 99/4",
                                 "Grimsby won by 6 wickets", "GRIMSBY WIN BY 6 WICKETS", "Grimsby"},
                      ResultCase{"TieWithTeamOneBattingFirst", 1, 200, 200, 6, 300, " 200/6",
                                 "Grimsby tie with Ashford", "GRIMSBY TIE WITH ASHFORD", "tied"},
                      ResultCase{"TieWithTeamTwoBattingFirst", 2, 200, 200, 10, 290, " 200",
                                 "Grimsby tie with Ashford", "GRIMSBY TIE WITH ASHFORD", "tied"}),
    [](const auto& info) { return info.param.name; });

TEST(ResultScreenTest, AbandonedMatchWritesMatchAbandonedAndShowsNothing) {
    testing::ScriptedApp t{Program::kFiftyover};
    MatchState match = oneDayMatch(1, 1);
    match.quitRequested = 1;
    match.runsOffBat = 40;
    // Someone has points, so the empty man of the match below comes from the abandonment and not
    // from a lack of candidates.
    match.teamSheet1.players[1].matchPoints = 12;
    Transcripts transcripts(t.app);
    // Text already in comm.txt must survive, with the notice added after it.
    ASSERT_TRUE(t.workspace.writeFileAtomic("comm.txt", "header\r\n").isOk());
    // No key is scripted: a final screen or a keep-score offer would wait for one and fail.
    EXPECT_THROW(finishOneDayMatch(t.app, match, transcripts), EndOfProgram);
    EXPECT_EQ(match.manOfTheMatch, "");
    EXPECT_EQ(linesOf(t, "score.txt"),
              (std::vector<std::string>{"", "", std::string(31, ' ') + "MATCH ABANDONED", ""}));
    EXPECT_EQ(linesOf(t, "comm.txt"),
              (std::vector<std::string>{"header", "", "MATCH ABANDONED", ""}));
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(trimmed(t.row(r)), "") << r;
}

struct BowlerCase {
    std::string name;
    int firstBattingTeam;  // innings 1: the other side fields
    int balls;
    int wickets;
    int runs;
    int earlierPoints;
    int points;
};

void PrintTo(const BowlerCase& c, std::ostream* os) {
    *os << c.name;
}

class BowlerPointsTest : public ::testing::TestWithParam<BowlerCase> {};

// Player 2 of the fielding side owns bowling card 2. His earlier points are set first, because the
// award adds to them.
TEST_P(BowlerPointsTest, WicketsBallsAndEconomy) {
    const BowlerCase& c = GetParam();
    MatchState match = oneDayMatch(1, c.firstBattingTeam);
    BowlingCard& card = match.bowlingCards[2];
    card.balls = c.balls;
    card.wickets = c.wickets;
    card.runs = c.runs;
    TeamSheet& fielding = c.firstBattingTeam == 1 ? match.teamSheet2 : match.teamSheet1;
    fielding.players[2].matchPoints = c.earlierPoints;
    awardMatchPoints(match);
    EXPECT_EQ(fielding.players[2].matchPoints, c.points);
}

// A wicket is worth 25 for team 1 and 30 for team 2, plus balls x wickets x 0.525 / runs: 2 x 30 +
// 24 x 2 x 0.525 / 12 = 62.1, giving 62. Economy needs more than 30 balls: 18 off 36 is 0.5 and
// earns 8, up to 0.6 earns 5, up to 0.67 earns 3.
INSTANTIATE_TEST_SUITE_P(
    Bowlers, BowlerPointsTest,
    ::testing::Values(
        // 25 + 6 x 1 x 0.525 / 1 = 28.15: the runs of a bowler who gave none count as 1.
        BowlerCase{"TeamOneWicketMaidenIs28_15", 2, 6, 1, 0, 0, 28},
        BowlerCase{"TeamTwoWicketMaidenIs33_15", 1, 6, 1, 0, 0, 33},
        BowlerCase{"EarlierPointsAreKept", 2, 6, 1, 0, 10, 38},
        // 20 x 0.525 would be 10.5 and round up to 36; in single precision it stays below.
        BowlerCase{"SinglePrecisionKeepsTheSumBelowTheHalf", 2, 20, 1, 0, 0, 35},
        BowlerCase{"TwoWicketsForTwelve", 1, 24, 2, 12, 0, 62},
        BowlerCase{"NoWicketNoPoints", 1, 24, 0, 30, 5, 5},
        BowlerCase{"DidNotBowl", 1, 0, 0, 0, 7, 7},
        BowlerCase{"ThirtyBallsEarnNoEconomy", 1, 30, 0, 10, 0, 0},
        BowlerCase{"RateOfAHalfEarnsAllEight", 1, 36, 0, 18, 0, 8},
        BowlerCase{"RateBelowPointSixEarnsFive", 1, 36, 0, 20, 0, 5},
        BowlerCase{"RateOfExactlyPointSixCountsAsBelowIt", 1, 35, 0, 21, 0, 5},
        BowlerCase{"RateOfExactlyPointSixSevenCountsAsBelowIt", 1, 100, 0, 67, 0, 3},
        BowlerCase{"RateBelowPointSixSevenEarnsThree", 1, 36, 0, 24, 0, 3},
        BowlerCase{"ExpensiveBowlerEarnsNone", 1, 36, 0, 25, 0, 0}),
    [](const auto& info) { return info.param.name; });

// The points are runs + runs x runs / balls / 2, with halves rounded to the even number, so both
// 1.5 and 2.5 give 2. The man who faced no ball must be handled without that division.
TEST(BattingPointsTest, RunsAndStrikeRate) {
    struct Case {
        const char* what;
        int runs;
        int balls;
        int earlier;
        int points;
    };
    const Case cases[] = {
        {"fifty off forty: 50 + 2500 / 40 / 2 = 81.25", 50, 40, 0, 81},
        {"a duck", 0, 5, 3, 3},
        {"did not bat", 0, 0, 4, 4},
        {"one off one is 1.5, to the even 2", 1, 1, 0, 2},
        {"two off four is 2.5, to the even 2", 2, 4, 0, 2},
        {"three off four: 3 + 9 / 8 = 4.125", 3, 4, 10, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState match = oneDayMatch(1, 1);
        match.battingCards[3].runs = c.runs;
        match.battingCards[3].balls = c.balls;
        match.teamSheet1.players[3].matchPoints = c.earlier;
        awardMatchPoints(match);
        EXPECT_EQ(match.teamSheet1.players[3].matchPoints, c.points);
    }
}

struct BonusCase {
    std::string name;
    int innings;
    int firstBattingTeam;
    int target;
    int total;
    int teamOneBonus;
    int teamTwoBonus;
};

void PrintTo(const BonusCase& c, std::ostream* os) {
    *os << c.name;
}

class BonusTest : public ::testing::TestWithParam<BonusCase> {};

// Player 9 of each side neither batted nor bowled: all he gets is his side's bonus.
TEST_P(BonusTest, SideBonusReachesEveryPlayer) {
    const BonusCase& c = GetParam();
    MatchState match = oneDayMatch(c.innings, c.firstBattingTeam);
    match.target = c.target;
    match.runsOffBat = c.total;
    awardMatchPoints(match);
    EXPECT_EQ(match.teamSheet1.players[9].matchPoints, c.teamOneBonus);
    EXPECT_EQ(match.teamSheet2.players[9].matchPoints, c.teamTwoBonus);
}

// A win gives 120 to each player of the side. In a tie the side that batted first is rewarded,
// with 50 for team 1 but 40 for team 2, and the chasers get nothing.
INSTANTIATE_TEST_SUITE_P(
    Bonuses, BonusTest,
    ::testing::Values(BonusCase{"FirstInningsHasNone", 1, 1, -1000, 250, 0, 0},
                      BonusCase{"ChaseWonByTeamTwo", 2, 1, 230, 231, 0, 120},
                      BonusCase{"TotalDefendedByTeamOne", 2, 1, 230, 229, 120, 0},
                      BonusCase{"ChaseWonByTeamOne", 2, 2, 230, 231, 120, 0},
                      BonusCase{"TotalDefendedByTeamTwo", 2, 2, 230, 200, 0, 120},
                      BonusCase{"TieRewardsTeamOneBattingFirst", 2, 1, 230, 230, 50, 0},
                      BonusCase{"TieRewardsTeamTwoBattingFirst", 2, 2, 230, 230, 0, 40}),
    [](const auto& info) { return info.param.name; });

// Ties are settled by the higher player number, and at the same number by team 2, as in a walk
// through the numbers with team 1 first where an equal score replaces the leader.
TEST(ManOfTheMatchTest, MostPointsWinAndTiesGoToTheLaterPlayer) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> leaders;  // (team, player) on 100 points
        std::string man;
    };
    const Case cases[] = {
        {"one leader", {{1, 4}}, "Ed Smith"},
        {"the higher number over team 2", {{1, 5}, {2, 3}}, "Al Tolliver"},
        {"team 2 at the same number", {{1, 4}, {2, 4}}, "Olly Vance"},
        {"the last of three", {{2, 1}, {1, 11}, {2, 10}}, "Lou Platt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState match = oneDayMatch(2, 1);
        // The others get 1 to 11 and 21 to 31, all different and below 100, so only the listed
        // leaders can tie for the top.
        for (std::size_t i = 1; i <= 11; ++i) {
            match.teamSheet1.players[i].matchPoints = static_cast<int>(i);
            match.teamSheet2.players[i].matchPoints = static_cast<int>(i) + 20;
        }
        for (auto [team, player] : c.leaders)
            (team == 1 ? match.teamSheet1 : match.teamSheet2)
                .players[static_cast<std::size_t>(player)]
                .matchPoints = 100;
        chooseOneDayManOfTheMatch(match);
        EXPECT_EQ(match.manOfTheMatch, fixedWidth(c.man, 20));
    }
}

}  // namespace
}  // namespace tv
