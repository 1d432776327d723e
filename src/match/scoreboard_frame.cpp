/*
 * Supplies the steps a scoreboard is drawn from. beginScorePanel sets the colours and blanks the
 * panel, the caller writes its lines and the sides, and finishScoreboard restores the colours and
 * redraws the title box. The steps share the screen's cursor and colours, so their order matters.
 */
#include "match/scoreboard_frame.h"

#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "platform/random.h"
#include "teams/player_record.h"

namespace tv {

namespace {

constexpr int kCentreColumn = 35;
constexpr int kCentreWidth = 15;
constexpr int kPanelWidth = 16;

void padCode(std::string& code) {
    // The test keeps resize from cutting a longer code.
    if (code.size() < kTeamCodeWidth) code.resize(kTeamCodeWidth, ' ');
}

}  // namespace

void padTeamCodes(MatchState& match) {
    padCode(match.battingTeamCode);
    padCode(match.fieldingTeamCode);
}

void beginScorePanel(App& app) {
    app.screen.locate(1, 1);
    app.screen.setColours(kYellow, kBlue);
    for (int row = 1; row <= 5; ++row)
        blankPanelRow(app, row);
}

void blankPanelRow(App& app, int row) {
    app.screen.locate(row, kScorePanelColumn);
    app.screen.fill(' ', kPanelWidth);
}

void updateOversText(MatchState& match) {
    match.oversTextBalls = match.ballsInInnings;
}

void writeOversLine(App& app, const MatchState& match, int row) {
    writeAt(app, row, kScorePanelTextColumn, "Overs");
    // "Overs" fills columns 62 to 66, so the text takes 67 to 73, inside the panel's last column,
    // 75.
    writeRightAligned(app, match.oversText(), 7);
}

int centreColumnFor(std::size_t length) {
    // The cast keeps the half and lets long texts go negative instead of wrapping: length 4 gives
    // 40.5 and so 40, length 21 gives 32.
    return Random::nearest((kCentreWidth - static_cast<double>(length)) / 2 + kCentreColumn);
}

void writeInCentre(App& app, int row, std::string_view text) {
    writeAt(app, row, centreColumnFor(text.size()), text);
}

void writeCapitalsInCentre(App& app, int row, std::string_view text) {
    app.screen.locate(row, centreColumnFor(text.size()));
    writeCapitals(app, text);
}

void writeSidesInCentre(App& app, const MatchState& match) {
    writeCapitalsInCentre(app, 2, match.team1Name);
    // 42 is what centreColumnFor gives for two characters: 41.5, to the even column.
    writeAt(app, 3, 42, "VS");
    writeCapitalsInCentre(app, 4, match.team2Name);
}

void finishScoreboard(App& app) {
    setNormalColours(app);
    app.screen.locate(1, 1);
    drawTitleBox(app);
}

bool frameStaysOnItsRows(const App& app, const MatchState& match) {
    // A name of 30 starts at column 28 and ends at 57, short of the panel at 60. Overs text of 13
    // from column 67 ends at 79.
    constexpr std::size_t kLongestName = 30;
    constexpr std::size_t kLongestAuthor = 68;
    constexpr std::size_t kLongestOvers = 13;
    return app.authorName.size() <= kLongestAuthor && match.team1Name.size() <= kLongestName &&
           match.team2Name.size() <= kLongestName && match.battingTeamName.size() <= kLongestName &&
           match.battingTeamCode.size() == kTeamCodeWidth &&
           match.fieldingTeamCode.size() == kTeamCodeWidth &&
           match.oversText().size() <= kLongestOvers;
}

void leaveShownBoard(App& app) {
    setNormalColours(app);
    app.screen.locate(7, 1);
}

void addLastingFrameInputs(DrawnParts& shown, const App& app, const MatchState& match) {
    shown.addInput(app.authorName);
    shown.addInput(match.team1Name);
    shown.addInput(match.team2Name);
}

void writeRightAligned(App& app, std::string_view text, std::size_t width) {
    // The sizes are unsigned, so they are compared before subtracting: 9 characters in a width of
    // 7 get no blanks.
    app.screen.fill(' ', width > text.size() ? static_cast<int>(width - text.size()) : 0);
    app.screen.write(text);
}

std::string rightAligned(std::string_view text, std::size_t width) {
    std::string pad(width > text.size() ? width - text.size() : 0, ' ');
    return pad + std::string(text);
}

}  // namespace tv
