/*
 * Decides computer declarations during an innings, and carries the match from the end of one
 * innings to the start of the next. endInnings stores the total and lead, writes the score text,
 * settles the follow-on, moves the innings number on and updates careers before setUpNextInnings
 * clears the figures for the new openers and bowlers. The steps share MatchState and depend on
 * their order, since the batting side's fields are picked by the innings number. The lead is
 * signed from the side that batted last, so it is negative when that side is behind, until the new
 * innings has been set up.
 */
#include "engine_test/innings_transitions.h"

#include <string>
#include <string_view>

#include "commentary/bowler_selection.h"
#include "commentary/innings_card.h"
#include "commentary/innings_cards.h"
#include "commentary/name_forms.h"
#include "commentary/scorecards.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "engine_test/match_result.h"
#include "match/fielding_side.h"
#include "match/innings_cards.h"
#include "match/scoreboard_frame.h"
#include "stats/careers.h"
#include "teams/player_record.h"

namespace tv {

namespace {

constexpr std::size_t kBowlTypeWidth = 22;
constexpr std::size_t kScoreTextWidth = 20;
constexpr int kOversPerDay = 90;
constexpr double kDeclarationSeconds = 3;
constexpr double kFollowOnSeconds = 3;
constexpr double kNewInningsSeconds = 5;

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// With userControl at -1 the computer has both sides; otherwise the user has team one and the
// computer bats just for team two.
bool computerPlaysBattingSide(const MatchState& match) {
    return match.userControl == -1 || !match.teamOneBatting();
}

// Each chance draws its own roll, whether or not the rest of it holds.
bool declarationOffered(App& app, const MatchState& match) {
    // The clock counts six units to an over: in a five-day match at clock 1800, 450 less 300
    // leaves 150 overs.
    const double oversLeft = match.matchDays * kOversPerDay - match.matchClock / 6.0;
    const int bigLeadRoll = app.random.roll(100);
    const int hugeLeadRoll = app.random.roll(50);
    const int longInningsRoll = app.random.roll(20);
    const int secondInningsRoll = app.random.roll(20);
    const int lateRoll = app.random.roll(25);
    return (bigLeadRoll == 66 && match.lead > 450 && match.innings == 3) ||
           (hugeLeadRoll == 1 && match.lead > 550 && match.innings == 1) ||
           (longInningsRoll == 3 && match.innings == 1 && match.lead > 400 &&
            match.matchClock > 1000) ||
           (secondInningsRoll == 1 && match.lead > 200 && match.runsOffBat > 500 &&
            match.innings == 2) ||
           (lateRoll == 1 && match.lead > 350 && oversLeft < 120);
}

// A second test on top of the offer, by innings. A first-innings lead of 420 at clock 1050 can be
// offered but is refused here; from clock 1081 the same lead passes.
bool declarationAccepted(const MatchState& match) {
    // Whole-number division counts an over in progress as still left: clock 1805 gives 300 overs
    // gone and 150 left, where declarationOffered has about 149.2.
    const int wholeOversLeft = match.matchDays * kOversPerDay - match.matchClock / 6;
    switch (match.innings) {
        case 1:
            return match.matchClock > 1080 || match.lead >= 450;
        case 2:
            return match.lead >= 150;
        case 3:
            // With 101 to 150 overs left the lead must be above 300; with 100 or fewer the size of
            // the lead no longer matters.
            return wholeOversLeft <= 150 && (wholeOversLeft <= 100 || match.lead > 300);
        default:
            return true;
    }
}

void declare(App& app, MatchState& match) {
    if (app.showsScreen()) {
        app.screen.setColours(4, 8);
        app.screen.locate(23, 24);
        if (match.innings <= 3) app.screen.write(match.battingTeamName + " declares the innings");
        app.pause(kDeclarationSeconds);
        setNormalColours(app);
    }
    // The side batting last never declares: it plays for the target or the draw.
    match.declared = match.innings == 4 ? -1 : 1;
}

// Each side bats once in the first two innings, so up to 2 means its first score. This holds after
// a follow-on too, where the same side bats second and third.
std::string& scoreTextOfBattingSide(MatchState& match) {
    bool first = match.innings <= 2;
    if (match.teamOneBatting()) return first ? match.team1Score1 : match.team1Score2;
    return first ? match.team2Score1 : match.team2Score2;
}

std::string inningsScoreText(const MatchState& match) {
    std::string total = signedForm(long{match.total()});
    std::string withWickets = total + "/" + bare(long{match.wickets});
    // Tested first, so a declared innings gets its "d" and no padding. An innings ended short of
    // all out is padded to the column width, and an all-out one shows the bare total.
    if (match.declared == 1) return withWickets + "d";
    if (match.wickets < kAllOut) return fixedWidth(withWickets, kScoreTextWidth);
    return total;
}

// Lengthens a two-character text to three. Empty and longer texts are left alone, so running it
// over all four fields after each innings does no harm to scores already widened.
void widenShortScoreText(std::string& text) {
    if (text.size() == 2) text.insert(0, " ");
}

void writeFollowOnFigures(ScreenOut& out, const MatchState& match) {
    out.write(match.battingTeamName);
    tabToColumn(out, 23);
    out.write(signedForm(long{match.total()}) + "/" + bare(long{match.wickets}));
    out.endLine();
    // The side that has just batted is behind here, so its negative lead is turned round: -220 is
    // told as 220.
    out.write(match.fieldingTeamName + " lead by" + signedForm(long{-match.lead}) + " runs ");
    out.endLine();
    out.endLine();
}

bool followOnEnforced(App& app, ScreenOut& out, const MatchState& match) {
    // The user is asked when team two is batting and he has team one. In the other cases the
    // follow-on is enforced with a message.
    bool userFields = !match.teamOneBatting() && match.userControl == 1;
    if (userFields) {
        out.write("Do you want to force " + match.battingTeamName + " to follow on");
        return askYesNo(app) == 1;
    }
    out.write(match.fieldingTeamName + " forces " + match.battingTeamName + " to follow on");
    return true;
}

// Names the side that batted second as the first batting team, because it now bats third.
// fourthInningsTarget relies on this to add up the right pair of innings.
void enforceFollowOn(MatchState& match) {
    match.firstBattingTeam = match.teamOneBatting() ? 1 : 2;
    match.followOn = 1;
}

// The two innings of the side that batted third, less the other side's one. With 300 and 200
// against 250 the target is 250, which ties the scores; one more run wins.
int fourthInningsTarget(const MatchState& match) {
    if (match.firstBattingTeam == 1) {
        return match.team1FirstInnings + match.team1SecondInnings - match.team2FirstInnings;
    }
    return match.team2FirstInnings + match.team2SecondInnings - match.team1FirstInnings;
}

// A failed update is shown as a notice and the match carries on.
void updateStatistics(App& app, const MatchState& match) {
    Status status = updateCareers(app.workspace, app.program, match, match.teamFileName1,
                                  match.teamFileName2, match.resultText);
    if (!status.isOk()) showNotice(app, status.message(), kNoticeSeconds);
}

// Has to run before the figures are cleared, as it keeps the old total, wickets and overs for the
// new-innings screen.
void closePreviousInnings(MatchState& match) {
    match.declared = -1;
    match.partnerships.fill(Partnership{});
    std::string total = signedForm(long{match.total()});
    match.lastInningsScore =
        match.wickets == kAllOut ? "   " + total : total + "/" + bare(long{match.wickets});
    match.lastInningsOvers = match.oversText();
    for (std::size_t i = 1; i < match.fallOfWicket.size(); ++i)
        match.fallOfWicket[i].clear();
}

// The last of the lowest averages among the pace bowlers, measured from player 3.
int firstOpeningBowler(const MatchState& match) {
    int candidate = 3;
    for (int i = 1; i <= kPlayingEleven; ++i) {
        const BowlingCard& card = match.bowlingCards[at(i)];
        // The <= lets a later player win a tie: if players 8 and 10 both average 25 and nobody is
        // lower, 10 opens. If no pace bowler is level with or below player 3's average, player 3
        // stays the choice.
        if (isPaceBowler(card) && card.average <= match.bowlingCards[at(candidate)].average) {
            candidate = i;
        }
    }
    return candidate;
}

int secondOpeningBowler(App& app, const MatchState& match) {
    const int first = match.openingBowler[1];
    // The keeper is just the starting mark to measure averages against; the loop at the end
    // replaces him if nobody beat or matched him.
    int candidate = match.keeper;
    for (int i = 1; i <= kPlayingEleven; ++i) {
        const BowlingCard& card = match.bowlingCards[at(i)];
        if (i != first && isPaceBowler(card) &&
            card.average <= match.bowlingCards[at(candidate)].average) {
            candidate = i;
        }
    }
    // Draws again until the man is neither the keeper nor the first opener, which also covers a
    // pace bowler who is keeping wicket.
    while (candidate == match.keeper || candidate == first)
        candidate = app.random.pick(kPlayingEleven);
    return candidate;
}

void writeInningsSoFar(ScreenOut& out, const MatchState& match) {
    std::string lastInnings =
        "  " + match.lastInningsScore + "    " + match.lastInningsOvers + " overs";
    // After a follow-on the side batting now is also the one that made the last score, so its own
    // name goes with it and no lead is told.
    if (match.followOn == 1 && match.innings == 3) {
        out.write(upperCase(match.battingTeamName) + lastInnings);
        out.endLine();
        out.write(match.battingTeamName + " forced to follow on");
        return;
    }
    out.write(upperCase(match.fieldingTeamName) + lastInnings);
    out.endLine();
    // The lead still belongs to the side that has just batted, which is now fielding. A lead of
    // -40 is therefore told as the new batting side leading by 40.
    if (match.lead > 0) {
        out.write(match.fieldingTeamName + " lead by" + listed(long{match.lead}) + "runs");
    } else {
        out.write(match.battingTeamName + " lead by" + listed(long{-match.lead}) + "runs");
    }
}

void writeTypeAndAverage(ScreenOut& out, std::string_view label, std::string_view type,
                         int average) {
    out.write(std::string(label) + std::string(type));
    tabToColumn(out, 40);
    out.write("Average" + listed(long{average}));
    out.endLine();
}

void writeOpeners(ScreenOut& out, MatchState& match) {
    out.write(upperCase(match.battingTeamName) + "  Opening Batsman");
    out.endLine();
    out.write("Striker: " + match.strikerCard().name);
    out.endLine();
    writeTypeAndAverage(out, "Bat Type: ", match.strikerCard().batType,
                        match.strikerCard().average);
    out.endLine();
    out.write("Non-Striker: " + match.nonStrikerCard().name);
    out.endLine();
    writeTypeAndAverage(out, "Bat Type: ", match.nonStrikerCard().batType,
                        match.nonStrikerCard().average);
    out.endLine();
    out.write(upperCase(match.fieldingTeamName) + "  Opening Bowler");
    out.endLine();
    out.write("Bowler: " + match.bowlerCard().name);
    out.endLine();
    writeTypeAndAverage(out, "Bowl Type: ", match.bowlerCard().bowlType,
                        match.bowlerCard().average);
}

}  // namespace

void considerDeclaration(App& app, MatchState& match) {
    app.reseed();
    if (!computerPlaysBattingSide(match)) return;
    if (declarationOffered(app, match) && declarationAccepted(match)) declare(app, match);
}

bool endInnings(App& app, MatchState& match, Transcripts& transcripts) {
    match.inningsOver = 1;
    match.inningsEndPause = 1;
    // The innings may have closed before the scoreboard took in its last ball.
    storeInningsFigures(match);
    recordScoreText(match);
    showBattingCard(app, match);
    // Must come before advanceInnings, while the innings number and the lead still belong to the
    // second innings.
    if (match.innings == 2) decideFollowOn(app, match);
    advanceInnings(match);
    showBattingCard(app, match);
    transcripts.score.close();
    transcripts.comm.close();
    addMatchPoints(match);
    // Settled before the careers are updated, because updateCareers is given the result text.
    settleResultText(match);
    updateStatistics(app, match);
    writeInningsCard(app, match, transcripts);
    // The innings number has already moved on, so 5 means the fourth innings is over and there is
    // nothing to set up.
    if (match.quitRequested == 1 || match.innings == 5) return false;
    setUpNextInnings(app, match);
    // An innings victory or expired time still goes through the set-up above; the false result is
    // what stops play.
    return match.inningsVictory != 1 && match.timeExpired != 1;
}

void chooseTestOpeningBowlers(App& app, MatchState& match) {
    const int first = firstOpeningBowler(match);
    match.bowler = first;
    match.openingBowler[1] = first;
    match.bowlerCard().bowlingOrder = 1;
    // The keeper is chosen once the first bowler is known, and the second bowler after both, since
    // secondOpeningBowler reads the two to rule them out.
    appointKeeper(match, wicketKeeper(app, match, first));
    match.openingBowler[2] = secondOpeningBowler(app, match);
}

void storeInningsFigures(MatchState& match) {
    const bool teamOne = match.teamOneBatting();
    const bool first = match.innings <= 2;
    int& field = teamOne ? (first ? match.team1FirstInnings : match.team1SecondInnings)
                         : (first ? match.team2FirstInnings : match.team2SecondInnings);
    // Stores the total rather than adding to it, so endInnings and advanceInnings can both call
    // this for the same innings.
    field = match.total();
    const int teamOneRuns = match.team1FirstInnings + match.team1SecondInnings;
    const int teamTwoRuns = match.team2FirstInnings + match.team2SecondInnings;
    // With team one on 300 and team two batting at 120, the lead is -180.
    match.lead = teamOne ? teamOneRuns - teamTwoRuns : teamTwoRuns - teamOneRuns;
    updateOversText(match);
}

void recordScoreText(MatchState& match) {
    scoreTextOfBattingSide(match) = inningsScoreText(match);
    widenShortScoreText(match.team1Score1);
    widenShortScoreText(match.team1Score2);
    widenShortScoreText(match.team2Score1);
    widenShortScoreText(match.team2Score2);
}

void decideFollowOn(App& app, MatchState& match) {
    // A quit has ended the match: there is nothing left to follow on into.
    if (match.quitRequested == 1) return;
    const int margin = match.matchDays >= 4 ? 200 : 150;
    // In a match of four days or more, 400 against 180 gives -220 and goes on to the decision,
    // while exactly -200 returns here.
    if (match.lead >= -margin) return;
    // Without a screen the computer fields, and it always enforces the follow-on.
    if (!app.showsScreen()) {
        enforceFollowOn(match);
        return;
    }
    app.screen.clear();
    app.screen.locate(5, 1);
    ScreenOut out(app.screen);
    writeFollowOnFigures(out, match);
    if (followOnEnforced(app, out, match)) enforceFollowOn(match);
    app.pause(kFollowOnSeconds);
}

void advanceInnings(MatchState& match) {
    storeInningsFigures(match);
    if (match.innings == 3) match.target = fourthInningsTarget(match);
    match.innings += 1;
    // A side that made 180 and 200 against 500 leaves a target of -120, so the fourth innings is
    // not needed. A target of 0 is no innings victory, as one run is still wanted.
    if (match.target < 0 && match.timeExpired != 1) match.inningsVictory = 1;
}

void setUpNextInnings(App& app, MatchState& match) {
    closePreviousInnings(match);
    fillInningsCards(match, Program::kFivedays);
    clearInningsFigures(match);
    if (app.showsScreen()) app.screen.clear();
    sendInOpeners(match);
    chooseTestOpeningBowlers(app, match);
    match.lastOverBowler = 0;
    match.inningsOver = -1;
    // The user may replace the computer's choice of first bowler when his side is in the field.
    if (!match.teamOneBatting() && match.userControl == 1) pickBowler(app, match, 1);
    // Set again because the user's pick may be another man than the one chooseTestOpeningBowlers
    // marked.
    match.bowlerCard().bowlingOrder = 1;
    if (app.showsScreen()) showNewInningsScreen(app, match);
    // The screen told the lead of the side that has just batted; from the first ball on, the
    // lead is the batting side's.
    match.storeInningsTotal();
}

// Does not check for a screen itself; setUpNextInnings does so before calling. It has to be shown
// before storeInningsTotal changes whose lead is held.
void showNewInningsScreen(App& app, MatchState& match) {
    app.screen.clear();
    drawTitleBox(app);
    ScreenOut out(app.screen);
    app.screen.locate(8, 1);
    writeInningsSoFar(out, match);
    app.screen.locate(11, 1);
    writeOpeners(out, match);
    app.pause(kNewInningsSeconds);
    app.screen.clear();
}

}  // namespace tv
