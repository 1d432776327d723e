/*
 * Checks what happens once the last ball is bowled: naming the winner, wording the result line,
 * handing out match points, choosing the man of the match and closing the two transcripts. Two
 * helpers build a match state in a given innings or just after the fourth, and the tests adjust
 * single fields before calling one engine function on it. The finishMatch tests run it against a
 * scripted console instead, then read score.txt, comm.txt and the recorded screen. Player, batting
 * and bowling tables are indexed from 1 here, as the loops from 1 to 11 show.
 */
#include "engine_test/match_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/text_forms.h"
#include "engine_test/innings_transitions.h"
#include "grimsby_ashford.h"
#include "match_driver.h"
#include "scripted_app.h"

namespace tv {
namespace {

using testing::ScriptedApp;

// Grimsby (team 1) against Ashford (team 2), the computer playing both, in the given innings.
MatchState grimsbyAshfordInInnings(int innings, int firstBattingTeam = 1) {
    // The batting order and innings number have to be set before fillInningsCards, because the
    // cards it fills depend on which side is batting in that innings.
    MatchState match;
    match.matchDays = 5;
    testing::grimsbyAgainstAshford(match);
    match.userControl = -1;
    match.firstBattingTeam = firstBattingTeam;
    match.innings = innings;
    fillInningsCards(match, Program::kFivedays);
    return match;
}

// The last innings has just closed on these figures, `innings` moved on to 5.
MatchState fourthInningsClosed(int runs, int wickets, int target, int firstBattingTeam = 1) {
    // The cards are filled for innings 4, and only the number then moves to 5. Batting and
    // fielding sides therefore stay those of the chase, which is the state the result code meets
    // after the last ball.
    MatchState match = grimsbyAshfordInInnings(4, firstBattingTeam);
    match.innings = 5;
    match.runsOffBat = runs;
    match.wickets = wickets;
    match.target = target;
    return match;
}

// A failed read is reported with the file name but does not stop the test, so the comparisons that
// follow may fail as well.
std::string fileContents(ScriptedApp& t, const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(t.workspace.readFile(name, bytes).isOk()) << name;
    return bytes;
}

// Splits on CR LF and keeps empty lines, so "a\r\n\r\nb\r\n" gives "a", "" and "b". Text after the
// last CR LF is dropped, so an unfinished last line does not appear in the result.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

// Transcript form of a side's scores: the name fills 19 columns and the scores follow directly. A
// score text carries its own leading blank, so the digits begin in column 21.
std::string teamLine(std::string_view name, std::string_view scores) {
    return fixedWidth(name, 19) + std::string(scores);
}

// settleResultText stores only the winner's name, "tied", "drawn" or nothing; resultLine then
// words the sentence from that text and the figures still in the state, so it is called second.
TEST(ResultTest, ResultTextAndLineOfTheFinishedMatch) {
    struct Case {
        const char* what;
        int innings;
        int runs;
        int wickets;
        int target;
        int timeExpired;
        const char* resultText;
        const char* resultLine;
    };
    // The target is the score that ties, not the one that wins: 255 ties and 256 wins. Margins
    // follow from the figures, 10 - 7 = 3 wickets or 255 - 200 = 55 runs. Expired time overrides
    // the score, so 256 against 255 is still drawn, and a tie and a draw share the same sentence.
    const Case cases[] = {
        {"chase won", 5, 256, 7, 255, 0, "Ashford", "Ashford won by 3 wickets"},
        {"chase won without loss", 5, 256, 0, 255, 0, "Ashford", "Ashford won by 10 wickets"},
        {"chase lost", 5, 200, 10, 255, 0, "Grimsby", "Grimsby won by 55 runs"},
        {"tie", 5, 255, 10, 255, 0, "tied", "Grimsby draw with Ashford"},
        {"time ran out", 4, 100, 3, 255, 1, "drawn", "Grimsby draw with Ashford"},
        {"time ran out in the winning over", 5, 256, 7, 255, 1, "drawn",
         "Grimsby draw with Ashford"},
        {"not decided yet", 3, 100, 2, 0, 0, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState match = fourthInningsClosed(c.runs, c.wickets, c.target);
        // This replaces the 5 set by the helper, so that one case can run out of time during
        // innings 4 and another can stop undecided after two innings.
        match.innings = c.innings;
        match.timeExpired = c.timeExpired;
        settleResultText(match);
        EXPECT_EQ(match.resultText, c.resultText);
        // An undecided match has no result line to compare, so resultLine is not called for it.
        if (c.resultLine) {
            EXPECT_EQ(resultLine(match), c.resultLine);
        }
    }
}

TEST(ResultTest, InningsVictoryGoesToTheSideThatFieldedInTheThirdInnings) {
    // The cards show Ashford batting and Grimsby fielding. settleResultText has to run while they
    // still do, since it takes the winner from the fielding side.
    MatchState match = grimsbyAshfordInInnings(3, 2);  // Ashford following on
    match.followOn = 1;
    match.innings = 4;
    // A negative target means that the third innings ended short of the other side's total; its
    // size is the margin, so -150 reads as 150 runs.
    match.target = -150;
    match.inningsVictory = 1;
    settleResultText(match);
    EXPECT_EQ(match.resultText, "Grimsby");
    // The sides change over for the fourth innings before the result line is written.
    fillInningsCards(match, Program::kFivedays);
    EXPECT_EQ(resultLine(match), "Grimsby won by an innings and 150 runs");
}

// Each of the eleven players on the side given the bonus gets 100 points, and those on the other
// side get none.
TEST(MatchPointsTest, WinnersGetTheBonusAndATieGivesItToTeamTwo) {
    struct Case {
        int firstBattingTeam;
        int runs;
        int bonusTeam;
    };
    const int target = 150;
    // The side that did not bat first is the one chasing. With team 1 first, 149 leaves team 2
    // short of 150 and team 1 takes the bonus, while 151 wins it for team 2. With team 2 first the
    // outcomes swap, but at 150 exactly the bonus goes to team 2 in both orders.
    const Case cases[] = {{1, 149, 1}, {1, 150, 2}, {1, 151, 2},
                          {2, 151, 1}, {2, 150, 2}, {2, 149, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstBattingTeam) + " first, " + std::to_string(c.runs));
        MatchState match = fourthInningsClosed(c.runs, 6, target, c.firstBattingTeam);
        addMatchPoints(match);
        for (std::size_t i = 1; i <= 11; ++i) {
            EXPECT_EQ(match.teamSheet1.players[i].matchPoints, c.bonusTeam == 1 ? 100 : 0);
            EXPECT_EQ(match.teamSheet2.players[i].matchPoints, c.bonusTeam == 2 ? 100 : 0);
        }
    }
}

TEST(MatchPointsTest, NoBonusBeforeTheEndOrWhenTimeRanOut) {
    // 200 against a target of 150 would win the bonus if time had not expired, so the zeros
    // checked below come from timeExpired alone.
    MatchState expired = fourthInningsClosed(200, 3, 150);
    expired.timeExpired = 1;
    addMatchPoints(expired);
    MatchState thirdInnings = grimsbyAshfordInInnings(3);
    // The innings victory is already flagged, but the number stands at 4 and not 5, and no bonus
    // is paid.
    thirdInnings.innings = 4;
    thirdInnings.target = -20;
    thirdInnings.inningsVictory = 1;
    addMatchPoints(thirdInnings);
    for (const MatchState* match : {&expired, &thirdInnings}) {
        for (std::size_t i = 1; i <= 11; ++i) {
            EXPECT_EQ(match->teamSheet1.players[i].matchPoints, 0);
            EXPECT_EQ(match->teamSheet2.players[i].matchPoints, 0);
        }
    }
}

TEST(MatchPointsTest, RunsAndWicketsEarnPointsWithExtraForBigInnings) {
    // Innings 2 is still open, so no winner's bonus mixes with the points from the cards.
    MatchState match = grimsbyAshfordInInnings(2);  // Ashford bat, Grimsby bowl
    match.battingCards[1].runs = 101;
    match.battingCards[2].runs = 100;
    match.bowlingCards[1].wickets = 6;
    match.bowlingCards[2].wickets = 5;
    addMatchPoints(match);
    // A run is worth a point and a wicket 20. The extra comes only above the mark: 101 runs earn
    // 25 more but 100 do not, and 6 wickets earn 120 + 20 while 5 earn a plain 100.
    EXPECT_EQ(match.teamSheet2.players[1].matchPoints, 101 + 25);
    EXPECT_EQ(match.teamSheet2.players[2].matchPoints, 100);
    EXPECT_EQ(match.teamSheet1.players[1].matchPoints, 120 + 20);
    EXPECT_EQ(match.teamSheet1.players[2].matchPoints, 100);
    EXPECT_EQ(match.teamSheet1.players[1].matchWickets, 6);
    // Wickets are added to those already held, so calling twice on the same cards counts them
    // twice, 6 + 6 = 12. The function must run once per innings.
    addMatchPoints(match);
    EXPECT_EQ(match.teamSheet1.players[1].matchWickets, 12);
    EXPECT_EQ(match.teamSheet2.players[1].matchWickets, 0);
}

TEST(ManOfTheMatchTest, MostPointsWinAndTheLaterPlayerTakesATie) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> teamOne;  // player, points
        std::vector<std::pair<int, int>> teamTwo;
        const char* manOfTheMatch;
    };
    // Equal points go to the later player, counting team 1 before team 2 and low numbers before
    // high. Thus 200 for number 2 of team 2 beats 200 for number 4 of team 1, and number 7 beats
    // number 3 at 150 each.
    const Case cases[] = {
        {"team 2 after team 1", {{4, 200}}, {{2, 200}}, "Guy Thorne"},
        {"higher number after lower", {{3, 150}, {7, 150}}, {{11, 149}}, "Cy Marsh"},
        {"most points", {{1, 300}}, {{11, 299}}, "Tom Hardwick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState match = grimsbyAshfordInInnings(1);
        for (auto [i, points] : c.teamOne)
            match.teamSheet1.players[static_cast<std::size_t>(i)].matchPoints = points;
        for (auto [i, points] : c.teamTwo)
            match.teamSheet2.players[static_cast<std::size_t>(i)].matchPoints = points;
        chooseManOfTheMatch(match);
        // The name is stored padded to 20 columns, and that padding later appears in the
        // transcript line.
        EXPECT_EQ(match.manOfTheMatch, fixedWidth(c.manOfTheMatch, 20));
    }
}

// Ashford, chasing 256, win by 3 wickets; Pat Quarles has the most points.
MatchState wonChase() {
    MatchState match = fourthInningsClosed(256, 7, 255);
    match.team1Score1 = " 245";
    match.team2Score1 = " 300";
    match.team1Score2 = " 310/8d";
    // This score alone is padded to 20 columns, so the tests can tell whether the padding is
    // carried into the output.
    match.team2Score2 = fixedWidth(" 256/7", 20);
    match.teamSheet2.players[5].matchPoints = 180;
    match.teamSheet1.players[2].matchPoints = 120;
    return match;
}

TEST(FinishMatchTest, WritesTheResultToBothTranscriptsAndShowsIt) {
    ScriptedApp t;
    Transcripts transcripts(t.app);
    MatchState match = wonChase();
    std::vector<std::string> finalScreen;
    // The final screen is cleared before finishMatch ends, so its rows are copied while it is up,
    // during the five-second pause. Shorter or longer pauses are ignored.
    t.clock.onPause = [&](double seconds) {
        if (seconds != 5) return;
        for (int r = 1; r <= 25; ++r)
            finalScreen.push_back(t.row(r));
    };
    t.keys.type("x");
    t.keys.when(testing::kKeepScoreQuestion).type("n");
    // finishMatch leaves by throwing EndOfProgram instead of returning, and the files must be
    // complete by then, because they are read while the transcripts object is still alive.
    EXPECT_THROW(finishMatch(t.app, match, transcripts), EndOfProgram);

    const std::string manLine = "Man of the match: " + fixedWidth("Pat Quarles", 20);
    // The first score is joined to the second by " &", and the second keeps its leading blank and
    // its padding, so the Ashford line ends in blanks.
    const std::string teamLines = teamLine("Grimsby", " 245 & 310/8d") + "\r\n" +
                                  teamLine("Ashford", " 300 &" + fixedWidth(" 256/7", 20)) + "\r\n";
    const std::string result = "   \r\nAshford won by 3 wickets\r\n  \r\n" + manLine + "\r\n";
    EXPECT_EQ(fileContents(t, "score.txt"), "  \r\n \r\n" + teamLines + result);
    std::string comm = fileContents(t, "comm.txt");
    // 17 is the length of the opening: a blank and CR LF make 3, the twelve letters and blanks of
    // the heading and its CR LF make 14.
    EXPECT_EQ(comm.substr(0, 17), " \r\nEND OF MATCH\r\n");
    const std::string commEnd = teamLines + result + " \r\n \r\n";
    // Without this check a short file would make the unsigned subtraction below wrap round and
    // substr throw.
    ASSERT_GE(comm.size(), commEnd.size());
    EXPECT_EQ(comm.substr(comm.size() - commEnd.size()), commEnd);

    ASSERT_EQ(finalScreen.size(), 25u);
    // On screen the name starts in column 20 and takes 20 columns, one more than in the
    // transcripts. Index 12 of the copied rows is screen row 13.
    const std::string margin(19, ' ');
    EXPECT_EQ(finalScreen[12],
              fixedWidth(margin + fixedWidth("Grimsby", 20) + " 245 & 310/8d", 80));
    EXPECT_EQ(
        finalScreen[13],
        fixedWidth(margin + fixedWidth("Ashford", 20) + " 300 &" + fixedWidth(" 256/7", 20), 80));
    EXPECT_EQ(finalScreen[14], fixedWidth("", 80));
    EXPECT_EQ(finalScreen[15], fixedWidth(margin + "Ashford won by 3 wickets", 80));
    EXPECT_EQ(finalScreen[17], fixedWidth(margin + manLine, 80));
    EXPECT_NE(finalScreen[23].find("Quenbradowick's Tollervanewickery"), std::string::npos);
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    // Row 16 held the result sentence during the pause, so a blank row here shows that the screen
    // was cleared afterwards.
    EXPECT_EQ(t.row(16), fixedWidth("", 80));
}

TEST(FinishMatchTest, AbandonedMatchEndsBothTranscriptsWithoutSummaryOrFinalScreen) {
    ScriptedApp t;
    Transcripts transcripts(t.app);
    MatchState match = grimsbyAshfordInInnings(2);
    // A requested quit sends finishMatch down the abandoned path, which needs no keys in this
    // test.
    match.quitRequested = 1;
    match.team1Score1 = " 245";
    match.team2Score1 = fixedWidth(" 80/2", 20);
    EXPECT_THROW(finishMatch(t.app, match, transcripts), EndOfProgram);

    const std::string teamLines =
        teamLine("Grimsby", " 245") + "\r\n" + teamLine("Ashford", " 80/2") + "\r\n";
    EXPECT_EQ(fileContents(t, "score.txt"), "  \r\n \r\n" + teamLines + "\r\nMATCH ABANDONED\r\n");
    EXPECT_EQ(fileContents(t, "comm.txt"),
              " \r\nEND OF MATCH\r\n" + teamLines + "\r\n\r\nMATCH ABANDONED\r\n\r\n");
    const std::vector<double>& pauses = t.clock.pauses();
    // The five-second pause belongs to the final screen, so a count of zero shows that the screen
    // was skipped.
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 5.0), 0);
    EXPECT_EQ(t.row(13), fixedWidth("", 80));
}

