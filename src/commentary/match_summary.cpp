/*
 * Chooses the closing words of a finished match and writes them to the commentary transcript.
 * writeMatchSummary reseeds the random numbers, has one chooser fill a Summary from the total, the
 * target, the wickets and the days or balls used, and only then writes it. The choosers run
 * through rules in which a later assignment to a line replaces an earlier one, so the order of the
 * tests matters. Small functions hold the phrases, and some of them draw a random number to pick
 * between two wordings.
 */
#include "commentary/match_summary.h"

#include <string>

#include "commentary/card_figures.h"
#include "console/number_forms.h"
#include "match/clock_text.h"

namespace tv {

namespace {

// A match that ends on this day or later ends as a full match, not a quick result.
constexpr int kFifthDay = 5;
// A std::string, so that + can join it with a literal. It is part of the text of a summary line;
// writeSummary ends the line itself.
const std::string kCarriageReturn = "\r";

// The lines of the summary; a line not chosen stays empty and is still written.
struct Summary {
    std::string endLine;
    std::string resultLine;
    std::string targetLine;
    std::string farewell;
};

// The two sides as the summary names them: in fiftyover the side in the field is whichever
// side is not batting.
struct Sides {
    std::string batting;
    std::string fielding;
};

Sides sidesOf(const App& app, const MatchState& match) {
    if (app.isFivedays()) return {match.battingTeamName, match.fieldingTeamName};
    const bool teamOne = match.battingTeamName == match.team1Name;
    return {match.battingTeamName, teamOne ? match.team2Name : match.team1Name};
}

std::string signedOf(int n) {
    return signedForm(long{n});
}

// Slot 1 or 2, each with probability one half.
int slotOfTwo(App& app) {
    return Random::nearest(app.random.uniform()) + 1;
}

std::string farewell(App& app, const MatchState& match) {
    // Rounding twice a uniform number gives the ends half the share of the middle: below 0.25 it
    // is slot 1, from there to 0.75 slot 2, above that slot 3, so the second farewell comes up
    // half of the time.
    const int slot = Random::nearest(2.0 * app.random.uniform()) + 1;
    const std::string from = match.venue.empty() ? "" : " from " + match.venue;
    if (slot == 1)
        return "Thank you every one for being with us thoughout this one, good bye " + from;
    if (slot == 2) {
        if (!app.isFivedays()) return "We hope you will be joining us in the coming matches";
        return "We hope you will be joining us in the coming matches, good bye" + from;
    }
    return "Thats all the cricket" + from + " for now";
}

std::string endOfMatch(App& app) {
    return slotOfTwo(app) == 1 ? "Thats the end of the match" : "That will be the match";
}

std::string quickResult(App& app, int day) {
    if (slotOfTwo(app) == 1) return "The match ends in less than" + signedOf(day) + " days";
    return "We have a result in just" + signedOf(day) + " days";
}

// `wickets` is what the winning side lost, below 4 as chaseWon calls it. With none lost both
// wordings avoid a number; 3 lost out of ten are told as 7 to spare or as losing just 3.
std::string comprehensive(App& app, const Sides& sides, int wickets) {
    if (slotOfTwo(app) == 1) {
        if (wickets == 0)
            return "Crushing victory for " + sides.batting + " over " + sides.fielding;
        return "So, " + sides.batting + " comprehensively beat " + sides.fielding + " with" +
               signedOf(kAllOut - wickets) + (app.isFivedays() ? " to spare" : " wickets to spare");
    }
    std::string line = "A comprehensive victory for " + sides.batting;
    if (wickets == 0) return line + " with all wickets in tact";
    return line + ", losing just" + signedOf(wickets) + (wickets > 1 ? " wickets" : " wicket");
}

std::string easyWin(const Sides& sides) {
    return sides.batting + " win easily in the end";
}

std::string inControl(const Sides& sides) {
    return sides.fielding + " were in control most of the time and deserved this victory";
}

std::string tail(const Sides& sides) {
    return "Thats was a close one, but in the end the " + sides.batting +
           " tail batted quite responsibly";
}

std::string breakthrough(const App& app, const Sides& sides) {
    std::string line = "A very close match indeed, but in the end the " + sides.fielding;
    if (app.isFivedays()) return line + " bowlers made the essential breakthoughs";
    return line + " bowlers contained the " + sides.batting + " batsman, to grasp victory";
}

// The fiftyover chooser passes slot 1 outright, so it gets the first wording and draws no random
// number for it.
std::string domination(int slot, const Sides& sides) {
    if (slot == 1) {
        return sides.fielding +
               " dominated throughout the match and deserved this memorable victory";
    }
    return sides.batting + " simply could were not good enough to tackle " + sides.fielding +
           "'s bowlers";
}

std::string defendedTotal(const Sides& sides, int target) {
    return "The " + sides.fielding + " bowlers were outstanding in defending a total of just" +
           signedOf(target);
}

std::string bigChase(const Sides& sides) {
    return sides.batting + " played very well chasing such a big total";
}

std::string smallTotal(int target) {
    return bare(long{target}) + " was never a large enough total to defend";
}

std::string hopelessChase(const Sides& sides) {
    return sides.batting + " didnt have a chance chasing this total";
}

// Slot 2 fits the state of a closed fourth innings; otherwise both slots say the same.
std::string draw(App& app, const MatchState& match, const Sides& sides) {
    const std::string yetAnother = "Thats yet another draw";
    // The slot is drawn before `innings` is looked at, so a drawn match uses one random number
    // here in either case.
    if (slotOfTwo(app) == 1 || match.innings != 5) return yetAnother;
    if (match.wickets > 8) return sides.batting + " saved by the bell";
    // Meant for a side with wickets in hand that came near: 240 for 4 chasing 280 is 40 short and
    // counts as unlucky.
    if (match.wickets < 6 && match.target - match.total() < 50) {
        return sides.batting + " will consider themselved very unlucky";
    }
    return yetAnother;
}

std::string tie(App& app) {
    if (slotOfTwo(app) == 1) {
        return "Thats was an exciting one! One of the few ties to have actually taken place";
    }
    return "What a match between two evenly balanced sides and a tie is probably the fairest "
           "result";
}

// The side batting last overtook the target: chosen by the wickets it lost.
std::string chaseWon(App& app, const MatchState& match, const Sides& sides, int tailFrom) {
    // Under 4 wickets is comprehensive, from 4 up to `tailFrom` easy, from there on the work of
    // the tail. The callers' limits differ: 6 wickets lost is still an easy win in fivedays, where
    // the limit is 7, but a win by the tail in fiftyover, where it is 6.
    std::string line =
        match.wickets < 4 ? comprehensive(app, sides, match.wickets) : easyWin(sides);
    if (match.wickets >= tailFrom) line = tail(sides);
    return line;
}

// The winner is batting: the engine has already put the winning side in.
std::string inningsVictory(App& app, const Sides& sides) {
    if (app.random.coin()) {
        return sides.batting + " have just completed the formalities to crush " + sides.fielding +
               " by an innings";
    }
    return sides.batting + " beat " + sides.fielding +
           " in very department to achieve victory by an innings";
}

void chooseTestResult(App& app, const MatchState& match, const Sides& sides, Summary& summary) {
    const int total = match.total();
    const int target = match.target;
    if (total > target) {
        summary.resultLine = chaseWon(app, match, sides, 7);
        // Targets from 100 to 300 match neither test and leave the target line empty.
        if (target > 300) summary.targetLine = bigChase(sides);
        if (target < 100) {
            summary.targetLine = app.random.coin()
                                     ? smallTotal(target)
                                     : sides.fielding + " could not put up a total worth defending";
        }
        return;
    }
    // From 50 runs the fielding side was in control, and 200 or more replaces that with
    // domination: 60 in reply to 280 falls 220 short. The slot is drawn only in that last case.
    const int margin = target - total;
    summary.resultLine = margin < 50 ? breakthrough(app, sides) : inControl(sides);
    if (margin >= 200) summary.resultLine = domination(slotOfTwo(app), sides);
    if (target < 200) summary.targetLine = defendedTotal(sides, target);
    if (target > 300) summary.targetLine = hopelessChase(sides);
}

Summary chooseTestSummary(App& app, const MatchState& match) {
    const Sides sides = sidesOf(app, match);
    Summary summary;
    // A match out of time gets neither an end line nor a target line, just the draw and the
    // farewell.
    if (match.timeExpired == 1) {
        summary.resultLine = draw(app, match, sides);
    } else {
        // The day of the last card: an innings closed with the last ball of a day closed on it.
        const int day = dayOfClose(match);
        summary.endLine = day >= kFifthDay ? endOfMatch(app) : quickResult(app, day);
        // `innings` is 5 only once the fourth has closed, and only then is there a chase to judge.
        if (match.innings == 5) chooseTestResult(app, match, sides, summary);
        // Tested last, so that an innings victory replaces a result chosen from total and target.
        if (match.inningsVictory == 1) summary.resultLine = inningsVictory(app, sides);
    }
    summary.farewell = farewell(app, match);
    return summary;
}

void chooseOneDayWin(App& app, const MatchState& match, const Sides& sides, double firstRate,
                     Summary& summary) {
    // 50 overs with 285 balls bowled leave 300 - 285 = 15. That is under 20, so the close-match
    // line replaces the one from chaseWon; it is not under 9, so that line stays; and being under
    // 25 it also adds the balls to spare.
    const int ballsLeft = 6 * match.oversPerInnings - match.ballsInInnings;
    summary.resultLine = chaseWon(app, match, sides, 6);
    if (ballsLeft < 20) {
        summary.resultLine = "A very close match indeed but in the end the " + sides.batting +
                             " batsmen managed to overtake the total";
    }
    if (ballsLeft < 9) {
        summary.resultLine = "One of the most thrilling games ever. The " + sides.batting +
                             " batsmen just managing to overtake the total";
    }
    // 275 in 50 overs is 5.5 and a big total, 200 is 4.0 and a small one. Between the two the
    // target line is still empty when the balls to spare are added, and then begins with the
    // carriage return.
    if (firstRate >= 5.5f) summary.targetLine = bigChase(sides);
    if (firstRate <= 4.0f) summary.targetLine = smallTotal(match.target);
    if (ballsLeft < 25) {
        summary.targetLine += kCarriageReturn + "They made it with just" + signedOf(ballsLeft) +
                              " balls to spare" + kCarriageReturn;
    }
}

void chooseOneDayLoss(const App& app, const MatchState& match, const Sides& sides, double firstRate,
                      Summary& summary) {
    // At least 1 here, since a tie and a win are sorted out before the call. From 35 runs the
    // fielding side was in control, from 90 it dominated, and 10 or fewer replaces the close-match
    // line: 232 against 240 is 8 short and a thriller.
    const int margin = match.target - match.total();
    summary.resultLine = margin < 35 ? breakthrough(app, sides) : inControl(sides);
    if (margin >= 90) summary.resultLine = domination(1, sides);
    if (margin <= 10) {
        summary.resultLine = "What a thriller between two evenly balanced teams!" +
                             kCarriageReturn + "But, in the end " + sides.fielding +
                             "'s bowling led them to victory";
    }
    if (firstRate <= 4.1f) summary.targetLine = defendedTotal(sides, match.target);
    if (firstRate >= 6.0f) summary.targetLine = hopelessChase(sides);
}

Summary chooseOneDaySummary(App& app, const MatchState& match) {
    const Sides sides = sidesOf(app, match);
    Summary summary;
    if (match.total() == match.target) {
        summary.resultLine = tie(app);
    } else {
        summary.endLine = endOfMatch(app);
        // The rate of two single-precision figures is a single-precision quotient: 123 in 30
        // overs is then the very value of the constant 4.1 and counts as 4.1 or less.
        const double firstRate =
            match.oversPerInnings > 0
                ? static_cast<double>(static_cast<float>(match.target) /
                                      static_cast<float>(match.oversPerInnings))
                : 0.0;
        if (match.total() > match.target) {
            chooseOneDayWin(app, match, sides, firstRate, summary);
        } else {
            chooseOneDayLoss(app, match, sides, firstRate, summary);
        }
    }
    summary.farewell = farewell(app, match);
    return summary;
}

// The number of lines is the same whatever was chosen: six in fiftyover, eight in fivedays.
void writeSummary(const App& app, const Summary& summary, Transcript& out) {
    const bool five = app.isFivedays();
    out.line();
    if (five) out.line();
    out.line(summary.endLine);
    out.line(summary.resultLine);
    out.line(summary.targetLine);
    out.line(summary.farewell);
    out.line();
    if (five) out.line();
    out.flush();
}

}  // namespace

void writeMatchSummary(App& app, MatchState& match, Transcripts& transcripts) {
    // Comes before the first draw, so that all the phrases of the summary are picked from the new
    // seed.
    app.reseed();
    const Summary summary =
        app.isFivedays() ? chooseTestSummary(app, match) : chooseOneDaySummary(app, match);
    writeSummary(app, summary, transcripts.comm);
}

}  // namespace tv
