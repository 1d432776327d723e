/*
 * Draws a five-entry sub-menu, reads one key and hands control to the matching screen from
 * saved_files.h. runSavedScoresMenu drives the loop and redraws the whole menu on each pass, since
 * the chosen screen may have painted over it. Both programs share this code and differ in their
 * MenuPlaces, the wording of the last entry and whether the loop goes round again.
 */
#include "shell/saved_scores_menu.h"

#include <array>
#include <string>

#include "console/screen_routines.h"
#include "shell/saved_files.h"

namespace tv {

namespace {

constexpr int kEntryColumn = 25;
constexpr int kLeave = 5;

// Where each program puts the entries and reads the key.
struct MenuPlaces {
    int firstRow;
    int clearedRow;
    int keyRow;
    int keyColumn;
    int hiddenRow;
    int hiddenColumn;
};

// The entries fill five rows from firstRow, 11 to 15 in fivedays and 12 to 16 in fiftyover, so a
// change of firstRow must move the key row with it.
constexpr MenuPlaces kFivedaysPlaces{11, 16, 16, 28, 15, 25};
constexpr MenuPlaces kFiftyoverPlaces{12, 18, 17, 28, 1, 1};

const MenuPlaces& placesOf(const App& app) {
    return app.isFivedays() ? kFivedaysPlaces : kFiftyoverPlaces;
}

void drawSavedScoresMenu(App& app) {
    app.screen.clear();
    drawTitleBox(app);
    const std::array<std::string, 5> entries = {
        "1. Display Recentmost Score",
        "2. Load Score File",
        "3. Delete Score File",
        "4. Commentry File",
        app.isFivedays() ? "5. Back to Main Menu" : "5. Exit",
    };
    const int firstRow = placesOf(app).firstRow;
    for (std::size_t i = 0; i < entries.size(); ++i)
        writeAt(app, firstRow + static_cast<int>(i), kEntryColumn, entries[i]);
}

// Reads keys at the prompt position until one of 1-5 comes.
int readChoice(App& app) {
    const MenuPlaces& at = placesOf(app);
    clearRow(app, at.clearedRow);
    const int choice = readMenuChoice(app, at.keyRow, at.keyColumn, kLeave);
    app.screen.locate(at.hiddenRow, at.hiddenColumn);
    app.screen.showCursor(false);
    return choice;
}

void runSavedChoice(App& app, int choice) {
    switch (choice) {
        case 1:
            showLatestScore(app);
            break;
        case 2:
            loadScoreFile(app);
            break;
        case 3:
            deleteScoreFile(app);
            break;
        case 4:
            commentaryFiles(app);
            break;
        default:
            break;
    }
}

}  // namespace

void runSavedScoresMenu(App& app) {
    for (;;) {
        drawSavedScoresMenu(app);
        const int choice = readChoice(app);
        // Leaving is settled here, so 5 does not reach the switch in runSavedChoice.
        if (choice == kLeave) return;
        runSavedChoice(app, choice);
        if (!app.isFivedays()) return;
    }
}

}  // namespace tv
