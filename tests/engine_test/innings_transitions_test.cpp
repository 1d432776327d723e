/*
 * Checks what happens between innings: the computer's declaration, the score text, the follow-on,
 * the target or innings victory, the new cards, the opening bowlers and the screen that introduces
 * the next innings. The tests start from matchInInnings, put figures on the match with closeOn,
 * and then call the steps in the order play needs: decideFollowOn, advanceInnings,
 * setUpNextInnings. All of them share one MatchState, whose innings number and firstBattingTeam
 * together decide who bats and whose lead is read from the batting side's view. Screens that are
 * wiped again are copied from the scripted clock's pause hook, while they are still showing.
 */
#include "engine_test/innings_transitions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437_chars.h"
#include "console/text_forms.h"
#include "engine_test/match_result.h"
#include "match_driver.h"
#include "scripted_app.h"

namespace tv {
namespace {

using testing::ScriptedApp;

// Pads the texts to the widths the cards are compared at: 20 for the name and batting style, 22
// for the bowling style.
TeamSheetEntry player(std::string_view name, int battingAverage, std::string_view bowlType,
                      int bowlingAverage) {
    return TeamSheetEntry{fixedWidth(name, 20), fixedWidth("Right Handed Batsman", 20),
                          battingAverage, fixedWidth(bowlType, 22), bowlingAverage};
}

// The averages and styles are chosen for the tests below: players 9 and 10 tie at 26 for the new
// ball, number 6 is the one keeper, and number 4 shares his surname with Ashford's number 1. The
// blank first entry makes the index equal to the player's number.
TeamSheet grimsby() {
    return TeamSheet{
        "Grimsby",
        "GRM",
        {TeamSheetEntry{}, player("Tom Hardwick", 45, "Right Arm Off Spin", 99),
         player("Sam Quillford", 41, "Right Arm Medium", 60),
         player("Jon Pemberthwaite", 38, "Right Arm Leg Break", 45),
         player("Ed Smith", 35, "Right Arm Medium", 50),
         player("Al Tolliver", 30, "Left Arm Spin", 38), player("Bo Grange", 28, "Keeper", 99),
         player("Cy Marsh", 22, "Right Arm Fast Medium", 28),
         player("Di Fenwick", 18, "Left Arm Spin", 33),
         player("Ian Brook", 12, "Right Arm Fast", 26),
         player("Kit Rowe", 10, "Left Arm Fast Medium", 26),
         player("Lou Platt", 6, "Right Arm Fast", 31)}};
}

// Differs from Grimsby where it matters to the tests: the keeper is number 7, and number 1 is the
// other Smith.
TeamSheet ashford() {
    return TeamSheet{
        "Ashford",
        "ASH",
        {TeamSheetEntry{}, player("Ray Smith", 44, "Right Arm Medium", 70),
         player("Guy Thorne", 40, "Right Arm Off Spin", 55),
         player("Ned Ashby", 36, "Right Arm Medium", 42),
         player("Olly Vance", 33, "Left Arm Spin", 36),
         player("Pat Quarles", 31, "Right Arm Leg Break", 40),
         player("Rob Yates", 27, "Right Arm Fast Medium", 32), player("Stu Keel", 24, "Keeper", 99),
         player("Tim Oakes", 15, "Right Arm Fast", 27), player("Vic Lunn", 11, "Left Arm Fast", 25),
         player("Wes Dodd", 8, "Right Arm Fast Medium", 29),
         player("Zak Frome", 5, "Left Arm Medium", 35)}};
}

// Grimsby (team 1) against Ashford (team 2), the computer playing both, in the given innings.
MatchState matchInInnings(int innings, int firstBattingTeam = 1) {
    MatchState match;
    match.matchDays = 5;
    match.team1Name = "Grimsby";
    match.team1Code = "GRM";
    match.team2Name = "Ashford";
    match.team2Code = "ASH";
    match.teamFileName1 = "GRM.stc";
    match.teamFileName2 = "ASH.stc";
    match.teamSheet1 = grimsby();
    match.teamSheet2 = ashford();
    match.userControl = -1;
    match.firstBattingTeam = firstBattingTeam;
    match.innings = innings;
    fillInningsCards(match, Program::kFivedays);
    return match;
}

// The batting side's innings ends on these figures.
void closeOn(MatchState& match, int runs, int wickets, int balls = 300) {
    match.runsOffBat = runs;
    match.wickets = wickets;
    match.ballsInInnings = balls;
    storeInningsFigures(match);
}

using ScreenRows = std::array<std::string, 26>;

// Rows keep their screen numbers 1 to 25; entry 0 stays empty.
ScreenRows rowsOf(const ScriptedApp& t) {
    ScreenRows rows;
    for (int r = 1; r <= 25; ++r)
        rows[static_cast<std::size_t>(r)] = t.row(r);
    return rows;
}

std::string line(std::string_view text) {
    return fixedWidth(text, 80);
}

// The rolls of the five declaration chances, in the order they are drawn: roll(100) = 66,
// roll(50) = 1, roll(20) = 3, roll(20) = 1, roll(25) = 1 when hit.
constexpr float kMiss = 0.5f;
constexpr float kBigLeadHit = 0.66f;
constexpr float kHugeLeadHit = 0.02f;
constexpr float kLongInningsHit = 0.15f;
constexpr float kSecondInningsHit = 0.05f;
constexpr float kLateHit = 0.04f;

// Each case lets at most one chance hit, so the result turns on that chance's own limits of
// innings, lead, time and runs. Cases come in pairs on either side of a limit, such as a lead of
// 451 against 450, or 501 runs against 500.
TEST(ComputerDeclarationTest, OfferAndAcceptanceDecideTheDeclaration) {
    struct Case {
        const char* what;
        int innings;
        int lead;
        // An over is six units, so the match has 2700. A clock of 2100 leaves 600 units or 100
        // overs, 1794 leaves 151 overs, and 1983 leaves 717 units or 119.5 overs.
        int matchClock;  // five days: 450 overs in the match
        int runsOffBat;
        std::vector<float> rolls;
        bool declares;
    };
    const std::vector<Case> cases = {
        {"third innings, big lead, 100 overs left",
         3,
         451,
         2100,
         300,
         {kBigLeadHit, kMiss, kMiss, kMiss, kMiss},
         true},
        {"third innings, a lead of 450 is not big",
         3,
         450,
         2100,
         300,
         {kBigLeadHit, kMiss, kMiss, kMiss, kMiss},
         false},
        {"third innings, 150 overs left and a lead over 300",
         3,
         451,
         1800,
         300,
         {kBigLeadHit, kMiss, kMiss, kMiss, kMiss},
         true},
        {"third innings, 151 overs left",
         3,
         451,
         1794,
         300,
         {kBigLeadHit, kMiss, kMiss, kMiss, kMiss},
         false},
        {"third innings, big lead but the roll misses",
         3,
         451,
         2100,
         300,
         {kMiss, kMiss, kMiss, kMiss, kMiss},
         false},
        {"first innings, huge lead",
         1,
         551,
         300,
         500,
         {kMiss, kHugeLeadHit, kMiss, kMiss, kMiss},
         true},
        {"first innings, long innings, lead below 450 before 1081",
         1,
         401,
         1080,
         380,
         {kMiss, kMiss, kLongInningsHit, kMiss, kMiss},
         false},
        {"first innings, long innings after 1080 units",
         1,
         401,
         1081,
         380,
         {kMiss, kMiss, kLongInningsHit, kMiss, kMiss},
         true},
        {"second innings, 501 off the bat",
         2,
         201,
         1500,
         501,
         {kMiss, kMiss, kMiss, kSecondInningsHit, kMiss},
         true},
        {"second innings, 500 off the bat",
         2,
         201,
         1500,
         500,
         {kMiss, kMiss, kMiss, kSecondInningsHit, kMiss},
         false},
        {"late in the match, 119.5 overs left",
         3,
         351,
         1983,
         300,
         {kMiss, kMiss, kMiss, kMiss, kLateHit},
         true},
        {"late in the match, exactly 120 overs left",
         3,
         351,
         1980,
         300,
         {kMiss, kMiss, kMiss, kMiss, kLateHit},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedApp t;
        t.random = Random::scripted(c.rolls);
        MatchState match = matchInInnings(c.innings);
        match.lead = c.lead;
        match.matchClock = c.matchClock;
        match.runsOffBat = c.runsOffBat;
        considerDeclaration(t.app, match);
        // All five chances are drawn even when an early one hits, so the number of draws does not
        // depend on the outcome.
        EXPECT_EQ(t.random.drawsLeft(), 0u);
        // The flag is 1 or -1, not 1 or 0, so it must be compared and not tested for truth.
        EXPECT_EQ(match.declared, c.declares ? 1 : -1);
        EXPECT_EQ(t.clock.pauses(), c.declares ? std::vector<double>{3} : std::vector<double>{});
    }
}

TEST(ComputerDeclarationTest, DeclarationIsAnnouncedOnRow23) {
    ScriptedApp t;
    t.random = Random::scripted({kBigLeadHit, kMiss, kMiss, kMiss, kMiss});
    MatchState match = matchInInnings(3);
    match.lead = 500;
    match.matchClock = 2100;
    std::string shown;
    // Copies the row during the pause, when the announcement is certain to be showing.
    t.clock.onPause = [&](double) { shown = t.row(23); };
    considerDeclaration(t.app, match);
    EXPECT_EQ(shown, line(std::string(23, ' ') + "Grimsby declares the innings"));
    // The text follows 23 blanks, so column 24 is its first letter. The announcement has colours
    // of its own, and the ordinary 7 on 0 must be back for whatever is printed next.
    EXPECT_EQ(t.screen.cell(23, 24).fg, 4);
    EXPECT_EQ(t.screen.cell(23, 24).bg, 8);
    EXPECT_EQ(t.screen.foreground(), 7);
    EXPECT_EQ(t.screen.background(), 0);
}

// The offer is made and waited for like any other, but in the fourth innings the flag goes back to
// -1 and row 23 is cleared. The pause of 3 is what shows that the chance did hit.
TEST(ComputerDeclarationTest, FourthInningsOfferIsWithdrawnAfterItsPause) {
    ScriptedApp t;
    t.random = Random::scripted({kMiss, kMiss, kMiss, kMiss, kLateHit});
    MatchState match = matchInInnings(4);
    match.lead = 400;
    match.matchClock = 2500;
    considerDeclaration(t.app, match);
    EXPECT_EQ(match.declared, -1);
    EXPECT_EQ(t.row(23), line(""));
    EXPECT_EQ(t.clock.pauses(), std::vector<double>{3});
}

TEST(ComputerDeclarationTest, NeverForTheUsersSideButForItsOpponent) {
    ScriptedApp t;
    // No draws are provided, because for the user's side none of the chances should be rolled. The
    // generator is still reseeded once.
    t.random = Random::scripted({});
    MatchState match = matchInInnings(1);
    match.userControl = 1;
    match.lead = 600;
    considerDeclaration(t.app, match);
    EXPECT_EQ(match.declared, -1);
    EXPECT_EQ(t.random.reseeds(), 1);

    t.random = Random::scripted({kMiss, kMiss, kMiss, kSecondInningsHit, kMiss});
    MatchState opponent = matchInInnings(2);
    // The user still has Grimsby, but Ashford bat in the second innings, so the computer decides.
    // With 600 runs off the bat the fourth chance is enough.
    opponent.userControl = 1;
    opponent.lead = 300;
    opponent.runsOffBat = 600;
    considerDeclaration(t.app, opponent);
    EXPECT_EQ(opponent.declared, 1);
}

TEST(ScoreTextTest, TotalWicketsAndDeclaration) {
    struct Case {
        int runs;
        int wickets;
        int declared;
        std::string text;
    };
    // All out shows the runs alone, and wickets in hand are added after a slash. A "d" marks a
    // declaration. An unfinished, undeclared score is padded to 20, the others are not, and a
    // single-figure all-out total gets one more blank in front.
    const Case cases[] = {
        {7, 10, -1, "  7"},     {245, 10, -1, " 245"}, {123, 4, -1, fixedWidth(" 123/4", 20)},
        {450, 6, 1, " 450/6d"}, {0, 0, 1, " 0/0d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MatchState match = matchInInnings(1);
        match.runsOffBat = c.runs;
        match.wickets = c.wickets;
        match.declared = c.declared;
        recordScoreText(match);
        EXPECT_EQ(match.team1Score1, c.text);
        EXPECT_EQ(match.team2Score1, "");
    }
}

// Ashford bat in the fourth innings, so the text belongs in team 2's second field. The scores of
// earlier innings must come through unchanged.
TEST(ScoreTextTest, GoesToTheBattingSidesFieldOfTheInnings) {
    MatchState match = matchInInnings(4);
    match.team1Score1 = " 300";
    match.team2Score1 = " 250";
    match.team1Score2 = " 200/5d";
    match.runsOffBat = 180;
    match.wickets = 10;
    recordScoreText(match);
    EXPECT_EQ(match.team2Score2, " 180");
    EXPECT_EQ(match.team1Score1, " 300");
    EXPECT_EQ(match.team1Score2, " 200/5d");
}

TEST(FollowOnTest, MarginIs150InThreeDaysAnd200Otherwise) {
    struct Case {
        int days;
        int deficit;
        bool enforced;
    };
    // The margin has to be passed, not just reached: 150 behind is not enough over three days and
    // 151 is. A five-day match needs more than 200, so 151 there is too few.
    const Case cases[] = {{3, 150, false}, {3, 151, true},  {4, 200, false},
                          {4, 201, true},  {5, 151, false}, {5, 201, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + " days, " + std::to_string(c.deficit) + " behind");
        ScriptedApp t;
        MatchState match = matchInInnings(2);
        match.matchDays = c.days;
        // The lead belongs to the side that has just batted, so being behind is a negative number.
        match.lead = -c.deficit;
        decideFollowOn(t.app, match);
        EXPECT_EQ(match.followOn, c.enforced ? 1 : 0);
        // Enforcing the follow-on swaps firstBattingTeam. The third innings goes to whoever is
        // recorded as batting first, and this is how the same side comes to bat twice running.
        EXPECT_EQ(match.firstBattingTeam, c.enforced ? 2 : 1);
        EXPECT_EQ(t.clock.pauses().size(), c.enforced ? 1u : 0u);
    }
}

TEST(FollowOnTest, ComputerEnforcesItOnTheScreen) {
    ScriptedApp t;
    MatchState match = matchInInnings(2);
    closeOn(match, 123, 10);
    // Set after closeOn, which would otherwise leave its own lead here: no first innings total has
    // been given for Grimsby.
    match.lead = -251;
    ScreenRows shown;
    t.clock.onPause = [&](double) { shown = rowsOf(t); };
    decideFollowOn(t.app, match);
    // An all-out score shows its ten wickets on this screen, unlike the text that recordScoreText
    // writes.
    EXPECT_EQ(shown[5], line(fixedWidth("Ashford", 22) + " 123/10"));
    EXPECT_EQ(shown[6], line("Grimsby lead by 251 runs "));
    EXPECT_EQ(shown[7], line(""));
    EXPECT_EQ(shown[8], line("Grimsby forces Ashford to follow on"));
    EXPECT_EQ(t.clock.pauses(), std::vector<double>{3});
}

TEST(FollowOnTest, UserFieldingWithTeamOneIsAsked) {
    for (const char* answer : {"y", "n"}) {
        SCOPED_TRACE(answer);
        ScriptedApp t;
        MatchState match = matchInInnings(2);
        match.userControl = 1;
        match.lead = -300;
        t.keys.when("Do you want to force Ashford to follow on [Y/N]?").type(answer);
        decideFollowOn(t.app, match);
        bool yes = std::string(answer) == "y";
        EXPECT_EQ(match.followOn, yes ? 1 : 0);
        EXPECT_EQ(match.firstBattingTeam, yes ? 2 : 1);
        // Shows that the question was really put and took the answer, and that the outcome did not
        // come from the computer's own rule.
        EXPECT_EQ(t.keys.keysLeft(), 0u);
    }
}

TEST(FollowOnTest, ComputerFieldingAgainstTheUserEnforcesWithoutAsking) {
    ScriptedApp t;
    // With team 2 recorded as batting first, Grimsby bat second, and the swap works the other way:
    // firstBattingTeam goes from 2 to 1.
    MatchState match = matchInInnings(2, 2);  // Ashford batted first; the user's Grimsby trail
    match.userControl = 1;
    match.lead = -300;
    decideFollowOn(t.app, match);
    EXPECT_EQ(match.followOn, 1);
    EXPECT_EQ(match.firstBattingTeam, 1);
    EXPECT_EQ(t.row(8), line("Ashford forces Grimsby to follow on"));
}

// After a quit the match is over: no follow-on is asked for, shown or enforced.
TEST(FollowOnTest, NothingIsDecidedAfterAQuit) {
    struct Case {
        const char* what;
        int userControl;
    };
    const Case cases[] = {{"the user fielding would be asked", 1},
                          {"the computer fielding would enforce it", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedApp t;
        MatchState match = matchInInnings(2);
        match.userControl = c.userControl;
        // Far enough behind for the follow-on in either case, so the quit is the one thing that
        // holds it back.
        match.lead = -300;
        match.quitRequested = 1;
        decideFollowOn(t.app, match);
        EXPECT_EQ(match.followOn, 0);
        EXPECT_EQ(match.firstBattingTeam, 1);
        EXPECT_TRUE(t.clock.pauses().empty());
        EXPECT_FALSE(t.screen.contains("follow on")) << t.screen.dump();
    }
}

// Goes through the whole sequence without setting the lead or the batting order by hand: 150
// against 400 is 250 behind, the follow-on is enforced, and Ashford bat in innings 2 and 3.
TEST(FollowOnTest, SideFollowingOnBatsSecondAndThirdAndSetsTheTarget) {
    ScriptedApp t;
    MatchState match = matchInInnings(1);
    closeOn(match, 400, 10);
    advanceInnings(match);
    fillInningsCards(match, Program::kFivedays);
    ASSERT_EQ(match.battingTeamName, "Ashford");
    closeOn(match, 150, 10);
    decideFollowOn(t.app, match);
    // Must come after the follow-on decision, since filling the cards for innings 3 reads the
    // firstBattingTeam that the decision may have swapped.
    advanceInnings(match);
    fillInningsCards(match, Program::kFivedays);
    EXPECT_EQ(match.innings, 3);
    EXPECT_EQ(match.battingTeamName, "Ashford");
    EXPECT_EQ(match.fieldingTeamName, "Grimsby");
    closeOn(match, 300, 10);
    advanceInnings(match);
    // The target is the lead of the side that batted third, here 50, and not the number of runs
    // needed to win, which is one more.
    EXPECT_EQ(match.target, 150 + 300 - 400);
    EXPECT_EQ(match.inningsVictory, 0);
    fillInningsCards(match, Program::kFivedays);
    EXPECT_EQ(match.innings, 4);
    EXPECT_EQ(match.battingTeamName, "Grimsby");
}

// The target is what Ashford have made in two innings less Grimsby's 400. With 100 and 150 that is
// -150, an innings defeat; with 100 and 300 it is 0, and Grimsby must still bat. If time has run
// out, the same -150 is not a victory.
TEST(InningsVictoryTest, SideBattingThirdStillBehindLosesByAnInnings) {
    struct Case {
        const char* what;
        int thirdInnings;
        int timeExpired;
        int target;
        int inningsVictory;
    };
    const Case cases[] = {
        {"still behind", 150, 0, -150, 1},
        {"level: one run wins", 300, 0, 0, 0},
        {"still behind when time ran out", 150, 1, -150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState match = matchInInnings(3, 2);
        // Team 2 recorded as batting first, together with this flag, is the state an enforced
        // follow-on leaves behind in innings 3.
        match.followOn = 1;
        match.team1FirstInnings = 400;
        match.team2FirstInnings = 100;
        match.timeExpired = c.timeExpired;
        closeOn(match, c.thirdInnings, 10);
        advanceInnings(match);
        EXPECT_EQ(match.target, c.target);
        EXPECT_EQ(match.inningsVictory, c.inningsVictory);
        // The innings number moves on to 4 even when the match has been won by an innings, so the
        // number alone does not mean that a fourth innings is to be played.
        EXPECT_EQ(match.innings, 4);
    }
}

TEST(FillInningsCardsTest, BattingSideFollowsTheInningsAndTheFirstBattingTeam) {
    struct Case {
        int firstBattingTeam;
        int innings;
        const char* batting;
        const char* battingCode;
    };
    // The side recorded as batting first has the odd innings and the other side the even ones. An
    // enforced follow-on relies on this rule: the swap after innings 2 gives innings 3 to the side
    // that has just batted.
    const Case cases[] = {{1, 1, "Grimsby", "GRM"}, {1, 2, "Ashford", "ASH"},
                          {1, 3, "Grimsby", "GRM"}, {1, 4, "Ashford", "ASH"},
                          {2, 1, "Ashford", "ASH"}, {2, 2, "Grimsby", "GRM"},
                          {2, 3, "Ashford", "ASH"}, {2, 4, "Grimsby", "GRM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstBattingTeam) + " first, innings " +
                     std::to_string(c.innings));
        MatchState match = matchInInnings(c.innings, c.firstBattingTeam);
        EXPECT_EQ(match.battingTeamName, c.batting);
        EXPECT_EQ(match.battingTeamCode, c.battingCode);
        const bool teamOne = std::string(c.batting) == "Grimsby";
        EXPECT_EQ(match.fieldingTeamName, teamOne ? "Ashford" : "Grimsby");
        EXPECT_EQ(match.fieldingTeamCode, teamOne ? "ASH" : "GRM");
        EXPECT_EQ(match.battingCards[1].name, (teamOne ? grimsby() : ashford()).players[1].name);
        EXPECT_EQ(match.bowlingCards[1].name, (teamOne ? ashford() : grimsby()).players[1].name);
    }
}

TEST(FillInningsCardsTest, CardsAreFreshWithFullNamesAndCommentaryShortNames) {
    MatchState match = matchInInnings(1);
    // Marks left over from play, which a second filling has to wipe out.
    match.battingCards[3].runs = 88;
    match.battingCards[3].howOut = kNotOut;
    match.bowlingCards[9].wickets = 4;
    match.bowlingCards[9].bowlingOrder = 2;
    fillInningsCards(match, Program::kFivedays);

    const BattingCard& batsman = match.battingCards[3];
    EXPECT_EQ(batsman.name, fixedWidth("Jon Pemberthwaite", 20));
    EXPECT_EQ(batsman.batType, fixedWidth("Right Handed Batsman", 20));
    EXPECT_EQ(batsman.average, 38);
    EXPECT_EQ(batsman.runs, 0);
    EXPECT_EQ(batsman.howOut, kHasNotBatted);
    // A long surname is shortened to its first five letters, an apostrophe and its last four:
    // Pemberthwaite, 13 letters, becomes Pembe'aite. Quillford, with nine, is kept whole.
    EXPECT_EQ(batsman.shortName, fixedWidth("Pembe'aite", 15));
    EXPECT_EQ(match.battingCards[2].shortName, fixedWidth("Quillford", 15));
    // Smith plays for both sides, so both carry the initial.
    EXPECT_EQ(match.battingCards[4].shortName, fixedWidth("E Smith", 15));
    EXPECT_EQ(match.bowlingCards[1].shortName, fixedWidth("R Smith", 15));

    const BowlingCard& bowler = match.bowlingCards[9];
    EXPECT_EQ(bowler.name, fixedWidth("Vic Lunn", 20));
    EXPECT_EQ(bowler.bowlType, fixedWidth("Left Arm Fast", 22));
    EXPECT_EQ(bowler.average, 25);
    EXPECT_EQ(bowler.wickets, 0);
    EXPECT_EQ(bowler.bowlingOrder, 0);
    EXPECT_EQ(bowler.shortName, fixedWidth("Lunn", 15));
}

TEST(OpeningBowlersTest, PaceBowlersOpenAndTheKeeperIsTheOneStyledSo) {
    ScriptedApp t;
    // An empty script: with pace bowlers and a styled keeper in the side, the choice comes from
    // the cards alone.
    t.random = Random::scripted({});
    MatchState match = matchInInnings(2);  // Grimsby field
    chooseTestOpeningBowlers(t.app, match);
    // Ian Brook (9) and Kit Rowe (10) both average 26: the later one opens.
    EXPECT_EQ(match.openingBowler[1], 10);
    EXPECT_EQ(match.bowler, 10);
    // The opener is entered as the first bowler used. Cards start with order 0, which stands for
    // not having bowled.
    EXPECT_EQ(match.bowlingCards[10].bowlingOrder, 1);
    EXPECT_EQ(match.keeper, 6);
    EXPECT_EQ(match.bowlingCards[6].bowlType, fixedWidth("Keeper", 22));
    // The second opener is the next best pace bowler, here the other man on 26, Ian Brook.
    EXPECT_EQ(match.openingBowler[2], 9);
}

TEST(OpeningBowlersTest, WithoutPaceBowlersPlayerThreeOpensAndTheSecondIsDrawn) {
    ScriptedApp t;
    MatchState match = matchInInnings(1);
    for (std::size_t i = 1; i <= 11; ++i) {
        // Takes all pace out of the side. Number 7 is left out of the loop and gets a longer
        // keeper's style below, which must be recognised as well.
        if (i != 7) match.bowlingCards[i].bowlType = fixedWidth("Right Arm Off Spin", 22);
    }
    match.bowlingCards[7].bowlType = fixedWidth("Wicket keeper", 22);
    for (std::size_t i = 1; i <= 11; ++i)
        match.bowlingCards[i].average = 30;
    match.bowlingCards[7].average = 99;
    // pick(11) gives the first opener 3, then the keeper 7, then 1.
    t.random = Random::scripted({0.25f, 0.6f, 0.0f});
    chooseTestOpeningBowlers(t.app, match);
    EXPECT_EQ(match.openingBowler[1], 3);
    EXPECT_EQ(match.keeper, 7);
    EXPECT_EQ(match.openingBowler[2], 1);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
}

TEST(OpeningBowlersTest, KeeperIsDrawnAmongThePoorBowlersWhenNoneIsStyledSo) {
    ScriptedApp t;
    MatchState match = matchInInnings(2);  // Grimsby field
    // With the styled keeper gone and these averages set, number 8 on 85 is the one fielder above
    // 70; 1 and 6 stand at exactly 70.
    match.bowlingCards[6].bowlType = fixedWidth("Right Arm Off Spin", 22);
    match.bowlingCards[6].average = 70;
    match.bowlingCards[1].average = 70;
    match.bowlingCards[8].average = 85;
    // roll(11): 0 never counts, 2 averages 60, 8 averages 85.
    t.random = Random::scripted({0.0f, 0.2f, 8.0f / 11.0f});
    chooseTestOpeningBowlers(t.app, match);
    EXPECT_EQ(match.keeper, 8);
    // The man drawn is restyled on his card, so that a later look at the styles finds him as the
    // keeper.
    EXPECT_EQ(match.bowlingCards[8].bowlType, fixedWidth("Keeper", 22));
    EXPECT_EQ(t.random.drawsLeft(), 0u);
}

// Nobody is styled a keeper and every average is 40, so there is no poor bowler to draw and a draw
// that waited for one would not end. The gloves go to number 11, or to number 10 when 11 is the
// opener.
TEST(OpeningBowlersTest, SideWithoutAnyKeeperStillGetsOneWhoIsNotTheOpener) {
    for (int opener : {10, 11}) {
        SCOPED_TRACE(opener);
        ScriptedApp t;
        t.random = Random::scripted({});
        MatchState match = matchInInnings(2);
        for (std::size_t i = 1; i <= 11; ++i) {
            match.bowlingCards[i].bowlType = fixedWidth("Right Arm Off Spin", 22);
            match.bowlingCards[i].average = 40;
        }
        match.bowlingCards[static_cast<std::size_t>(opener)].bowlType =
            fixedWidth("Right Arm Fast", 22);
        // One medium pacer is added so that the second opener is settled without a draw too.
        match.bowlingCards[2].bowlType = fixedWidth("Right Arm Medium", 22);
        chooseTestOpeningBowlers(t.app, match);
        EXPECT_EQ(match.openingBowler[1], opener);
        EXPECT_EQ(match.keeper, opener == 11 ? 10 : 11);
        EXPECT_EQ(match.openingBowler[2], 2);
    }
}

TEST(NextInningsTest, StartsAfreshWithTheOpeners) {
    ScriptedApp t;
    MatchState match = matchInInnings(1);
    // Stores the total of 245 first; the lines below then split it into 241 off the bat and 4
    // byes, so that the new innings has extras to clear as well.
    closeOn(match, 245, 10, 483);
    match.declared = 1;
    match.byeExtras = 4;
    match.runsOffBat = 241;
    match.totalAtOverStart = 240;
    // A stand and a fall left over from the old innings, which must not show up in the new one.
    match.partnerships[3] = Partnership{3, 4, 56, 90};
    match.fallOfWicket[2] = "98/2";
    // Has to run before setUpNextInnings, which builds the cards for whatever innings number it
    // finds.
    advanceInnings(match);
    setUpNextInnings(t.app, match);

    EXPECT_EQ(match.lastInningsScore, "    245");
    // 483 balls are 80 overs of six and 3 balls over, written 80.3.
    EXPECT_EQ(match.lastInningsOvers, "80.3");
    EXPECT_EQ(match.declared, -1);
    EXPECT_EQ(match.partnerships[3].runs, 0);
    EXPECT_EQ(match.partnerships[3].batsmanA, 0);
    EXPECT_EQ(match.fallOfWicket[2], "");
    EXPECT_EQ(match.total(), 0);
    EXPECT_EQ(match.wickets, 0);
    EXPECT_EQ(match.ballsInInnings, 0);
    EXPECT_EQ(match.totalAtOverStart, 0);
    // The openers go straight in at 1 and 2 and are marked not out, while the rest of the side has
    // not batted. There is no last over bowler yet, so the opening bowler is free to start.
    EXPECT_EQ(match.battingTeamName, "Ashford");
    EXPECT_EQ(match.striker, 1);
    EXPECT_EQ(match.nonStriker, 2);
    EXPECT_EQ(match.battingCards[1].howOut, kNotOut);
    EXPECT_EQ(match.battingCards[2].howOut, kNotOut);
    EXPECT_EQ(match.battingCards[3].howOut, kHasNotBatted);
    EXPECT_EQ(match.bowler, 10);
    EXPECT_EQ(match.lastOverBowler, 0);
    EXPECT_EQ(match.inningsOver, -1);
}

TEST(NextInningsTest, ScreenShowsTheInningsJustEndedAndTheOpeners) {
    ScriptedApp t;
    MatchState match = matchInInnings(1);
    closeOn(match, 245, 10, 483);
    advanceInnings(match);
    ScreenRows shown;
    // The screen is cleared once its pause of 5 is over, as the last check here shows, so it has
    // to be copied during the pause.
    t.clock.onPause = [&](double) { shown = rowsOf(t); };
    setUpNextInnings(t.app, match);

    EXPECT_EQ(shown[1].substr(0, 25), kBoxTopLeft + std::string(23, kBoxHorizontal) + kBoxTopRight);
    EXPECT_EQ(shown[7], line(""));
    EXPECT_EQ(shown[8], line("GRIMSBY      245    80.3 overs"));
    // Ashford have not batted yet, so the lead is the whole of Grimsby's total.
    EXPECT_EQ(shown[9], line("Grimsby lead by 245 runs"));
    EXPECT_EQ(shown[10], line(""));
    EXPECT_EQ(shown[11], line("ASHFORD  Opening Batsman"));
    EXPECT_EQ(shown[12], line("Striker: Ray Smith"));
    EXPECT_EQ(shown[13], line(fixedWidth("Bat Type: Right Handed Batsman", 39) + "Average 44"));
    EXPECT_EQ(shown[14], line(""));
    EXPECT_EQ(shown[15], line("Non-Striker: Guy Thorne"));
    EXPECT_EQ(shown[16], line(fixedWidth("Bat Type: Right Handed Batsman", 39) + "Average 40"));
    EXPECT_EQ(shown[17], line(""));
    EXPECT_EQ(shown[18], line("GRIMSBY  Opening Bowler"));
    EXPECT_EQ(shown[19], line("Bowler: Kit Rowe"));
    EXPECT_EQ(shown[20], line(fixedWidth("Bowl Type: Left Arm Fast Medium", 39) + "Average 26"));
    EXPECT_EQ(t.clock.pauses(), std::vector<double>{5});
    EXPECT_EQ(t.row(8), line(""));
}

TEST(NextInningsTest, LeadLineNamesTheSideAhead) {
    struct Case {
        const char* what;
        int secondInnings;
        const char* leadLine;
    };
    // When the totals are level, the line names the side that batted first, with a lead of 0.
    const Case cases[] = {
        {"second side ahead", 290, "Ashford lead by 45 runs"},
        {"level", 245, "Grimsby lead by 0 runs"},
        {"first side ahead", 200, "Grimsby lead by 45 runs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedApp t;
        MatchState match = matchInInnings(2);
        match.team1FirstInnings = 245;
        closeOn(match, c.secondInnings, 10, 420);
        advanceInnings(match);
        ScreenRows shown;
        t.clock.onPause = [&](double) { shown = rowsOf(t); };
        setUpNextInnings(t.app, match);
        EXPECT_EQ(shown[9], line(c.leadLine));
    }
}

// The new innings starts with the lead of the side now batting, so a side 600 behind cannot
// declare on its first ball at 0 for 0 on the lead of the side that batted before it.
TEST(NextInningsTest, LeadIsTheNewBattingSidesFromItsFirstBall) {
    struct Case {
        const char* what;
        int innings;
        int firstTotal;
        int secondTotal;
        const char* battingSide;
        int lead;
    };
    // The lead is worked out from the view of the side coming in: 0 - 600 = -600 for Ashford, 600
    // - 550 = 50 for Grimsby, and 150 - 600 = -450 for Ashford when they follow on. Fifty behind
    // is too little for a follow-on, so the second case changes sides in the usual way.
    const Case cases[] = {
        {"after the first innings", 1, 600, 0, "Ashford", -600},
        {"after the second innings", 2, 600, 550, "Grimsby", 50},
        {"after the follow-on was enforced", 2, 600, 150, "Ashford", -450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedApp t;
        MatchState match = matchInInnings(c.innings);
        if (c.innings == 2) match.team1FirstInnings = c.firstTotal;
        closeOn(match, c.innings == 1 ? c.firstTotal : c.secondTotal, 10);
        // The decision belongs between storing the figures, which gives it the lead, and advancing
        // the innings, which needs the batting order it settles.
        if (c.innings == 2) decideFollowOn(t.app, match);
        advanceInnings(match);
        setUpNextInnings(t.app, match);
        EXPECT_EQ(match.battingTeamName, c.battingSide);
        EXPECT_EQ(match.lead, c.lead);

        // Late in the match, with the late chance drawn: only a lead over 350 would declare.
        t.random = Random::scripted({kMiss, kMiss, kMiss, kMiss, kLateHit});
        // Leaves 700 of the 2700 units, about 117 overs, which is inside the 120 that the late
        // chance allows. The lead is therefore what has to prevent the declaration.
        match.matchClock = 2000;
        considerDeclaration(t.app, match);
        EXPECT_EQ(match.declared, -1);
    }
}

// At 150 against 400 Ashford are 250 behind. Row 9 then tells of the follow-on where the lead
// would usually stand, and the same side is named on rows 8 and 11.
TEST(NextInningsTest, FollowOnInningsNamesTheSideForcedToFollowOn) {
    ScriptedApp t;
    MatchState match = matchInInnings(2);
    match.team1FirstInnings = 400;
    closeOn(match, 150, 8, 300);
    decideFollowOn(t.app, match);
    advanceInnings(match);
    ScreenRows shown;
    t.clock.onPause = [&](double) { shown = rowsOf(t); };
    setUpNextInnings(t.app, match);
    EXPECT_EQ(shown[8], line("ASHFORD   150/8    50.0 overs"));
    EXPECT_EQ(shown[9], line("Ashford forced to follow on"));
    EXPECT_EQ(shown[11], line("ASHFORD  Opening Batsman"));
    EXPECT_EQ(shown[18], line("GRIMSBY  Opening Bowler"));
}

TEST(EndInningsTest, InningsVictoryShowsTheFourthInningsScreenBeforeTheMatchEnds) {
    ScriptedApp t;
    Transcripts transcripts(t.app);
    // The two totals and the flag are set by hand, as an enforced follow-on would leave them.
    MatchState match = matchInInnings(3, 2);  // Ashford follow on
    match.followOn = 1;
    match.team1FirstInnings = 400;
    match.team2FirstInnings = 100;
    match.team1Score1 = " 400";
    match.team2Score1 = " 100";
    // Written to the match directly and not through closeOn, since storing the figures is part of
    // what endInnings has to do here.
    match.runsOffBat = 150;
    match.wickets = 10;
    match.ballsInInnings = 300;
    std::vector<ScreenRows> newInnings;
    t.clock.onPause = [&](double seconds) {
        // Picks out the screen that introduces an innings from any other pause of the same length.
        // Collecting the copies in a vector lets the test require that it appeared exactly once.
        if (seconds == 5 && t.row(11).find("Opening Batsman") != std::string::npos) {
            newInnings.push_back(rowsOf(t));
        }
    };
    EXPECT_FALSE(endInnings(t.app, match, transcripts));
    t.keys.type(" ");
    // Answers for the closing screens are queued before finishMatch runs, because it does not
    // return: it leaves by throwing EndOfProgram.
    t.keys.when(testing::kKeepScoreQuestion).type("n");
    EXPECT_THROW(finishMatch(t.app, match, transcripts), EndOfProgram);

    ASSERT_EQ(newInnings.size(), 1u);
    EXPECT_EQ(newInnings[0][8], line("ASHFORD      150    50.0 overs"));
    // 100 + 150 - 400 leaves Ashford 150 behind, so Grimsby are named with the lead although they
    // are the side shown as coming in.
    EXPECT_EQ(newInnings[0][9], line("Grimsby lead by 150 runs"));
    EXPECT_EQ(newInnings[0][11], line("GRIMSBY  Opening Batsman"));
    EXPECT_EQ(match.innings, 4);
    EXPECT_EQ(match.inningsVictory, 1);
    EXPECT_EQ(match.team2Score2, " 150");
    EXPECT_EQ(match.resultText, "Grimsby");
    std::string score;
    ASSERT_TRUE(t.workspace.readFile("score.txt", score).isOk());
    // The result is in score.txt although the question about keeping the score was answered with
    // n. The line breaks are part of the match, so the sentence must have a line to itself.
    EXPECT_NE(score.find("\r\nGrimsby won by an innings and 150 runs\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tv
