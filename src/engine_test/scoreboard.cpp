#include "engine_test/scoreboard.h"

#include <string>
#include <string_view>

#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "engine_test/match_clock.h"

namespace tv {

namespace {

constexpr int kPanelForeground = 14;
constexpr int kPanelBackground = 9;
constexpr int kPanelColumn = 60;
constexpr int kPanelTextColumn = 62;
constexpr int kCentreColumn = 35;
constexpr std::size_t kAreaWidth = 16;
constexpr std::size_t kCodeWidth = 3;

const std::string kBlankArea(kAreaWidth, ' ');
constexpr int kGapColumn = 26;  // the first column right of the title box
const std::string kBlankCentre(kPanelColumn - kGapColumn, ' ');

std::string bareOf(int n) {
    return bare(static_cast<long>(n));
}
std::string listedOf(int n) {
    return listed(static_cast<long>(n));
}

// Right-aligned in `width` columns; a longer text is written in full.
std::string rightAligned(std::string_view text, std::size_t width) {
    std::string pad(width > text.size() ? width - text.size() : 0, ' ');
    return pad + std::string(text);
}

void padCode(std::string& code) {
    if (code.size() < kCodeWidth) code.resize(kCodeWidth, ' ');
}

const std::string& battingFirstScore(const MatchState& match) {
    return match.teamOneBatting() ? match.team1Score1 : match.team2Score1;
}

const std::string& fieldingFirstScore(const MatchState& match) {
    return match.teamOneBatting() ? match.team2Score1 : match.team1Score1;
}

void blankPanelRow(App& app, int row) {
    writeAt(app, row, kPanelColumn, kBlankArea);
}

// Row 3 of the panel: what the batting side made before, or which innings this is.
void writeInningsLine(App& app, const MatchState& match) {
    if (match.innings == 3) {
        const std::string& earlier = battingFirstScore(match);
        std::size_t length = trimmed(earlier).size();
        std::string lead(length < 11 ? 11 - length : 0, ' ');
        writeAt(app, 3, kPanelTextColumn, lead + "&" + earlier);
    } else if (match.innings <= 2) {
        writeAt(app, 3, kPanelTextColumn, "1st Innings");
    }
}

void drawRightPanel(App& app, MatchState& match) {
    app.screen.setColours(kPanelForeground, kPanelBackground);
    for (int row = 1; row <= 5; ++row)
        blankPanelRow(app, row);
    writeAt(app, 2, kPanelTextColumn,
            match.battingTeamCode + "   " + picture(match.total(), "####") + "/" +
                bareOf(match.wickets));
    writeInningsLine(app, match);
    match.oversText = oversText(match.ballsInInnings);
    writeAt(app, match.innings == 4 ? 3 : 4, kPanelTextColumn,
            "Overs" + rightAligned(match.oversText, 7));
    if (match.innings == 2 || match.innings == 3) {
        writeAt(
            app, 5, kPanelTextColumn,
            match.fieldingTeamCode + "  " + rightAligned(trimmed(fieldingFirstScore(match)), 7));
        blankPanelRow(app, 6);
    } else if (match.innings == 4) {
        writeAt(app, 4, kPanelTextColumn, "Target: " + picture(match.target + 1, "####"));
        setNormalColours(app);
        blankPanelRow(app, 6);
    }
}

// Centred on a text of `length` characters in the fifteen columns from column 35.
int centredColumn(std::size_t length) {
    return Random::nearest((15.0 - static_cast<double>(length)) / 2 + kCentreColumn);
}

void writeCentred(App& app, int row, std::string_view text) {
    writeAt(app, row, centredColumn(text.size()), text);
}

void writeVenueLine(App& app, const MatchState& match) {
    if (!match.venue.empty()) {
        std::string venue = upperCase(match.venue.substr(0, 1)) + match.venue.substr(1);
        std::size_t measured = std::string("at ").size() + std::min<std::size_t>(venue.size(), 14);
        int column = Random::nearest((17.0 - static_cast<double>(measured)) / 2 + 34);
        writeAt(app, 5, column, "at " + venue);
        return;
    }
    std::string name = upperCase(match.battingTeamName);
    std::string text = name + (match.innings >= 3 ? " 2nd INN" : " 1st INN");
    writeAt(app, 5, centredColumn(name.size() + std::string_view("    INN").size()), text);
}

void writeLeadLine(App& app, const MatchState& match) {
    if (match.lead >= 0) {
        writeAt(app, 6, 38, "Lead:" + listedOf(match.lead));
    } else {
        writeAt(app, 6, 37, "Deficit:" + listedOf(-match.lead));
    }
}

void drawCentrePanel(App& app, MatchState& match) {
    setNormalColours(app);
    // Everything between the title box and the right panel: a shorter clock text, a lead that was
    // a deficit, or a break screen that play has just left would otherwise show through.
    for (int row = 1; row <= 6; ++row)
        writeAt(app, row, kGapColumn, kBlankCentre);
    writeAt(app, 1, 33, "Day:" + listedOf(matchDay(match)) + " Time: " + clockText(app, match));
    writeCentred(app, 2, upperCase(match.team1Name));
    writeAt(app, 3, 42, "VS");
    writeCentred(app, 4, upperCase(match.team2Name));
    writeVenueLine(app, match);
    writeLeadLine(app, match);
}

}  // namespace

void drawScoreboard(App& app, MatchState& match) {
    match.storeInningsTotal();
    padCode(match.battingTeamCode);
    padCode(match.fieldingTeamCode);
    app.screen.locate(1, 1);
    drawRightPanel(app, match);
    drawCentrePanel(app, match);
    setNormalColours(app);
    app.screen.locate(1, 1);
    drawTitleBox(app);
}

}  // namespace tv
