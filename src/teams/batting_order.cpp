/*
 * Shows a team's line-up as a table and lets the user exchange two players at a time. Editing
 * draws all eighteen rows once, then alternates between one move and a key prompt. An accepted
 * move rewrites two records of the team file, and the table is then drawn afresh from that file.
 * No player data is kept between steps; only the file name is passed along.
 */
#include "teams/batting_order.h"

#include "console/line_editor.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "teams/player_record.h"
#include "teams/team_file.h"

namespace tv {
namespace {

constexpr int kReserveColour = 8;

bool isPosition(int n) {
    return n >= 1 && n <= kPlayerSlots;
}

// In fivedays the questions share row 23 with the notice about invalid positions, so moveOnePlayer
// has to clear that row before printing the notice.
int promptRow(const App& app) {
    return app.isFivedays() ? 23 : 22;
}

// fiftyover leaves the line of an empty slot blank; fivedays still numbers it.
void writeLineUpRow(App& app, int n, const PlayerRecord& player) {
    if (isPlayerInSlot(player, n)) {
        app.screen.write(picture(n, "##") + playerColumns(player));
    } else if (app.isFivedays()) {
        app.screen.write(picture(n, "##"));
    }
    app.screen.newLine();
}

// The screen is cleared before the file is opened, so a failure leaves it blank for the caller's
// report.
Status drawLineUp(App& app, std::string_view fileName, bool withReserves) {
    app.screen.clear();
    TeamFile file;
    Status status = TeamFile::open(app.workspace, fileName, file);
    if (!status.isOk()) return status;
    writeAt(app, 1, 1, upperCase(trimRight(file.read(kTeamRecord).name)) + " Line Up");
    writePlayerHeadings(app);
    app.screen.locate(3, 1);
    const int last = withReserves ? kPlayerSlots : kPlayingEleven;
    // Rows follow one another from row 3, so player n stands on row n + 2: player 18 on row 20,
    // above the prompt rows.
    for (int n = 1; n <= last; ++n) {
        if (n > kPlayingEleven) app.screen.setColours(kReserveColour, kReserveColour);
        writeLineUpRow(app, n, file.read(n));
    }
    setNormalColours(app);
    return Status::ok();
}

void moveOnePlayer(App& app, std::string_view fileName) {
    const int row = promptRow(app);
    writeAt(app, row, 1, "Player to move: ");
    // An answer of 0 skips the second question; s then stays 0, which isPosition refuses, so
    // nothing is written.
    const int r = numberEntry(app, row, 18, 2, 0).value;
    int s = 0;
    if (r > 0) {
        writeAt(app, row, 40, "New Position:  ");
        s = numberEntry(app, row, 56, 2, 0).value;
    }
    if (isPosition(r) && isPosition(s)) {
        Status status = exchangePlayers(app.workspace, fileName, r, s);
        if (!status.isOk()) reportFailure(app, status);
        showLineUp(app, fileName, true);
    } else {
        if (app.isFivedays()) clearRow(app, 23);
        printCentred(app, "Please enter valid positions between 1 and 18", 23);
    }
}

std::string askForNextStep(App& app) {
    printCentred(app, "Press any key to return, S to view players stats, ESC to Exit", 24);
    std::string key = app.keyboard.waitKey();
    if (!app.isFivedays()) clearRow(app, 22);
    clearRow(app, 23);
    clearRow(app, 24);
    return key;
}

// The team's page of the statistics viewer, then the line-up again.
void showPlayersStats(App& app, std::string_view fileName) {
    // The hook may be unset; then the line-up is simply drawn again.
    if (app.hooks.showTeamStatistics) app.hooks.showTeamStatistics(app, fileName);
    app.screen.clear();
    showLineUp(app, fileName, true);
}

}  // namespace

void writePlayerHeadings(App& app) {
    writeAt(app, 2, 1, "No");
    writeAt(app, 2, 5, "Player");
    writeAt(app, 2, 25, "Bat Type");
    writeAt(app, 2, 46, "Avg");
    writeAt(app, 2, 53, "Bowl Kind");
    writeAt(app, 2, 75, "Avg");
}

std::string playerColumns(const PlayerRecord& player) {
    // The widths match writePlayerHeadings: after a two-digit number and two blanks the name
    // starts in column 5, the batting style in 25, its average in 46, the bowling style in 53 and
    // its average in 75.
    return "  " + fixedWidth(player.name, 20) + fixedWidth(player.battingStyle, 20) + " " +
           picture(player.battingAverage, "###") + "    " + fixedWidth(player.bowlingStyle, 22) +
           picture(player.bowlingAverage, "###");
}

void showLineUp(App& app, std::string_view fileName, bool withReserves) {
    Status status = drawLineUp(app, fileName, withReserves);
    if (!status.isOk()) reportFailure(app, status);
}

void editBattingOrder(App& app, std::string_view fileName) {
    Status status = drawLineUp(app, fileName, true);
    if (!status.isOk()) {
        reportFailure(app, status);
        return;
    }
    app.screen.newLine();
    while (true) {
        moveOnePlayer(app, fileName);
        std::string key = askForNextStep(app);
        if (key == "S" || key == "s") {
            showPlayersStats(app, fileName);
        } else if (key == keys::kEscape) {
            return;
        }
    }
}

Status exchangePlayers(Workspace& workspace, std::string_view fileName, int r, int s) {
    if (r == s) return Status::ok();
    const std::string names[] = {std::string(fileName)};
    return updateTogether(workspace, names, [r, s](std::span<TeamFile> files) {
        TeamFile& file = files[0];
        // Both records are read before either is written, or the first write would destroy the
        // player still to be moved. For r = 3 and s = 12, the player from 12 is renumbered 3 and
        // written to record 3, then the other is renumbered 12; with the old numbers
        // isPlayerInSlot would reject both.
        PlayerRecord moving = file.read(r);
        PlayerRecord other = file.read(s);
        other.slotNumber = static_cast<decltype(other.slotNumber)>(r);
        file.write(r, other);
        moving.slotNumber = static_cast<decltype(moving.slotNumber)>(s);
        file.write(s, moving);
    });
}

}  // namespace tv
