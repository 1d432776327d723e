#include "engine_oneday/scoreboard.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "commentary/card_figures.h"
#include "console/cp437_chars.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "match/scoreboard_frame.h"

namespace tv {

namespace {

constexpr int kCentreBlankWidth = 16;
constexpr int kCentreBlankColumn = 35;
constexpr std::size_t kFirstScoreWidth = 9;

// The over graph: fifteen overs to a screen, each in a slot five columns wide.
constexpr int kOversPerScreen = 15;
constexpr int kSlotWidth = 5;
constexpr int kZeroRow = 21;  // the x axis; a run is one row above it
// An over of 20 runs or more fills the chart from row 20 to row 1.
constexpr int kFullHeight = 20;
constexpr int kLastOver = 51;

void writeRunRate(App& app, const MatchState& match, int row) {
    writeAt(app, row, kScorePanelTextColumn, "R/R:   ");
    app.screen.write(picture(inningsRunRate(Program::kFiftyover, match), "##.##"));
}

// The side batting first and what it made, for the side chasing it.
void writeFirstInnings(App& app, const MatchState& match) {
    const std::size_t length = match.lastInningsScore.size();
    writeAt(app, 4, kScorePanelTextColumn, match.fieldingTeamCode);
    app.screen.fill(' ',
                    length < kFirstScoreWidth ? static_cast<int>(kFirstScoreWidth - length) : 0);
    app.screen.write(match.lastInningsScore);
}

void drawScorePanel(App& app, const MatchState& match) {
    beginScorePanel(app);
    writeAt(app, 2, kScorePanelTextColumn, match.battingTeamCode);
    app.screen.write("    ");
    app.screen.write(picture(match.total(), "###"));
    app.screen.write("/");
    app.screen.write(bare(long{match.wickets}));
    writeOversLine(app, match, 3);
    if (match.target == kNoTarget) {
        writeRunRate(app, match, 4);
        return;
    }
    blankPanelRow(app, 6);
    writeRunRate(app, match, 5);
    writeFirstInnings(app, match);
}

constexpr std::string_view kInnings = " INN";

int inningsLineColumn(const MatchState& match) {
    return centreColumnFor(match.battingTeamName.size() + kInnings.size());
}

void drawCentre(App& app, const MatchState& match) {
    setNormalColours(app);
    for (int row = 1; row <= 5; ++row) {
        app.screen.locate(row, kCentreBlankColumn);
        app.screen.fill(' ', kCentreBlankWidth);
    }
    // Centred as if the overs took two columns: it starts at column 36.
    const double measured = static_cast<double>(std::string_view("  over match").size());
    writeAt(app, 1, Random::nearest((15 - measured) / 2 + 34), listed(long{match.oversPerInnings}));
    app.screen.write("over match");
    writeSidesInCentre(app, match);
    app.screen.locate(5, inningsLineColumn(match));
    writeCapitals(app, match.battingTeamName);
    app.screen.write(kInnings);
}

// The batting side's line ends left of the panel; the overs of the match always do.
bool centreEndsInTheGap(const MatchState& match) {
    const int column = inningsLineColumn(match);
    const int length = static_cast<int>(match.battingTeamName.size() + kInnings.size());
    return column >= 1 && column + length <= kScorePanelColumn;
}

bool boardStaysOnItsRows(const App& app, const MatchState& match) {
    constexpr std::size_t kLongestScore = 12;
    return frameStaysOnItsRows(app, match) && match.lastInningsScore.size() <= kLongestScore;
}

std::string barSides(const std::string& inside) {
    return kBoxVertical + inside + kBoxVertical;
}

std::string barTop() {
    return std::string(1, kBoxTopLeft) + std::string(2, kBoxHorizontal) + kBoxTopRight;
}

// The runs scale from 0 on row 21 to 20 on row 1.
void drawRunsAxis(App& app) {
    for (int row = 1; row <= kZeroRow; ++row)
        writeAt(app, row, 2, picture(kZeroRow - row, "##") + kBoxCross);
}

void drawBarSides(App& app, int column, int fromRow, int toRow) {
    for (int row = fromRow; row >= toRow; --row)
        writeAt(app, row, column, barSides("  "));
}

// The bar of an over's runs standing on the x axis at the column; it is as many rows high as
// the over made runs, the figure under its top.
void drawRunsBar(App& app, int column, int runs) {
    if (runs >= kFullHeight) {
        drawBarSides(app, column, kZeroRow - 1, 1);
        writeAt(app, 1, column + 1, picture(runs, "##"));
    } else if (runs >= 2) {
        drawBarSides(app, column, kZeroRow - 1, kZeroRow + 2 - runs);
        writeAt(app, kZeroRow + 1 - runs, column, barSides(picture(runs, "##")));
        writeAt(app, kZeroRow - runs, column, barTop());
    } else if (runs == 1) {
        writeAt(app, kZeroRow - 1, column, barTop());
    } else if (runs == 0) {
        writeAt(app, kZeroRow, column, std::string(4, kBoxHorizontal));
        writeAt(app, kZeroRow - 1, column, " MDN");
    }
}

void drawOverBar(App& app, const MatchState& match, int over) {
    const int slot = over % kOversPerScreen == 0 ? kOversPerScreen : over % kOversPerScreen;
    const int column = kSlotWidth * slot;
    const std::string rule(2, kBoxHorizontal);
    writeAt(app, kZeroRow, column, kBoxCross + rule + kBoxCross + rule);
    writeAt(app, kZeroRow + 1, column + 1, picture(over, "##"));
    drawRunsBar(app, column, match.runsInOver[static_cast<std::size_t>(over)]);
}

void writeGraphSummary(App& app, const MatchState& match, double overs) {
    app.screen.locate(23, 1);
    ScreenOut out(app.screen);
    out.write(match.battingTeamName + signedForm(long{match.total()}) + "/" +
              bare(long{match.wickets}));
    writeAtColumn(out, 33, "Overs:" + listed(long{match.ballsInInnings / 6}));
    // Before the first ball there is no rate to show.
    const double rate = overs > 0 ? match.total() / overs : 0.0;
    writeAtColumn(out, 63, "Run Rate:" + picture(rate, "##.##"));
}

void startGraphScreen(App& app) {
    app.screen.clear();
    drawRunsAxis(app);
}

// The board's two parts: the centre with the title box, which stand through an innings, and
// the score panel.
enum BoardPart : std::size_t { kCentreAndTitle, kPanel };

void drawBoardInParts(App& app, const MatchState& match) {
    DrawnParts& shown = app.scoreboardShown;
    shown.lookAt(app.screen);

    shown.beginPart(kCentreAndTitle);
    addLastingFrameInputs(shown, app, match);
    shown.addInput(match.oversPerInnings);
    shown.addInput(match.battingTeamName);
    if (shown.partChanged()) {
        drawCentre(app, match);
        finishScoreboard(app);
    }

    shown.beginPart(kPanel);
    shown.addInput(match.battingTeamCode);
    shown.addInput(match.fieldingTeamCode);
    shown.addInput(match.total(), match.wickets, match.ballsInInnings, match.target,
                   match.oversPerInnings);
    shown.addInput(match.lastInningsScore);
    if (shown.partChanged()) drawScorePanel(app, match);

    leaveShownBoard(app);
    shown.remember(app.screen);
}

void showOneDayScoreboard(App& app, const MatchState& match) {
    if (boardStaysOnItsRows(app, match) && centreEndsInTheGap(match)) {
        drawBoardInParts(app, match);
        return;
    }
    drawScorePanel(app, match);
    drawCentre(app, match);
    finishScoreboard(app);
    app.scoreboardShown.forget();
}

}  // namespace

void updateOneDayScoreboard(App& app, MatchState& match) {
    padTeamCodes(match);
    updateOversText(match);
    if (app.showsScreen()) showOneDayScoreboard(app, match);
}

void showOverGraph(App& app, const MatchState& match) {
    if (!app.showsScreen()) return;
    const double overs = match.ballsInInnings / 6.0;
    const int shown = std::min(Random::nearest(overs), kLastOver);
    startGraphScreen(app);
    for (int over = 1; over <= shown; ++over) {
        drawOverBar(app, match, over);
        if (over % kOversPerScreen == 0 && over < overs) {
            writeGraphSummary(app, match, overs);
            app.clock.pause(1);
            startGraphScreen(app);
        }
    }
    writeGraphSummary(app, match, overs);
    app.screen.locate(20, 1);
    app.clock.pause(3);
    app.screen.clear();
}

}  // namespace tv
