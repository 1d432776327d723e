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

// Row 3 of the panel: what the batting side made before, or which innings this is.
void writeInningsLine(App& app, const MatchState& match, const FirstScores& scores) {
    if (match.innings == 3) {
        const std::string& earlier = scores.batting;
        std::size_t length = trimRight(earlier).size();
        app.screen.locate(3, kScorePanelTextColumn);
        app.screen.fill(' ', length < 11 ? static_cast<int>(11 - length) : 0);
        app.screen.write("&");
        app.screen.write(earlier);
    } else if (match.innings <= 2) {
        writeAt(app, 3, kScorePanelTextColumn, "1st Innings");
    }
}

// Row 2 of the panel: the batting side's code and its score.
void writeScoreRow(App& app, const MatchState& match) {
    writeAt(app, 2, kScorePanelTextColumn, match.battingTeamCode);
    app.screen.write("   ");
    app.screen.write(wholePicture(match.total(), 4));
    app.screen.write("/");
    app.screen.write(bareForm(match.wickets));
}

// The overs stand on row 4, and on row 3 in the last innings, where the target takes row 4.
int oversRow(const MatchState& match) {
    return match.innings == 4 ? 3 : 4;
}

// Rows 5 and 6 of the panel: what the fielding side made in its first innings; in the last
// innings the target on row 4 instead.
void writeFieldingRows(App& app, const MatchState& match, const FirstScores& scores) {
    if (match.innings == 2 || match.innings == 3) {
        writeAt(app, 5, kScorePanelTextColumn, match.fieldingTeamCode);
        app.screen.write("  ");
        writeRightAligned(app, trimRight(scores.fielding), 7);
        blankPanelRow(app, 6);
    } else if (match.innings == 4) {
        writeAt(app, 4, kScorePanelTextColumn, "Target: ");
        app.screen.write(wholePicture(match.target + 1, 4));
        setNormalColours(app);
        blankPanelRow(app, 6);
    }
}

// In the order that lets a long text run on over the row below.
void drawRightPanel(App& app, const MatchState& match, const FirstScores& scores) {
    beginScorePanel(app);
    writeScoreRow(app, match);
    writeInningsLine(app, match, scores);
    writeOversLine(app, match, oversRow(match));
    writeFieldingRows(app, match, scores);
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
        app.screen.write(listedForm(match.lead));
    } else {
        writeAt(app, 6, 37, "Deficit:");
        app.screen.write(listedForm(-match.lead));
    }
}

constexpr int kDayColumn = 33;
constexpr std::string_view kDayWord = "Day:";
constexpr std::string_view kTimeWords = " Time: ";

// "Day:", the day and the time, as row 1 shows them from column 33.
struct DayLine {
    int day;
    int minutes;  // since midnight
};

DayLine dayLineOf(App& app, MatchState& match) {
    const int day = matchDay(match);
    return {day, clockMinutes(app, match)};
}

// A time of day is at most eight characters: the line of a day of up to four digits ends in
// the gap.
bool dayLineEndsInTheGap(const DayLine& line) {
    constexpr int kMinutesInADay = 24 * 60;
    return line.day >= 1 && line.day <= 9999 && line.minutes >= 0 && line.minutes < kMinutesInADay;
}

void writeDayLine(App& app, const DayLine& line) {
    writeAt(app, 1, kDayColumn, kDayWord);
    app.screen.write(listedForm(line.day));
    app.screen.write(kTimeWords);
    app.screen.write(timeOfDay(line.minutes));
}

void blankGapRow(App& app, int row) {
    app.screen.locate(row, kGapColumn);
    app.screen.fill(' ', kScorePanelColumn - kGapColumn);
}

// The whole centre in the order that lets a long text run on over the row below.
void drawCentrePanel(App& app, const MatchState& match, const DayLine& dayLine) {
    setNormalColours(app);
    for (int row = 1; row <= 6; ++row)
        blankGapRow(app, row);
    writeDayLine(app, dayLine);
    writeSidesInCentre(app, match);
    writeVenueLine(app, match);
    writeLeadLine(app, match);
}

bool venueLineEndsInTheGap(const MatchState& match) {
    const int column = venueLineColumn(match);
    return column >= 1 && column + static_cast<int>(venueLineLength(match)) <= kScorePanelColumn;
}

