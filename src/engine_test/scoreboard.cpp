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

void writeVenueLine(App& app, const MatchState& match) {
    if (!match.venue.empty()) {
        const std::string_view venue = match.venue;
        std::size_t measured =
            std::string_view("at ").size() + std::min<std::size_t>(venue.size(), 14);
        int column = Random::nearest((17.0 - static_cast<double>(measured)) / 2 + 34);
        writeAt(app, 5, column, "at ");
        writeCapitals(app, venue.substr(0, 1));
        app.screen.write(venue.substr(1));
        return;
    }
    const std::string& name = match.battingTeamName;
    app.screen.locate(5, centreColumnFor(name.size() + std::string_view("    INN").size()));
    writeCapitals(app, name);
    app.screen.write(match.innings >= 3 ? " 2nd INN" : " 1st INN");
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

void drawCentrePanel(App& app, MatchState& match) {
    setNormalColours(app);
    // Everything between the title box and the right panel: a shorter clock text, a lead that was
    // a deficit, or a break screen that play has just left would otherwise show through.
    for (int row = 1; row <= 6; ++row) {
        app.screen.locate(row, kGapColumn);
        app.screen.fill(' ', kScorePanelColumn - kGapColumn);
    }
    writeAt(app, 1, 33, "Day:");
    app.screen.write(listedOf(matchDay(match)));
    app.screen.write(" Time: ");
    app.screen.write(clockText(app, match));
    writeSidesInCentre(app, match);
    writeVenueLine(app, match);
    writeLeadLine(app, match);
}

}  // namespace

void drawScoreboard(App& app, MatchState& match) {
    match.storeInningsTotal();
    padTeamCodes(match);
    drawRightPanel(app, match);
    drawCentrePanel(app, match);
    finishScoreboard(app);
}

}  // namespace tv
