/*
 * Shows the team sub-menu and sends the chosen number to the code that creates, edits or deletes a
 * team. Each pass of runTeamsMenu draws, reads and runs in that order, and runTeamsChoice answers
 * whether the menu may be shown again. In fivedays the loop ends after one pass whatever that
 * answer is.
 */
#include "shell/teams_menu.h"

#include <array>
#include <string>

#include "console/screen_routines.h"
#include "teams/team_creation.h"
#include "teams/team_deletion.h"
#include "teams/team_editor.h"
#include "teams/team_file.h"
#include "teams/team_picker.h"
#include "teams/team_sheet.h"

namespace tv {

namespace {

constexpr int kFirstRow = 11;
constexpr int kEntryColumn = 27;
constexpr int kKeyRow = 16;
constexpr int kKeyColumn = 32;

void drawTeamsMenu(App& app) {
    app.screen.clear();
    drawTitleBox(app);
    // Each entry is 19 characters wide, which keeps the block even. The sixth falls on row 11 + 5
    // = 16, the key row, and readChoice clears it afterwards.
    const std::array<std::string, 6> entries = {
        std::string(19, ' '),
        "  1. Create Team   ",
        "  2. Edit Teams    ",
        "  3. Delete Teams  ",
        app.isFivedays() ? "  4. Back to Main  " : "  4. Exit          ",
        std::string(19, ' '),
    };
    for (std::size_t i = 0; i < entries.size(); ++i)
        writeAt(app, kFirstRow + static_cast<int>(i), kEntryColumn, entries[i]);
}

int readChoice(App& app) {
    clearRow(app, kKeyRow);
    return readMenuChoice(app, kKeyRow, kKeyColumn, 4);
}

void deleteChosenTeam(App& app) {
    app.screen.clear();
    writeAt(app, 1, 1, "TEAM DELETION");
    const PickedCode picked = pickTeam(app, PickTries::kOnce);
    // Escape deletes nothing, yet runTeamsChoice still counts it as a finished action.
    if (picked.escaped) return;
    deleteTeam(app, teamFileName(app.program, picked.code));
}

// Runs one choice; false when the user wants to leave the sub-menu.
bool runTeamsChoice(App& app, int choice) {
    switch (choice) {
        case 1: {
            // The menu makes no use of the filled sheet, so it ends with this case.
            TeamSheet sheet;
            createTeam(app, 1, sheet);
            return true;
        }
        case 2:
            editTeam(app);
            return true;
        case 3:
            deleteChosenTeam(app);
            return true;
        default:
            return false;
    }
}

}  // namespace

void runTeamsMenu(App& app) {
    do {
        drawTeamsMenu(app);
    } while (runTeamsChoice(app, readChoice(app)) && !app.isFivedays());
}

}  // namespace tv
