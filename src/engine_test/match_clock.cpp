#include "engine_test/match_clock.h"

#include <algorithm>
#include <string_view>

#include "commentary/commentary.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "platform/keyboard.h"
#include "teams/player_record.h"

namespace tv {

namespace {

constexpr int kLunchStart = 180;
constexpr int kTeaStart = 360;
// Over ends fall six units apart, so each window sees at most one of them.
constexpr int kWindowUnits = 6;
// The end of a day is seen at the first over end of the next; its time is told as it was at
// the close, a little before 5:00 PM.
constexpr int kCloseOfPlayLookBack = 10;
constexpr int kRainOdds = 4000;
constexpr int kShortestRain = 20;
constexpr int kRainSpread = 200;

std::string bareOf(int n) {
    return bare(static_cast<long>(n));
}
std::string signedOf(int n) {
    return signedForm(static_cast<long>(n));
}
std::string listedOf(int n) {
    return listed(static_cast<long>(n));
}

bool inWindow(int position, int windowStart) {
    return windowStart <= position && position < windowStart + kWindowUnits;
}

void writeLine(TextOut& out, std::string_view text) {
    out.write(text);
    out.endLine();
}

int battingFirstInnings(const MatchState& match) {
    return match.teamOneBatting() ? match.team1FirstInnings : match.team2FirstInnings;
}

int fieldingFirstInnings(const MatchState& match) {
    return match.teamOneBatting() ? match.team2FirstInnings : match.team1FirstInnings;
}

void writeTargetLine(TextOut& out, const MatchState& match) {
    out.write("Target:");
    tabToColumn(out, 23);
    writeLine(out, listedOf(match.target + 1));
}

void writeFieldingLine(TextOut& out, const MatchState& match) {
    out.write(match.fieldingTeamName);
    tabToColumn(out, 20);
    writeLine(out, picture(fieldingFirstInnings(match), "#######"));
}

// The score as the lunch, tea and rain screens give it.
void writeInningsSummary(TextOut& out, const MatchState& match, bool rainScreen) {
    out.write(match.battingTeamName);
    tabToColumn(out, rainScreen ? 23 : 20);
    out.write(rainScreen ? signedOf(match.total()) : picture(match.total(), "#######"));
    writeLine(out,
              "/" + bareOf(match.wickets) + " (" + bareOf(match.ballsInInnings / 6) + " overs)");
    if (match.innings == 3) {
        tabToColumn(out, 21);
        writeLine(out, " &" + listedOf(battingFirstInnings(match)));
    }
    if (rainScreen) out.endLine();
    if (match.innings == 4) writeTargetLine(out, match);
    if (match.innings == 2 || match.innings == 3) writeFieldingLine(out, match);
}

void writeEndOfDaySummary(TextOut& out, const MatchState& match) {
    out.write(match.battingTeamName);
    tabToColumn(out, 23);
    writeLine(out, signedOf(match.total()) + "/" + bareOf(match.wickets));
    if (match.innings == 3) writeLine(out, " &" + picture(battingFirstInnings(match), "####"));
    out.endLine();
    if (match.innings == 4) writeTargetLine(out, match);
    if (match.innings == 2 || match.innings == 3) writeFieldingLine(out, match);
}

void writeBatsmanLine(TextOut& out, std::string_view label, const BattingCard& card) {
    writeLine(out, std::string(label) + fixedWidth(card.name, kNameWidth) + "   " +
                       picture(card.runs, "###") + " (" + bareOf(card.balls) + ")");
}

void writePlayerLines(TextOut& out, MatchState& match) {
    writeBatsmanLine(out, "Striker:     ", match.strikerCard());
    writeBatsmanLine(out, "Non Striker: ", match.nonStrikerCard());
    const BowlingCard& bowler = match.bowlerCard();
    writeLine(out, "Bowler:      " + fixedWidth(bowler.name, kNameWidth) + "   " +
                       oversText(bowler.balls) + " Ovrs " + bareOf(bowler.wickets) + "/" +
                       bareOf(bowler.runs));
}

// Lunch and tea: the screen is shown and play goes on at once. The time on it takes its draws
// with or without a screen.
void takeBreak(App& app, MatchState& match, std::string_view title, int& breakTaken) {
    const int minutes = clockMinutes(app, match);
    breakTaken = 1;
    if (!app.showsScreen()) return;
    app.screen.clear();
    app.screen.locate(3, 1);
    ScreenOut out(app.screen);
    writeLine(out, std::string(title) + ": DAY" + signedOf(matchDay(match)) + " of" +
                       listedOf(match.matchDays));
    writeLine(out, "Time: " + timeOfDay(minutes));
    out.endLine();
    writeInningsSummary(out, match, false);
    out.endLine();
    out.endLine();
    writePlayerLines(out, match);
}

void endTheDayOnScreen(App& app, MatchState& match) {
    const int minutes = clockMinutesAt(app, match, match.matchClock - kCloseOfPlayLookBack);
    endTheDay(match, match.matchClock / kUnitsPerDay);
    if (!app.showsScreen()) return;
    app.screen.clear();
    app.screen.locate(3, 1);
    ScreenOut out(app.screen);
    writeLine(out, "END OF DAY" + signedOf(match.matchClock / kUnitsPerDay));
    writeLine(out, "Time: " + timeOfDay(minutes));
    out.endLine();
    writeEndOfDaySummary(out, match);
    out.endLine();
    out.endLine();
    writePlayerLines(out, match);
}

void offerUserDeclaration(App& app, MatchState& match) {
    writeAt(app, 23, 27, "Declare Innings ");
    if (askYesNo(app) == 1) match.declared = 1;
    clearRow(app, 23);
}

// Only the second key waiting counts: the first is dropped unread.
void actOnEndOfDayKey(App& app, MatchState& match) {
    app.keyboard.pollKey();
    std::string key = app.keyboard.pollKey();
    if (key == keys::kEscape) {
        confirmQuit(app, match.quitRequested);
    } else if (key == "d" && match.teamOneBatting() && match.userControl == 1) {
        offerUserDeclaration(app, match);
    }
}

// Rain that lasts past the close of play ends the day: its close is told at the time the rain
// reached it, unless it was the last day of the match.
void endTheDayInTheRain(App& app, MatchState& match, Transcript& comm) {
    const int day = match.matchClock / kUnitsPerDay;
    if (day >= match.matchDays || day <= match.daysEnded) return;
    writeEndOfDayLines(comm, day, clockText(app, match));
    endTheDay(match, day);
}

// The clock text right-aligned in nine columns, for the rain lines of the commentary.
std::string alignedTime(const std::string& text) {
    std::size_t width = 9;
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

}  // namespace

bool checkBreaks(App& app, MatchState& match) {
    int position = positionInDay(match);
    if (inWindow(position, kLunchStart)) {
        takeBreak(app, match, "LUNCH", match.lunchTaken);
    } else if (inWindow(position, kTeaStart)) {
        takeBreak(app, match, "TEA", match.teaTaken);
    } else if (inWindow(position, 0) && match.matchClock / kUnitsPerDay != match.matchDays) {
        endTheDayOnScreen(app, match);
        actOnEndOfDayKey(app, match);
        return true;
    }
    return false;
}

int showRainScreen(App& app, MatchState& match, int minutes) {
    app.screen.clear();
    ScreenOut out(app.screen);
    writeLine(out, "RAIN HAS HALTED PLAY!!!");
    out.endLine();
    writeLine(out, "DAY" + signedOf(matchDay(match)) + " of" + listedOf(match.matchDays));
    writeLine(out, "Time: " + timeOfDay(minutes));
    out.endLine();
    writeInningsSummary(out, match, true);
    out.endLine();
    return app.screen.row();
}

void checkRain(App& app, MatchState& match, Transcripts& transcripts) {
    bool rainRolled = app.random.roll(kRainOdds) == 1;
    if (!rainRolled && !match.rainForced) return;
    const int dayRainStarted = match.matchClock / kUnitsPerDay;
    match.lastClockMinute = 0;
    app.reseed();
    const int rainUnits = app.random.roll(kRainSpread) + kShortestRain;

    Transcript& comm = transcripts.comm;
    comm.line();
    comm.line("      RAIN halts play at" + alignedTime(clockText(app, match)));
    // The rain screen's times take their draws with or without a screen.
    const int startMinutes = clockMinutes(app, match);
    const int timeRow = app.showsScreen() ? showRainScreen(app, match, startMinutes) : 0;
    for (int unit = 0; unit < rainUnits; ++unit) {
        ++match.matchClock;
        const int minutes = clockMinutes(app, match);
        if (app.showsScreen()) {
            clearRow(app, timeRow);
            writeAt(app, timeRow, 1, "Time: " + timeOfDay(minutes));
        }
        // A new day starts its times afresh, even in the middle of the rain.
        if (match.matchClock / kUnitsPerDay > dayRainStarted) {
            endTheDayInTheRain(app, match, comm);
            match.lastClockMinute = 0;
        }
    }
    comm.line("         Play resumes at" + alignedTime(clockText(app, match)));
    comm.line();
    comm.flush();
    match.rainForced = false;
    if (app.showsScreen()) app.screen.clear();
}

}  // namespace tv
