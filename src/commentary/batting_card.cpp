/*
 * Draws the batting card from the match state, pauses on it and then goes on to the bowling card.
 * With no screen nothing is drawn, but the clock's random draws are still taken and the
 * end-of-innings pause is still cleared. The five-day and one-day programs share the drawing of
 * title, batsmen and total, and differ in their columns, their situation line and the order of
 * steps in the pause.
 */
#include "commentary/batting_card.h"

#include "commentary/bowling_card.h"
#include "commentary/card_figures.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "match/clock_text.h"

namespace tv {
namespace {

constexpr int kOversInADay = 90;

struct BattingColumns {
    int status, runs, balls, fours, sixes, strikeRate;
};
constexpr BattingColumns kTestColumns{25, 56, 61, 67, 70, 74};
constexpr BattingColumns kOneDayColumns{23, 54, 60, 66, 70, 74};

// After an all out the engine has already moved `innings` on to the next one.
std::string inningsLabel(const MatchState& match) {
    // With ten wickets down, innings 3 still means that the second innings of the match has just
    // closed, so the label is " 1st"; with four down, innings 3 is a side's second innings and
    // gives " 2nd".
    const int lastFirstInnings = match.wickets >= kAllOut ? 3 : 2;
    return match.innings > lastFirstInnings ? " 2nd" : " 1st";
}

void writeTitle(App& app, const MatchState& match) {
    const std::string label = app.isFivedays() ? inningsLabel(match) : "";
    printCentred(app, " " + upperCase(match.battingTeamName) + label + " INNINGS ", 1);
}

void writeColumnTitles(App& app, const BattingColumns& c) {
    CardLine(app, 4, 3)
        .then("Player")
        .at(c.status, "Status")
        .at(c.runs, "Runs")
        .at(c.balls, "Blls")
        .at(c.fours, "4s")
        .at(c.sixes, "6s")
        .at(c.strikeRate, " S/R");
}

// Needs at least one ball faced, which the caller checks. Both forms give 75 for 45 runs off 60
// balls, but they round in a different order, so merging them could change a printed digit.
double strikeRate(const App& app, const BattingCard& batsman) {
    if (app.isFivedays()) return static_cast<double>(batsman.runs) / batsman.balls * 100;
    return static_cast<double>(batsman.runs) * 100 / batsman.balls;
}

// A batsman who has not come in shows his name alone.
void writeBatsman(App& app, const BattingCard& batsman, int row, const BattingColumns& c) {
    CardLine line(app, row, 3);
    line.then(trimmed(batsman.name));
    if (!batsman.hasBatted()) return;
    line.at(c.status, trimmed(batsman.howOut))
        .at(c.runs, picture(batsman.runs, "###"))
        .at(c.balls, picture(batsman.balls, "###"))
        .at(c.fours, picture(batsman.fours, "##"))
        .at(c.sixes, picture(batsman.sixes, "##"));
    if (batsman.balls > 0) line.at(c.strikeRate, picture(strikeRate(app, batsman), "###.#") + "%");
}

void writeTotalLine(App& app, const MatchState& match) {
    CardLine(app, 17, 3)
        .then("Total: " + signedForm(long{match.total()}) + "/" + bare(long{match.wickets}))
        .at(22, " Extras: " + listed(long{match.extras()}))
        .at(45, "Overs:  " + oversText(match.ballsInInnings))
        .at(65, "Run rate: " + picture(inningsRunRate(app.program, match), "##.##"));
}

std::string leadText(const MatchState& match) {
    if (match.lead >= 0) return "Lead: " + picture(match.lead, "####");
    return "Deficit:" + listed(long{-match.lead});
}

struct DayColumns {
    int day, overs;
    const char* title;
};

// Six units of the match clock make an over. At 125 units into a day, 125 / 6 gives 20 overs gone
// and 70 left, so an over in progress still counts as remaining. Once the clock has passed the
// last day nothing is written.
void writeDayPart(CardLine& line, const MatchState& match, const DayColumns& columns) {
    const int day = match.matchClock / kUnitsPerDay + 1;
    if (day > match.matchDays) return;
    const int oversLeft = kOversInADay - (match.matchClock % kUnitsPerDay) / 6;
    line.at(columns.day, "Day" + listed(long{day}) + "of" + listed(long{match.matchDays}))
        .at(columns.overs, columns.title + picture(oversLeft, "###"));
}

// The fourth innings shows the chase once it has begun; every other innings the lead.
void writeTestSituation(App& app, const MatchState& match) {
    const int total = match.total();
    CardLine line(app, 18, 3);
    // Innings 4 with all wickets down is the third innings just ended, so it falls through to the
    // lead.
    if (match.innings == 4 && match.wickets < kAllOut) {
        if (match.ballsInInnings > 0) {
            // The target is held as one run less than the winning score: 249 is shown as 250, and
            // a side on 100 still requires 150.
            line.then("Target:" + listed(long{match.target + 1}))
                .at(21, "Required: " + listed(long{match.target + 1 - total}));
        }
        writeDayPart(line, match, {45, 62, "Ovrs Rem today:"});
        return;
    }
    // Innings 5 follows an all out in the fourth, and then no lead is shown.
    if (match.innings <= 4) line.then(leadText(match));
    writeDayPart(line, match, {35, 55, "Overs Remaining today:"});
}

void writeOneDaySituation(App& app, const MatchState& match) {
    if (match.target == kNoTarget) return;
    const int total = match.total();
    const int ballsLeft = 6 * match.oversPerInnings - match.ballsInInnings;
    CardLine line(app, 18, 3);
    line.then("Target:" + listed(long{match.target + 1}));
    // Testing ballsLeft avoids a division by zero. With a target of 239 in 50 overs, a side on 200
    // after 270 balls needs 40 from 30, a rate of 8.00.
    if (total < match.target && ballsLeft != 0) {
        const double required = static_cast<double>(match.target + 1 - total) / ballsLeft * 6;
        line.at(61, "Run Rate Req:" + picture(required, "###.##"));
    }
    // The one-day card blanks rows only down to 18, so row 19 is blanked here, and only in a
    // chase.
    clearRow(app, 19);
}

void drawCard(App& app, const MatchState& match) {
    app.screen.clear();
    app.screen.setColours(kYellow, kBlue);
    writeTitle(app, match);
    const int lastBlankRow = app.isFivedays() ? 19 : 18;
    // Blanked before any text below row 1 is written, as doing it later would wipe the card.
    for (int row = 3; row <= lastBlankRow; ++row)
        clearRow(app, row);
    const BattingColumns& columns = app.isFivedays() ? kTestColumns : kOneDayColumns;
    writeColumnTitles(app, columns);
    for (int i = 1; i <= 11; ++i) {
        writeBatsman(app, match.battingCards[static_cast<std::size_t>(i)], i + 4, columns);
    }
    writeTotalLine(app, match);
    if (app.isFivedays()) {
        writeTestSituation(app, match);
    } else {
        writeOneDaySituation(app, match);
    }
}

void writeTestFooter(App& app, MatchState& match) {
    setNormalColours(app);
    if (match.declared == 1) printCentred(app, "INNINGS DECLARED", 21);
    if (match.wickets >= kAllOut) printCentred(app, "END OF INNINGS", 21);
    // Getting the time takes random draws, so calling this twice or leaving it out would shift the
    // draws that follow.
    std::string time = clockText(app, match);
    if (time.size() == 7) time = " " + time;
    printCentred(app, time, 22);
}

// The pause flag is cleared after the card has been shown, so the same innings end is not held
// again unless the flag is set anew.
bool waitsForSpaceBar(const MatchState& match) {
    return match.userControl == 1 && match.inningsOver == 1 && match.inningsEndPause == 1;
}

// Other keys, ESC included, are read and dropped here.
void awaitSpaceBar(App& app) {
    while (app.keyboard.waitKey() != " ") {
    }
}

// The key pressed while the card stood asks to quit with ESC; the end of an innings the user
// plays is held until the space bar.
void pauseOnCard(App& app, MatchState& match) {
    // The answer is kept because the programs use it at different points: five-day play asks about
    // quitting after the space bar, one-day play before it.
    const bool quitAsked = holdCard(app, 2);
    if (app.isFivedays()) {
        setNormalColours(app);
        if (waitsForSpaceBar(match)) {
            printCentred(app, "Press SpaceBar to continue", 24);
            awaitSpaceBar(app);
        }
        match.inningsEndPause = 0;
        if (quitAsked) confirmQuit(app, match.quitRequested);
        return;
    }
    if (quitAsked) confirmQuit(app, match.quitRequested);
    // Set again after the quit question, so that the messages below do not depend on the colours
    // it left.
    setNormalColours(app);
    if (waitsForSpaceBar(match)) {
        printCentred(app, "END OF INNINGS", 22);
        printCentred(app, "Press SpaceBar to continue", 23);
        awaitSpaceBar(app);
    }
    match.inningsEndPause = 0;
}

}  // namespace

void showBattingCard(App& app, MatchState& match) {
    if (app.showsScreen()) {
        drawCard(app, match);
        if (app.isFivedays()) writeTestFooter(app, match);
        pauseOnCard(app, match);
        app.screen.clear();
    } else {
        // The Test card's time takes its draws whether or not the card is shown.
        if (app.isFivedays()) clockMinutes(app, match);
        // Cleared here too, since pauseOnCard is not called without a screen.
        match.inningsEndPause = 0;
    }
    showBowlingCard(app, match);
}

}  // namespace tv
