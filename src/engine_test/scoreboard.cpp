#include "engine_test/scoreboard.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "engine_test/match_clock.h"
#include "match/scoreboard_frame.h"

namespace tv {

namespace {

constexpr int kGapColumn = 26;  // the first column right of the title box

std::string bareOf(int n) {
    return bare(static_cast<long>(n));
}
std::string listedOf(int n) {
    return listed(static_cast<long>(n));
}

const std::string& battingFirstScore(const MatchState& match) {
    return match.teamOneBatting() ? match.team1Score1 : match.team2Score1;
}

const std::string& fieldingFirstScore(const MatchState& match) {
    return match.teamOneBatting() ? match.team2Score1 : match.team1Score1;
}

// Row 3 of the panel: what the batting side made before, or which innings this is.
void writeInningsLine(App& app, const MatchState& match) {
    if (match.innings == 3) {
        const std::string& earlier = battingFirstScore(match);
        std::size_t length = trimRight(earlier).size();
        app.screen.locate(3, kScorePanelTextColumn);
        app.screen.fill(' ', length < 11 ? static_cast<int>(11 - length) : 0);
        app.screen.write("&");
        app.screen.write(earlier);
    } else if (match.innings <= 2) {
        writeAt(app, 3, kScorePanelTextColumn, "1st Innings");
    }
}

void drawRightPanel(App& app, MatchState& match) {
    beginScorePanel(app);
    writeAt(app, 2, kScorePanelTextColumn, match.battingTeamCode);
    app.screen.write("   ");
    app.screen.write(picture(match.total(), "####"));
    app.screen.write("/");
    app.screen.write(bareOf(match.wickets));
    writeInningsLine(app, match);
    writeOversLine(app, match, match.innings == 4 ? 3 : 4);
    if (match.innings == 2 || match.innings == 3) {
        writeAt(app, 5, kScorePanelTextColumn, match.fieldingTeamCode);
        app.screen.write("  ");
        writeRightAligned(app, trimRight(fieldingFirstScore(match)), 7);
        blankPanelRow(app, 6);
    } else if (match.innings == 4) {
        writeAt(app, 4, kScorePanelTextColumn, "Target: ");
        app.screen.write(picture(match.target + 1, "####"));
        setNormalColours(app);
        blankPanelRow(app, 6);
    }
}

constexpr std::string_view kAt = "at ";

// The venue, or when there is none the batting side and its innings, on row 5.
int venueLineColumn(const MatchState& match) {
    if (!match.venue.empty()) {
        std::size_t measured = kAt.size() + std::min<std::size_t>(match.venue.size(), 14);
        return Random::nearest((17.0 - static_cast<double>(measured)) / 2 + 34);
    }
    return centreColumnFor(match.battingTeamName.size() + std::string_view("    INN").size());
}

std::string_view inningsWords(const MatchState& match) {
    return match.innings >= 3 ? " 2nd INN" : " 1st INN";
}

std::size_t venueLineLength(const MatchState& match) {
    return match.venue.empty() ? match.battingTeamName.size() + inningsWords(match).size()
                               : kAt.size() + match.venue.size();
}

void writeVenueLine(App& app, const MatchState& match) {
    const int column = venueLineColumn(match);
    if (!match.venue.empty()) {
        const std::string_view venue = match.venue;
        writeAt(app, 5, column, kAt);
        writeCapitals(app, venue.substr(0, 1));
        app.screen.write(venue.substr(1));
        return;
    }
    app.screen.locate(5, column);
    writeCapitals(app, match.battingTeamName);
    app.screen.write(inningsWords(match));
}

void writeLeadLine(App& app, const MatchState& match) {
    if (match.lead >= 0) {
        writeAt(app, 6, 38, "Lead:");
        app.screen.write(listedOf(match.lead));
    } else {
        writeAt(app, 6, 37, "Deficit:");
        app.screen.write(listedOf(-match.lead));
    }
}

constexpr int kDayColumn = 33;

// "Day:", the day and the time, as row 1 shows them from column 33.
std::string dayLineText(App& app, MatchState& match) {
    std::string line = "Day:";
    line += listedOf(matchDay(match));
    line += " Time: ";
    line += clockText(app, match);
    return line;
}

void blankGapRow(App& app, int row) {
    app.screen.locate(row, kGapColumn);
    app.screen.fill(' ', kScorePanelColumn - kGapColumn);
}

void writeDayLine(App& app, std::string_view dayLine) {
    writeAt(app, 1, kDayColumn, dayLine);
}

// The centre's rows that change during play: the day and time, and the lead. Everything between
// the title box and the right panel is blanked first: a shorter clock text, a lead that was a
// deficit, or a break screen that play has just left would otherwise show through.
void drawChangingCentre(App& app, const MatchState& match, std::string_view dayLine) {
    setNormalColours(app);
    blankGapRow(app, 1);
    blankGapRow(app, 6);
    writeDayLine(app, dayLine);
    writeLeadLine(app, match);
}

// The centre's rows that stand through an innings: the sides and the venue.
void drawLastingCentre(App& app, const MatchState& match) {
    setNormalColours(app);
    for (int row = 2; row <= 5; ++row)
        blankGapRow(app, row);
    writeSidesInCentre(app, match);
    writeVenueLine(app, match);
}

// The whole centre in the order that lets a long text run on over the row below, for a board
// whose texts may do so.
void drawCentrePanel(App& app, const MatchState& match, std::string_view dayLine) {
    setNormalColours(app);
    for (int row = 1; row <= 6; ++row)
        blankGapRow(app, row);
    writeDayLine(app, dayLine);
    writeSidesInCentre(app, match);
    writeVenueLine(app, match);
    writeLeadLine(app, match);
}

void gatherLastingInputs(DrawnRows& shown, const App& app, const MatchState& match) {
    shown.beginInputs();
    gatherLastingFrameInputs(shown, app, match);
    shown.addInput(match.venue);
    shown.addInput(match.battingTeamName);
    shown.addInput(inningsWords(match));
}

bool venueLineEndsInTheGap(const MatchState& match) {
    const int column = venueLineColumn(match);
    return column >= 1 && column + static_cast<int>(venueLineLength(match)) <= kScorePanelColumn;
}

// What each side made in its first innings, as the panel shows them.
struct FirstScores {
    const std::string& batting;
    const std::string& fielding;
};

FirstScores firstScoresOf(const MatchState& match) {
    const bool teamOne = match.teamOneBatting();
    return {teamOne ? match.team1Score1 : match.team2Score1,
            teamOne ? match.team2Score1 : match.team1Score1};
}

void gatherBoardInputs(DrawnRows& shown, const App& app, const MatchState& match,
                       const FirstScores& scores) {
    shown.beginInputs();
    gatherFrameInputs(shown, app, match);
    shown.addInput(match.venue);
    shown.addInput(match.lead);
    shown.addInput(scores.batting);
    shown.addInput(scores.fielding);
}

// No text of the board runs past the end of its row, and the day line ends in the gap, left of
// the panel: the rest of the board is then the same whatever the time of day.
bool boardStaysOnItsRows(const App& app, const MatchState& match, const FirstScores& scores,
                         std::string_view dayLine) {
    constexpr std::size_t kLongestVenue = 30;
    constexpr std::size_t kLongestScore = 10;
    constexpr std::size_t kInningsLineRoom = 19;
    const std::string& earlier = scores.batting;
    const std::size_t trimmed = trimRight(earlier).size();
    const std::size_t inningsLine = (trimmed < 11 ? 11 - trimmed : 0) + 1 + earlier.size();
    return frameStaysOnItsRows(app, match) && match.venue.size() <= kLongestVenue &&
           earlier.size() <= kLongestScore && inningsLine <= kInningsLineRoom &&
           scores.fielding.size() <= kLongestScore &&
           kDayColumn + static_cast<int>(dayLine.size()) <= kScorePanelColumn;
}

}  // namespace

void drawScoreboard(App& app, MatchState& match) {
    match.storeInningsTotal();
    padTeamCodes(match);
    updateOversText(match);
    const std::string dayLine = dayLineText(app, match);
    DrawnRows& shown = app.scoreboardShown;
    const FirstScores scores = firstScoresOf(match);
    gatherBoardInputs(shown, app, match, scores);
    const bool staysOnItsRows = boardStaysOnItsRows(app, match, scores, dayLine);
    if (staysOnItsRows && shown.stillShown(app.screen)) {
        // Only the time can have changed: the day line is all there is to draw again.
        setNormalColours(app);
        blankGapRow(app, 1);
        writeDayLine(app, dayLine);
        leaveShownBoard(app);
        shown.rememberRow(app.screen, 1);
        return;
    }
    drawRightPanel(app, match);
    if (staysOnItsRows) {
        // Each part of the board then writes cells no other part writes.
        drawChangingCentre(app, match, dayLine);
        gatherLastingInputs(app.scoreboardFrameShown, app, match);
        drawLastingParts(app, match, 2, venueLineEndsInTheGap(match), drawLastingCentre);
        shown.remember(app.screen, 6);
        return;
    }
    drawCentrePanel(app, match, dayLine);
    finishScoreboard(app);
    forgetShownBoard(app);
}

}  // namespace tv