TEST(FinishMatchTest, FirstScoreTextIsTrimmedOrWrittenAsStoredInEachTranscript) {
    struct Case {
        const char* what;
        int firstBattingTeam;
        int followOn;
        bool teamOneFirst;
        bool scoreStoredOne, scoreStoredTwo;
        bool commStoredOne, commStoredTwo;
    };
    // With followOn clear, the team in firstBattingTeam is written first; with it set, that team
    // comes second. The four flags say which scores keep their stored padding, separately for each
    // transcript: when team 2 follows on, score.txt keeps both and comm.txt trims both.
    const Case cases[] = {
        {"team 1 batted first", 1, 0, true, false, false, false, false},
        {"team 2 batted first", 2, 0, false, false, true, false, true},
        {"team 2 followed on", 2, 1, true, true, true, false, false},
        {"team 1 followed on", 1, 1, false, false, false, false, false},
    };
    const std::string stored1 = fixedWidth(" 120/3", 20);
    const std::string stored2 = fixedWidth(" 98/2", 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedApp t;
        Transcripts transcripts(t.app);
        MatchState match = grimsbyAshfordInInnings(3, c.firstBattingTeam);
        match.followOn = c.followOn;
        match.quitRequested = 1;
        match.team1Score1 = stored1;
        match.team2Score1 = stored2;
        EXPECT_THROW(finishMatch(t.app, match, transcripts), EndOfProgram);

        // Builds the expected pair of team lines. Trimming takes off only the padding at the end,
        // so " 120/3" keeps its leading blank.
        auto lines = [&](bool storedOne, bool storedTwo) {
            std::string one = teamLine("Grimsby", storedOne ? stored1 : " 120/3");
            std::string two = teamLine("Ashford", storedTwo ? stored2 : " 98/2");
            return c.teamOneFirst ? std::vector<std::string>{one, two}
                                  : std::vector<std::string>{two, one};
        };
        std::vector<std::string> score = linesOf(fileContents(t, "score.txt"));
        std::vector<std::string> comm = linesOf(fileContents(t, "comm.txt"));
        ASSERT_GE(score.size(), 4u);
        ASSERT_GE(comm.size(), 4u);
        // Both transcripts have two heading lines before the teams, so the team lines are at index
        // 2 and 3 in each.
        EXPECT_EQ((std::vector<std::string>{score[2], score[3]}),
                  lines(c.scoreStoredOne, c.scoreStoredTwo));
        EXPECT_EQ((std::vector<std::string>{comm[2], comm[3]}),
                  lines(c.commStoredOne, c.commStoredTwo));
    }
}

}  // namespace
}  // namespace tv
