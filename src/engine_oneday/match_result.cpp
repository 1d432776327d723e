/*
 * Scores the players for the innings just ended, works out who won a one-day match, and writes
 * that result out. awardMatchPoints adds to the points on the team sheets after each innings, and
 * chooseOneDayManOfTheMatch later reads the same sums. The winner comes from resultOf, which
 * compares the batting side's total with the target, so the names, the result lines and the
 * margins agree. closeOneDayMatch runs the steps in order: overs text, man of the match and result
 * text must be settled before the transcripts and the final screen read them.
 */
#include "engine_oneday/match_result.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "commentary/match_summary.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "match/match_end.h"
#include "match/scoreboard_frame.h"
#include "platform/random.h"
#include "teams/player_record.h"

namespace tv {

namespace {

// Added once to each of the eleven players of the winning side.
constexpr int kWinBonus = 120;
constexpr int kTieBonusTeamOne = 50;
constexpr int kTieBonusTeamTwo = 40;
// A wicket is worth more to team 2's bowlers than to team 1's.
constexpr int kWicketPointsOfTeamOne = 25;
constexpr int kWicketPointsOfTeamTwo = 30;
// Multiplied by balls times wickets and divided by the runs given, so the same wickets earn more
// when they cost less.
constexpr double kPointsPerWicketBall = 0.52499998f;
// Only a bowler who bowled more than five overs earns points for his economy.
constexpr int kEconomyBalls = 30;
constexpr double kMiserlyRate = 0.5f;
constexpr double kTightRate = 0.60000002f;
constexpr double kSteadyRate = 0.67000002f;

constexpr int kScoreColumn = 22;
constexpr int kOversColumn = 32;
constexpr int kSectionRuleColumn = 38;
constexpr int kFinalNameColumn = 20;
constexpr int kFinalScoreColumn = 40;
constexpr int kFinalOversColumn = 48;
constexpr double kFinalScreenSeconds = 5;

// Points for each player of a side, kept by team number; awardMatchPoints maps them to the batting
// and fielding sides.
struct SideBonuses {
    int teamOne = 0;
    int teamTwo = 0;
};

// Only the second innings decides the match; a tie rewards the side that batted first.
SideBonuses bonusesOf(const MatchState& match) {
    SideBonuses bonuses;
    if (match.innings != 2) return bonuses;
    const int total = match.total();
    // Team 1 wins either by defending a total it set first or by passing the one team 2 set.
    // Whatever fails both tests is booked to team 2, level totals included.
    const bool teamOneWon = (total < match.target && match.firstBattingTeam == 1) ||
                            (match.firstBattingTeam != 1 && total > match.target);
    (teamOneWon ? bonuses.teamOne : bonuses.teamTwo) = kWinBonus;
    // On level totals team 2 has just been given the win bonus, so both bonuses are cleared before
    // the tie bonus goes to the side that batted first.
    if (total == match.target) {
        bonuses = SideBonuses{};
        if (match.firstBattingTeam != 1) {
            bonuses.teamTwo = kTieBonusTeamTwo;
        } else {
            bonuses.teamOne = kTieBonusTeamOne;
        }
    }
    return bonuses;
}

// A batsman earns his runs plus half of runs squared over balls, so fast scoring pays: 50 from 40
// balls give 50 + 31.25, rounded to 81 when there are no earlier points and no bonus. Without a
// ball faced the division is skipped and only the bonus is added.
void addBattingPoints(TeamSheetEntry& player, const BattingCard& card, int bonus) {
    if (card.balls > 0) {
        const double runs = card.runs;
        player.matchPoints =
            Random::nearest(runs + runs * runs / card.balls * 0.5 + player.matchPoints + bonus);
    } else {
        player.matchPoints += bonus;
    }
}

// The tests add up instead of excluding each other: a rate of 0.5 or less earns 3 + 2 + 3 = 8
// points, 0.55 earns 5, 0.65 earns 3 and 0.7 none.
int economyPoints(const BowlingCard& card) {
    if (card.balls <= kEconomyBalls) return 0;
    const double rate = static_cast<double>(card.runs) / card.balls;
    int points = 0;
    if (rate <= kMiserlyRate) points += 3;
    if (rate < kTightRate) points += 2;
    if (rate < kSteadyRate) points += 3;
    return points;
}

void addBowlingPoints(TeamSheetEntry& player, const BowlingCard& card, int wicketPoints,
                      int bonus) {
    if (card.balls > 0) {
        // A bowler who gave nothing away is counted as having given one run.
        const int runs = card.runs == 0 ? 1 : card.runs;
        const double wicketBalls = static_cast<double>(card.balls) * card.wickets;
        // With 30 points a wicket, 3 wickets for 30 runs in 60 balls give 90 + 180 x 0.525 / 30 =
        // 93.15, rounded to 93 before the economy points are added.
        player.matchPoints =
            Random::nearest(wicketPoints * card.wickets +
                            wicketBalls * kPointsPerWicketBall / runs + player.matchPoints + bonus);
    } else {
        player.matchPoints += bonus;
    }
    player.matchPoints += economyPoints(card);
}

// The outcome as seen from the side now batting, which is the chasing side in the second innings.
enum class Result { kChaseWon, kTie, kTotalDefended };

Result resultOf(const MatchState& match) {
    if (match.total() > match.target) return Result::kChaseWon;
    if (match.total() == match.target) return Result::kTie;
    return Result::kTotalDefended;
}

// The second side's score: the total alone when all out, else with the wickets; a short one
// is widened by a blank.
std::string secondScore(const MatchState& match) {
    std::string score = signedForm(long{match.total()});
    if (match.wickets < kAllOut) score += "/" + bare(long{match.wickets});
    // Only texts of two or four characters get the blank, which makes them three or five long. The
    // blank does no harm to leadingNumber, and the side lines strip it again.
    if (score.size() == 4 || score.size() == 2) score.insert(0, " ");
    return score;
}

// The number a score text starts with, after its blanks.
int leadingNumber(const std::string& text) {
    // strtol skips the blanks and stops at the first character that is no digit, so " 245/6" gives
    // 245.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// Both totals are read back from score texts, so each text must begin with its total: "245/6"
// against "230/8" gives 15. Called only for a defended total, where the first side has more runs.
int runsMargin(const MatchState& match) {
    return leadingNumber(match.lastInningsScore) - leadingNumber(secondScore(match));
}

// The words joined around this number carry no blanks of their own, so the spacing depends on the
// form `listed` gives it.
std::string wicketsLeft(const MatchState& match) {
    return listed(long{kAllOut - match.wickets});
}

std::string tieLine(const MatchState& match) {
    return match.team1Name + " tie with " + match.team2Name;
}

// The words of the result in the transcripts.
std::string fileResultLine(const MatchState& match) {
    switch (resultOf(match)) {
        case Result::kChaseWon:
            return match.battingTeamName + " won by" + wicketsLeft(match) + "wickets";
        case Result::kTie:
            return tieLine(match);
        case Result::kTotalDefended:
            break;
    }
    return match.fieldingTeamName + " won by" + listed(long{runsMargin(match)}) + "runs";
}

// The words of the result on the final screen, in capitals.
std::string screenResultLine(const MatchState& match) {
    switch (resultOf(match)) {
        case Result::kChaseWon:
            return upperCase(match.battingTeamName + " win by" + wicketsLeft(match) + "WICKETS");
        case Result::kTie:
            return upperCase(tieLine(match));
        case Result::kTotalDefended:
            break;
    }
    return upperCase(match.fieldingTeamName + " win by" + listed(long{runsMargin(match)}) + "RUNS");
}

}  // namespace

// endInnings passes this text to the careers update after each innings, and closeOneDayMatch sets
// it again for the finished match.
std::string oneDayResultText(const MatchState& match) {
    switch (resultOf(match)) {
        case Result::kChaseWon:
            return match.battingTeamName;
        case Result::kTie:
            return "tied";
        case Result::kTotalDefended:
            break;
    }
    return match.fieldingTeamName;
}

MatchResult oneDayMatchResult(const MatchState& match) {
    const Result result = resultOf(match);
    if (result == Result::kTie) return MatchResult::kTied;
    const bool battingSideWon = result == Result::kChaseWon;
    // The two flags agree when team 1 chased and won, or when team 2 chased and failed; in both
    // cases team 1 is the winner. Ties have to be returned before this, as they would look like a
    // failed chase.
    return battingSideWon == match.teamOneBatting() ? MatchResult::kTeamOneWon
                                                    : MatchResult::kTeamTwoWon;
}

namespace {

// One side's figures as text, shared by the transcripts and the final screen so that both show the
// same. `score` may still hold leading blanks.
struct SideScore {
    std::string name;
    std::string score;
    std::string overs;
};

// The side that batted first is in the field in the second innings.
SideScore firstSide(const MatchState& match) {
    return {match.fieldingTeamName, match.lastInningsScore, match.lastInningsOvers};
}

// The overs text must be up to date first; closeOneDayMatch calls updateOversText for that.
SideScore secondSide(const MatchState& match) {
    return {match.battingTeamName, secondScore(match), match.oversText()};
}

void writeSideLine(TextOut& out, const SideScore& side) {
    out.write(upperCase(side.name));
    writeAtColumn(out, kScoreColumn, withoutLeadingBlanks(side.score));
    writeAtColumn(out, kOversColumn, side.overs + " overs");
    out.endLine();
}

void writeResultLines(Transcript& out, const MatchState& match) {
    writeSideLine(out, firstSide(match));
    writeSideLine(out, secondSide(match));
    out.line("   ");
    out.line(fileResultLine(match));
    out.line("  ");
    out.line("Man of the match: " + match.manOfTheMatch);
}

void writeScoreResult(const MatchState& match, Transcript& score) {
    if (match.quitRequested == 1) {
        score.line();
        score.line();
        writeAtColumn(score, kOversColumn, "MATCH ABANDONED");
        score.endLine();
        score.line();
    } else {
        score.line("  ");
        score.line(" ");
        writeAtColumn(score, kSectionRuleColumn, "-X-");
        score.endLine();
        score.line(" ");
        writeResultLines(score, match);
    }
    score.flush();
}

void writeCommentaryResult(const MatchState& match, Transcript& comm) {
    if (match.quitRequested == 1) {
        comm.line();
        comm.line("MATCH ABANDONED");
        comm.line();
    } else {
        comm.line(" ");
        writeResultLines(comm, match);
    }
    comm.flush();
}

void addFinalSideLine(MatchEnd& end, int row, const SideScore& side) {
    end.finalScreen.push_back({row, kFinalNameColumn, upperCase(side.name)});
    end.finalScreen.push_back({row, kFinalScoreColumn, withoutLeadingBlanks(side.score)});
    end.finalScreen.push_back({row, kFinalOversColumn, side.overs + " overs"});
}

// After a quit the list of screen lines stays empty and `played` is false, which keeps
// showFinalScreen from being called.
MatchEnd endOf(const MatchState& match) {
    MatchEnd end;
    end.played = match.quitRequested != 1;
    if (!end.played) return end;
    addFinalSideLine(end, 13, firstSide(match));
    addFinalSideLine(end, 14, secondSide(match));
    end.finalScreen.push_back({16, kFinalNameColumn, screenResultLine(match)});
    end.finalScreen.push_back({18, kFinalNameColumn, "Man of the match: " + match.manOfTheMatch});
    return end;
}

void showFinalScreen(App& app, const MatchEnd& end) {
    drawFinalScreen(app, end);
    app.keyboard.waitKey();
    app.clock.pause(kFinalScreenSeconds);
}

}  // namespace

// Call this once for each innings, while the cards still hold that innings: the points are added
// to earlier ones, and setUpSecondInnings fills the cards anew. Card i belongs to player i of the
// batting or the fielding sheet.
void awardMatchPoints(MatchState& match) {
    const SideBonuses bonuses = bonusesOf(match);
    const bool teamOneBatted = match.teamOneBatting();
    TeamSheet& batting = teamOneBatted ? match.teamSheet1 : match.teamSheet2;
    TeamSheet& fielding = teamOneBatted ? match.teamSheet2 : match.teamSheet1;
    const int battingBonus = teamOneBatted ? bonuses.teamOne : bonuses.teamTwo;
    const int fieldingBonus = teamOneBatted ? bonuses.teamTwo : bonuses.teamOne;
    // The rate follows the side in the field, so team 1 batting means team 2's wicket points.
    const int wicketPoints = teamOneBatted ? kWicketPointsOfTeamTwo : kWicketPointsOfTeamOne;
    for (std::size_t i = 1; i <= kPlayingEleven; ++i) {
        addBattingPoints(batting.players[i], match.battingCards[i], battingBonus);
        addBowlingPoints(fielding.players[i], match.bowlingCards[i], wicketPoints, fieldingBonus);
    }
}

void chooseOneDayManOfTheMatch(MatchState& match) {
    for (std::size_t i = 1; i <= kPlayingEleven; ++i) {
        // Each player who passes the test overwrites the name before him. Both teams are tried for
        // one number before the next, so on equal points team 1's number 5 beats team 2's number
        // 3.
        for (const TeamSheet* sheet : {&match.teamSheet1, &match.teamSheet2}) {
            const TeamSheetEntry& player = sheet->players[i];
            if (hasMostPoints(player.matchPoints, match)) {
                match.manOfTheMatch = fixedWidth(player.name, kNameWidth);
            }
        }
    }
}

MatchEnd closeOneDayMatch(App& app, MatchState& match, Transcripts& transcripts) {
    transcripts.score.close();
    transcripts.comm.close();
    const bool played = match.quitRequested != 1;
    // An abandoned match gets no man of the match and no result text, and its summary is left out
    // below.
    if (played) {
        updateOversText(match);
        chooseOneDayManOfTheMatch(match);
        match.resultText = oneDayResultText(match);
    }
    writeScoreResult(match, transcripts.score);
    // The summary is written after the score transcript's result block and before the
    // commentary's.
    if (played) writeMatchSummary(app, match, transcripts);
    writeCommentaryResult(match, transcripts.comm);
    transcripts.score.close();
    transcripts.comm.close();
    const MatchEnd end = endOf(match);
    if (end.played && app.showsScreen()) showFinalScreen(app, end);
    return end;
}

void finishOneDayMatch(App& app, MatchState& match, Transcripts& transcripts) {
    const MatchEnd end = closeOneDayMatch(app, match, transcripts);
    endProgramAfterMatch(app, transcripts.score.fileName(), end.played);
}

}  // namespace tv