// No text of the board runs past the end of its row, and the day line and the venue line end
// in the gap, left of the panel: every part of the board then writes cells of its own.
bool boardComesApart(const App& app, const MatchState& match, const FirstScores& scores,
                     const DayLine& dayLine) {
    constexpr std::size_t kLongestVenue = 30;
    constexpr std::size_t kLongestScore = 10;
    constexpr std::size_t kInningsLineRoom = 19;
    const std::string& earlier = scores.batting;
    const std::size_t trimmed = trimRight(earlier).size();
    const std::size_t inningsLine = (trimmed < 11 ? 11 - trimmed : 0) + 1 + earlier.size();
    return frameStaysOnItsRows(app, match) && match.venue.size() <= kLongestVenue &&
           earlier.size() <= kLongestScore && inningsLine <= kInningsLineRoom &&
           scores.fielding.size() <= kLongestScore && dayLineEndsInTheGap(dayLine) &&
           venueLineEndsInTheGap(match);
}

// The board's parts, each drawn only when what it is drawn from has changed.
enum BoardPart : std::size_t { kSidesAndTitle, kDay, kLead, kScore, kOvers, kPanelRest };

void drawSidesAndTitle(App& app, const MatchState& match) {
    setNormalColours(app);
    for (int row = 2; row <= 5; ++row)
        blankGapRow(app, row);
    writeSidesInCentre(app, match);
    writeVenueLine(app, match);
    finishScoreboard(app);
}

void setPanelColours(App& app) {
    app.screen.setColours(kYellow, kBlue);
}

void drawBoardInParts(App& app, const MatchState& match, const FirstScores& scores,
                      const DayLine& dayLine) {
    DrawnParts& shown = app.scoreboardShown;
    shown.lookAt(app.screen);

    shown.beginPart(kSidesAndTitle);
    addLastingFrameInputs(shown, app, match);
    shown.addInput(match.venue);
    if (match.venue.empty()) {
        shown.addInput(match.battingTeamName);
        shown.addInput(inningsWords(match));
    }
    if (shown.partChanged()) drawSidesAndTitle(app, match);

    shown.beginPart(kDay);
    shown.addInput(dayLine.day, dayLine.minutes);
    if (shown.partChanged()) {
        setNormalColours(app);
        blankGapRow(app, 1);
        writeDayLine(app, dayLine);
    }

    shown.beginPart(kLead);
    shown.addInput(match.lead);
    if (shown.partChanged()) {
        setNormalColours(app);
        blankGapRow(app, 6);
        writeLeadLine(app, match);
    }

    shown.beginPart(kScore);
    shown.addInput(match.battingTeamCode);
    shown.addInput(match.total(), match.wickets);
    if (shown.partChanged()) {
        setPanelColours(app);
        blankPanelRow(app, 2);
        writeScoreRow(app, match);
    }

    const int overs = oversRow(match);
    shown.beginPart(kOvers);
    shown.addInput(overs, match.ballsInInnings);
    if (shown.partChanged()) {
        setPanelColours(app);
        blankPanelRow(app, overs);
        writeOversLine(app, match, overs);
    }

    // Row 1, the innings line or the target, and the fielding side's rows.
    shown.beginPart(kPanelRest);
    shown.addInput(match.innings, match.target);
    shown.addInput(scores.batting);
    shown.addInput(match.fieldingTeamCode);
    shown.addInput(scores.fielding);
    if (shown.partChanged()) {
        setPanelColours(app);
        for (int row = 1; row <= 5; ++row) {
            if (row != 2 && row != overs) blankPanelRow(app, row);
        }
        writeInningsLine(app, match, scores);
        writeFieldingRows(app, match, scores);
    }

    leaveShownBoard(app);
    shown.remember(app.screen);
}

void showScoreboard(App& app, const MatchState& match, const DayLine& dayLine) {
    const FirstScores scores = firstScoresOf(match);
    if (boardComesApart(app, match, scores, dayLine)) {
        drawBoardInParts(app, match, scores, dayLine);
        return;
    }
    drawRightPanel(app, match, scores);
    drawCentrePanel(app, match, dayLine);
    finishScoreboard(app);
    app.scoreboardShown.forget();
}

}  // namespace

void updateScoreboard(App& app, MatchState& match) {
    match.storeInningsTotal();
    padTeamCodes(match);
    updateOversText(match);
    // The board's time takes its draws whether or not the board is shown.
    const DayLine dayLine = dayLineOf(app, match);
    if (app.showsScreen()) showScoreboard(app, match, dayLine);
}

}  // namespace tv
