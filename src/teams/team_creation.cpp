#include "teams/team_creation.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/line_editor.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "teams/player_record.h"
#include "teams/styles.h"
#include "teams/team_file.h"

namespace tv {

namespace {

struct KeyLine {
    int row;
    std::string_view text;
};

constexpr std::array<KeyLine, 14> kStyleKey = {{
    {4, "BATTING"},
    {5, "r    Right Handed Batsman"},
    {6, "l    Left Handed Batsman"},
    {8, "BOWLING"},
    {9, "r    Right Arm Fast Medium"},
    {10, "l    Left Arm Fast Medium"},
    {11, "f    Right Arm Fast"},
    {12, "lf   Left Arm Fast"},
    {13, "ls   Right Arm Leg Break"},
    {14, "os   Right Arm Off Spin"},
    {15, "las  Left Arm Spin"},
    {16, "m    Right Arm Medium"},
    {17, "lm   Left Arm Medium"},
    {18, "k    Keeper"},
}};

struct NewTeam {
    std::string name;
    std::string code;
    std::string fileName;
};

// Gives up the creation after a file step failed; whatever was stored before stays as it was.
void abandonOnFailure(App& app, const Status& status) {
    if (status.isOk()) return;
    reportFailure(app, status);
    returnToMainMenu();
}

std::string askTeamName(App& app, int side) {
    writeAt(app, 1, 1, "Team" + listed(long{side}));
    EditedLine name;
    do {
        name = lineEdit(app, 1, 10, 20, "");
        if (name.escaped()) returnToMainMenu();
    } while (name.text.empty());
    return name.text;
}

// The code as typed, upper-cased; `escaped` tells whether ESC ended its entry.
std::string askTeamCode(App& app, bool& escaped) {
    writeAt(app, 2, 1, "Enter 3 Letter Code: ");
    EditedLine code;
    do {
        code = lineEdit(app, 2, 25, 3, "");
    } while (code.text.empty());
    escaped = code.escaped();
    return upperCase(code.text);
}

// Whether a new team may take the file name: a plain name of this directory, under which
// nothing stands but a team file (which the caller refuses in its own words) or nothing at all.
// A file that is no team file is never replaced by a new team.
Status checkFreeName(const App& app, const std::string& fileName) {
    if (!Workspace::isPlainName(fileName)) {
        return Status::invalidName(
            "A team code cannot hold \"/\", \"\\\", \":\" or "
            "control characters");
    }
    if (isValidTeamFile(app.workspace, app.program, fileName)) return Status::ok();
    return TeamFile::create(fileName).checkCommit(app.workspace);
}

// Asks until the code names a file a new team may take.
void askFreeCode(App& app, NewTeam& team, bool& escaped) {
    for (;;) {
        team.code = askTeamCode(app, escaped);
        team.fileName = teamFileName(app.program, team.code);
        const Status status = checkFreeName(app, team.fileName);
        if (status.isOk()) return;
        reportFailure(app, status);
        if (escaped) returnToMainMenu();
    }
}

NewTeam askNameAndCode(App& app, int side) {
    app.screen.clear();
    for (;;) {
        NewTeam team;
        team.name = askTeamName(app, side);
        bool escaped = false;
        askFreeCode(app, team, escaped);
        const bool taken = isValidTeamFile(app.workspace, app.program, team.fileName);
        if (taken) printCentred(app, "FILE ALREADY EXISTS", 20);
        if (escaped) returnToMainMenu();
        if (!taken) return team;
    }
}

// Record 20 with the team's name and code, then the marker, reach the disk in one step: a file
// holding the team record without its marker would read as no team file at all.
void startTeamFile(App& app, const NewTeam& team) {
    PlayerRecord teamRecord{};
    teamRecord.name = team.name;
    teamRecord.battingStyle = team.code;
    TeamFile file = TeamFile::create(team.fileName);
    file.write(kTeamRecord, teamRecord);
    file.write(kMarkerRecord, markerRecord());
    abandonOnFailure(app, file.commit(app.workspace));
    app.screen.clear();
}

void writeAverage(App& app, int row, int average) {
    if (average > 0) writeAt(app, row, 14, listed(long{average}));
}

void drawPlayerForm(App& app, const NewTeam& team, int n, const PlayerRecord& player) {
    app.screen.clear();
    writeAt(app, 1, 1, team.name + " (" + team.code + ")");
    writeAt(app, 2, 1, "Player no" + listed(long{n}) + "of" + listed(long{kPlayerSlots}));
    writeAt(app, 3, 1, "Name: ");
    writeAt(app, 4, 1, "Bat Type: ");
    writeAt(app, 4, 15, trimRight(player.battingStyle));
    writeAt(app, 5, 1, "Bat Avge:");
    writeAverage(app, 5, player.battingAverage);
    writeAt(app, 6, 1, "Bowl Type: ");
    writeAt(app, 6, 15, trimRight(player.bowlingStyle));
    writeAt(app, 7, 1, "Bowl Avge:");
    writeAverage(app, 7, player.bowlingAverage);
    drawStyleKey(app);
}

int askBattingAverage(App& app, int average) {
    do {
        average = numberEntry(app, 5, 15, 2, average).value;
    } while (average <= 0);
    return average;
}

// A player who does not bowl is given 99.
int askBowlingAverage(App& app, int average) {
    writeAt(app, 7, 1, "Bowl Avge");
    average = numberEntry(app, 7, 15, 2, average).value;
    return average == 0 ? 99 : average;
}

void editPlayer(App& app, PlayerRecord& player) {
    player.name = lineEdit(app, 3, 15, 20, trimRight(player.name)).text;
    player.battingStyle =
        expandBattingStyle(lineEdit(app, 4, 15, 20, trimRight(player.battingStyle)).text);
    writeAt(app, 4, 15, player.battingStyle);
    player.battingAverage =
        static_cast<std::int16_t>(askBattingAverage(app, player.battingAverage));
    player.bowlingStyle =
        expandBowlingStyle(lineEdit(app, 6, 15, 22, trimRight(player.bowlingStyle)).text);
    writeAt(app, 6, 15, player.bowlingStyle);
    player.bowlingAverage =
        static_cast<std::int16_t>(askBowlingAverage(app, player.bowlingAverage));
}

// ENTER, ESC or TAB; Q in either case leaves the creation at once.
std::string askHowToGoOn(App& app) {
    writeAt(app, 10, 1, "Press ENTER to Continue");
    writeAt(app, 11, 1, "Press ESC to change");
    writeAt(app, 12, 1, "Press Q to Quit");
    for (;;) {
        std::string key = app.keyboard.waitKey();
        if (key == "Q" || key == "q") returnToMainMenu();
        if (key == keys::kEnter || key == keys::kEscape || key == keys::kTab) return key;
    }
}

PlayerRecord enterPlayer(App& app, const NewTeam& team, int n) {
    PlayerRecord player{};
    drawPlayerForm(app, team, n, player);
    for (;;) {
        editPlayer(app, player);
        const std::string key = askHowToGoOn(app);
        for (int row = 10; row <= 14; ++row)
            clearRow(app, row);
        drawStyleKey(app);
        if (key == keys::kEnter) return player;
        if (key == keys::kEscape) drawPlayerForm(app, team, n, player);
    }
}

void enterPlayers(App& app, const NewTeam& team) {
    for (int n = 1; n <= kPlayerSlots; ++n) {
        PlayerRecord player = enterPlayer(app, team, n);
        player.slotNumber = static_cast<std::int16_t>(n);
        abandonOnFailure(app, writeRecord(app.workspace, team.fileName, n, player));
    }
}

}  // namespace

void drawStyleKey(App& app) {
    app.screen.setColours(14, 9);
    for (int row = 3; row <= 19; ++row)
        writeAt(app, row, 48, std::string(30, ' '));
    for (const KeyLine& line : kStyleKey)
        writeAt(app, line.row, 50, line.text);
    setNormalColours(app);
}

void createTeam(App& app, int side, TeamSheet& sheet) {
    const NewTeam team = askNameAndCode(app, side);
    startTeamFile(app, team);
    enterPlayers(app, team);
    abandonOnFailure(app, loadTeamSheet(app.workspace, team.fileName, sheet));
}

}  // namespace tv
