/*
 * Turns the state of a match into its outcome: points for the players, the words and code of the
 * result, and the closing blocks on the screen and in two transcripts. addMatchPoints adds to
 * running totals; closeMatch later picks the man of the match from them, writes both transcripts
 * and returns a MatchEnd holding the texts of the final screen. The result functions read the same
 * total, target, timeExpired and inningsVictory, so they need the figures of the last innings
 * still in place. A quitRequested of 1 puts an abandonment in place of the result.
 */
#include "engine_test/match_result.h"

#include <string>
#include <string_view>

#include "commentary/match_summary.h"
#include "commentary/scorecards.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "match/match_end.h"
#include "teams/player_record.h"

namespace tv {

namespace {

constexpr int kWinBonus = 100;
constexpr int kRunsPoints = 25;
constexpr int kPointsPerWicket = 20;
constexpr int kWicketsPoints = 20;
constexpr double kFinalScreenSeconds = 5;

// A tie gives the bonus to team 2.
bool teamOneWonOnTheField(const MatchState& match) {
    const int total = match.total();
    return (match.firstBattingTeam == 1 && total < match.target) ||
           (match.firstBattingTeam == 2 && total > match.target);
}

// Card i and sheet entry i are taken as the same player, counting from 1. With the win bonus, 120
// runs add 120 + 100 + 25 = 245; exactly 100 runs earn no extra 25, as the test is strict.
void addBattingPoints(TeamSheet& sheet, const MatchState& match, int bonus) {
    for (std::size_t i = 1; i <= kPlayingEleven; ++i) {
        const int runs = match.battingCards[i].runs;
        TeamSheetEntry& player = sheet.players[i];
        player.matchPoints += runs + bonus;
        if (runs > 100) player.matchPoints += kRunsPoints;
    }
}

// Six wickets without a win bonus add 6 * 20 + 20 = 140, while five add just 100. The wickets are
// also summed in matchWickets, apart from the points.
void addBowlingPoints(TeamSheet& sheet, const MatchState& match, int bonus) {
    for (std::size_t i = 1; i <= kPlayingEleven; ++i) {
        const int wickets = match.bowlingCards[i].wickets;
        TeamSheetEntry& player = sheet.players[i];
        player.matchPoints += kPointsPerWicket * wickets + bonus;
        if (wickets > 5) player.matchPoints += kWicketsPoints;
        player.matchWickets += wickets;
    }
}

std::string drawLine(const MatchState& match) {
    return match.team1Name + " draw with " + match.team2Name;
}

// A follow-on reverses what firstBattingTeam says: 2 with followOn at 1 counts as team 1 first.
// The answer sets the order of the team lines in both transcripts and on the final screen.
bool teamOneBattedFirst(const MatchState& match) {
    bool followedOn = match.followOn == 1;
    return (match.firstBattingTeam == 1 && !followedOn) ||
           (match.firstBattingTeam == 2 && followedOn);
}

// Where a team line goes; the first score text is trimmed in some places and not in others.
enum class ResultPlace { kScoreFile, kCommentaryFile, kScreen };

// True leaves the first score untrimmed. When firstBattingTeam is 2 and there was a follow-on, the
// score file keeps both teams' texts as stored, while the commentary file trims both.
bool firstScoreAsStored(ResultPlace place, int team, const MatchState& match) {
    const bool teamTwoFirst = match.firstBattingTeam == 2;
    const bool followedOn = match.followOn == 1;
    switch (place) {
        case ResultPlace::kScoreFile:
            return teamTwoFirst && (followedOn || team == 2);
        case ResultPlace::kCommentaryFile:
            return team == 2 && teamTwoFirst && !followedOn;
        case ResultPlace::kScreen:
            return true;
    }
    return true;
}

// Holds copies, so scoresOf can trim the first score without changing the match.
struct TeamScores {
    std::string name;
    std::string first;
    std::string second;
};

TeamScores scoresOf(int team, ResultPlace place, const MatchState& match) {
    TeamScores scores = team == 1
                            ? TeamScores{match.team1Name, match.team1Score1, match.team1Score2}
                            : TeamScores{match.team2Name, match.team2Score1, match.team2Score2};
    if (!firstScoreAsStored(place, team, match)) {
        scores.first = trimmed(scores.first);
    }
    return scores;
}

// An empty second score drops the ampersand as well. No space is added after the ampersand, so a
// gap there has to come from the stored text.
std::string scoreTexts(const TeamScores& scores) {
    std::string texts = scores.first;
    if (!scores.second.empty()) texts += " &" + scores.second;
    return texts;
}

void writeTeamLines(TextOut& out, ResultPlace place, const MatchState& match) {
    const int firstTeam = teamOneBattedFirst(match) ? 1 : 2;
    // Since the teams are numbered 1 and 2, 3 - firstTeam is the other one: 3 - 1 = 2 and 3 - 2 =
    // 1.
    for (int team : {firstTeam, 3 - firstTeam}) {
        TeamScores scores = scoresOf(team, place, match);
        out.write(scores.name);
        tabToColumn(out, 20);
        out.write(scoreTexts(scores));
        out.endLine();
    }
}

void writeScoreResult(App& app, const MatchState& match, Transcript& score) {
    if (app.showsScreen()) {
        app.screen.write(" ");
        app.screen.newLine();
        app.screen.newLine();
        app.screen.clear();
        drawTitleBox(app);
        app.screen.locate(15, 14);
    }
    score.line("  ");
    score.line(" ");
    writeTeamLines(score, ResultPlace::kScoreFile, match);
    // An abandoned match still gets its team lines above, but neither a result line nor a man of
    // the match.
    if (match.quitRequested == 1) {
        score.line();
        score.line("MATCH ABANDONED");
    } else {
        score.line("   ");
        score.line(resultLine(match));
        score.line("  ");
        score.line("Man of the match: " + match.manOfTheMatch);
    }
    score.flush();
}

void writeEndOfMatch(Transcript& comm) {
    comm.line(" ");
    comm.line("END OF MATCH");
    comm.flush();
}

void writeCommentaryResult(const MatchState& match, Transcript& comm) {
    writeTeamLines(comm, ResultPlace::kCommentaryFile, match);
    if (match.quitRequested == 1) {
        comm.line();
        comm.line();
        comm.line("MATCH ABANDONED");
        comm.line();
    } else {
        comm.line("   ");
        comm.line(resultLine(match));
        comm.line("  ");
        comm.line("Man of the match: " + match.manOfTheMatch);
        comm.line(" ");
        comm.line(" ");
    }
    comm.flush();
}

void echoKey(App& app, const std::string& key) {
    // Empty input, key names longer than one character and control characters are not echoed. The
    // cast keeps characters above 127 from comparing as negative where char is signed.
    bool printable = key.size() == 1 && static_cast<unsigned char>(key[0]) >= ' ';
    if (printable) app.screen.write(key);
}

void addFinalTeamLine(MatchEnd& end, int row, int team, const MatchState& match) {
    TeamScores scores = scoresOf(team, ResultPlace::kScreen, match);
    end.finalScreen.push_back({row, 20, scores.name});
    end.finalScreen.push_back({row, 40, scoreTexts(scores)});
}

// For an abandoned match finalScreen stays empty and played is false, which closeMatch checks
// before showing anything. The man of the match must be chosen before this call, because his name
// is copied into the texts.
MatchEnd endOf(const MatchState& match) {
    MatchEnd end;
    end.played = match.quitRequested != 1;
    if (!end.played) return end;
    const int firstTeam = teamOneBattedFirst(match) ? 1 : 2;
    addFinalTeamLine(end, 13, firstTeam, match);
    addFinalTeamLine(end, 14, 3 - firstTeam, match);
    end.finalScreen.push_back({16, 20, resultLine(match)});
    end.finalScreen.push_back({18, 20, "Man of the match: " + match.manOfTheMatch});
    return end;
}

void showFinalScreen(App& app, const MatchEnd& end) {
    drawFinalScreen(app, end);
    // The pause comes before the wait for a key, so the screen stands for five seconds before a
    // key can end it.
    app.clock.pause(kFinalScreenSeconds);
    echoKey(app, app.keyboard.waitKey());
}

}  // namespace

// Everything here is added to what the sheets already hold, so a second call for the same innings
// would count it twice. The win bonus needs the innings counter at 5 and time not expired; each
// listed player then gets it once, through either the batting or the bowling points.
void addMatchPoints(MatchState& match) {
    int teamOneBonus = 0;
    int teamTwoBonus = 0;
    if (match.innings == 5 && match.timeExpired != 1) {
        (teamOneWonOnTheField(match) ? teamOneBonus : teamTwoBonus) = kWinBonus;
    }
    const bool teamOneBatted = match.teamOneBatting();
    TeamSheet& batting = teamOneBatted ? match.teamSheet1 : match.teamSheet2;
    TeamSheet& fielding = teamOneBatted ? match.teamSheet2 : match.teamSheet1;
    addBattingPoints(batting, match, teamOneBatted ? teamOneBonus : teamTwoBonus);
    addBowlingPoints(fielding, match, teamOneBatted ? teamTwoBonus : teamOneBonus);
}

void settleResultText(MatchState& match) {
    // The order of the three tests matters: an innings victory overrides the comparison of totals,
    // and expired time overrides both. If none of them applies, resultText keeps the value it had.
    if (match.innings == 5 && match.inningsVictory != 1 && match.timeExpired != 1) {
        const int total = match.total();
        if (total > match.target) {
            match.resultText = match.battingTeamName;
        } else if (total == match.target) {
            match.resultText = "tied";
        } else {
            match.resultText = match.fieldingTeamName;
        }
    }
    // The side that batted third is still batting, and still behind.
    if (match.inningsVictory == 1) match.resultText = match.fieldingTeamName;
    if (match.timeExpired == 1) match.resultText = "drawn";
}

std::string resultLine(const MatchState& match) {
    if (match.timeExpired == 1) return drawLine(match);
    // The sides have already changed over for the fourth innings: the winner is batting.
    if (match.inningsVictory == 1) {
        // After an innings victory the target is negative and its size is the margin: a target of
        // -45 gives 45 runs. The words around the number carry no spaces, so the spacing depends
        // on listed().
        return match.battingTeamName + " won by an innings and" + listed(long{-match.target}) +
               "runs";
    }
    const int total = match.total();
    // The target is the score that levels the match. With a target of 230, a total of 231 wins by
    // the wickets still left out of kAllOut, and a total of 200 loses by 230 - 200 = 30 runs.
    if (total > match.target) {
        return match.battingTeamName + " won by" + listed(long{kAllOut - match.wickets}) +
               "wickets";
    }
    if (total == match.target) return drawLine(match);
    return match.fieldingTeamName + " won by" + listed(long{match.target - total}) + "runs";
}

MatchResult testMatchResult(const MatchState& match) {
    if (match.timeExpired == 1) return MatchResult::kDrawn;
    const int total = match.total();
    // The innings victory is ruled out first because the target then describes a margin, and
    // comparing the total with it would not tell who won.
    if (match.inningsVictory != 1 && total == match.target) return MatchResult::kTied;
    // As in the result line: after an innings victory the sides have changed over, and the
    // winner is batting.
    const bool battingSideWon = match.inningsVictory == 1 || total > match.target;
    // Team 1 won if it is batting and the batting side won, or if it is fielding and the batting
    // side lost; in both cases the two flags are equal.
    return battingSideWon == match.teamOneBatting() ? MatchResult::kTeamOneWon
                                                    : MatchResult::kTeamTwoWon;
}

void chooseManOfTheMatch(MatchState& match) {
    for (const TeamSheet* sheet : {&match.teamSheet1, &match.teamSheet2}) {
        for (std::size_t i = 1; i <= kPlayingEleven; ++i) {
            const TeamSheetEntry& player = sheet->players[i];
            // Each player who passes the test overwrites the one before, so the order of these
            // loops is what settles equal points.
            if (hasMostPoints(player.matchPoints, match)) {
                match.manOfTheMatch = fixedWidth(player.name, kNameWidth);
            }
        }
    }
}

MatchEnd closeMatch(App& app, MatchState& match, Transcripts& transcripts) {
    showBattingCard(app, match);
    transcripts.score.close();
    transcripts.comm.close();
    // The choice has to come before the blocks below, as both transcripts and the final screen
    // print the name. The match summary, left out for an abandoned match, goes between the
    // end-of-match heading and the commentary result.
    chooseManOfTheMatch(match);
    writeScoreResult(app, match, transcripts.score);
    writeEndOfMatch(transcripts.comm);
    if (match.quitRequested != 1) writeMatchSummary(app, match, transcripts);
    writeCommentaryResult(match, transcripts.comm);
    transcripts.score.close();
    transcripts.comm.close();
    const MatchEnd end = endOf(match);
    if (app.showsScreen()) {
        app.screen.clear();
        if (end.played) showFinalScreen(app, end);
    }
    return end;
}

void finishMatch(App& app, MatchState& match, Transcripts& transcripts) {
    // The MatchEnd is complete before the program is ended, since nothing after
    // endProgramAfterMatch would run.
    const MatchEnd end = closeMatch(app, match, transcripts);
    endProgramAfterMatch(app, transcripts.score.fileName(), end.played);
}

}  // namespace tv
