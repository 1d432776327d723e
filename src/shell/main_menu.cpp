/*
 * Runs the program's top menu: it draws the screen, moves a highlight until Enter is pressed, then
 * runs the highlighted item and starts over. Control comes back from an item either by a plain
 * return or by a ReturnToMainMenu thrown from anywhere beneath it, and both lead to a fresh menu.
 * EndOfProgram is not caught here, which is how the last item gets out of the endless loop. The
 * highlight is local to that loop and is passed to the drawing code.
 */
#include "shell/main_menu.h"

#include <array>

#include "console/cp437_chars.h"
#include "console/screen_routines.h"
#include "engine_oneday/one_day_match.h"
#include "engine_test/test_match.h"
#include "shell/help.h"
#include "shell/saved_scores_menu.h"
#include "shell/teams_menu.h"
#include "stats/statistics_viewer.h"

namespace tv {

namespace {

// Sets the size of both item tables, the digits accepted, the lower limit of the highlight and the
// rows drawn. A new item also needs a case in runItem, and since a digit is a single key, 9 is the
// most this scheme can take.
constexpr int kItems = 6;

using MenuItems = std::array<const char*, kItems + 1>;

// Entry 0 is unused, so that an item's number is its index. The trailing spaces bring every item
// to the same width, which keeps the highlight bar the same length on each row.
const MenuItems kFivedaysItems = {
    "",
    "1. Play Test/First Class Match  ",
    "2. View Player Statistics       ",
    "3. Create/Edit/Delete Teams     ",
    "4. Display Old Scores           ",
    "5. Help on Tollervanewickery    ",
    "6. Exit Simulator               ",
};

const MenuItems kFiftyoverItems = {
    "",
    "1. Play One Day Match           ",
    "2. View players statistics      ",
    "3. Create/Edit/Delete Teams     ",
    "4. Display Old Scores           ",
    "5. Help on Tollervanewickery    ",
    "6. Exit Simulator               ",
};

const MenuItems& menuItems(const App& app) {
    return app.isFivedays() ? kFivedaysItems : kFiftyoverItems;
}

bool isDigitItem(const std::string& key) {
    // The length is checked first, so an empty key is never indexed and a longer key that starts
    // with a digit is refused.
    return key.size() == 1 && key[0] >= '1' && key[0] <= '0' + kItems;
}

bool isMenuKey(const std::string& key) {
    return key == keys::kUp || key == keys::kDown || key == keys::kEnter || isDigitItem(key);
}

void drawHeader(App& app) {
    setReverseColours(app);
    if (app.isFivedays()) {
        writeAt(app, 6, 27, " THE TOLLERVANEWICKERY ");
        writeAt(app, 7, 27, "   BY " + app.authorName + "    ");
        writeAt(app, 8, 27, " TEST CRICKET VERSION  ");
    } else {
        writeAt(app, 6, 28, "  " + app.authorName + "'S  ");
        writeAt(app, 7, 28, " TOLLERVANEWICKERY ");
    }
}

void drawFrame(App& app) {
    setNormalColours(app);
    // 38 characters fill columns 20 to 57, between the corners at 19 and 58 where the sides stand.
    const std::string rule(38, kBoxHorizontal);
    writeAt(app, 9, 19, kBoxTopLeft + rule + kBoxTopRight);
    for (int row = 10; row <= 20; ++row) {
        writeAt(app, row, 19, std::string(1, kBoxVertical));
        writeAt(app, row, 58, std::string(1, kBoxVertical));
    }
    // Drawn after the sides, because their loop also writes to row 20 and the corners must replace
    // those two cells.
    writeAt(app, 20, 19, kBoxBottomLeft + rule + kBoxBottomRight);
}

void drawMenuScreen(App& app) {
    app.screen.clear();
    drawHeader(app);
    drawFrame(app);
}

void drawItems(App& app, int highlight) {
    const MenuItems& items = menuItems(app);
    setNormalColours(app);
    app.screen.showCursor(false);
    writeAt(app, 11, 30, "MAIN OPTIONS MENU");
    // Every item is rewritten in normal colours before one is highlighted, which wipes out the old
    // bar without knowing where it was.
    for (int n = 1; n <= kItems; ++n)
        writeAt(app, 12 + n, 22, std::string(" ") + items[n] + " ");
    setReverseColours(app);
    writeAt(app, 12 + highlight, 22, std::string(" ") + items[highlight] + " ");
    setNormalColours(app);
}

std::string mixedCase(std::string_view name) {
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        char& c = out[i];
        // Only the first character can become a capital, and only the letters A to Z change case:
        // "MIXED CASE" gives "Mixed case".
        if (i == 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (i > 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The screens of the later items are entered from here.
void runItem(App& app, int item) {
    switch (item) {
        case 1:
            if (app.isFivedays()) {
                playTestMatch(app, 0, "", "", "");
            } else {
                playOneDayMatch(app);
            }
            break;
        case 2:
            // The work is done in the condition: the viewer is opened again for as long as it asks
            // for its own menu.
            while (statisticsViewer(app, "") == AfterStatistics::kStatisticsMenu) {
            }
            break;
        case 3:
            runTeamsMenu(app);
            break;
        case 4:
            runSavedScoresMenu(app);
            break;
        case 5:
            showHelp(app);
            break;
        case 6:
            showFarewell(app);
            throw EndOfProgram{};
        default:
            break;
    }
}

}  // namespace

int moveHighlight(int highlight, const std::string& key) {
    // Digits are handled first; the arrows stop at items 1 and 6 and do not wrap round.
    if (isDigitItem(key)) return key[0] - '0';
    if (key == keys::kUp && highlight > 1) return highlight - 1;
    if (key == keys::kDown && highlight < kItems) return highlight + 1;
    return highlight;
}

void runMainMenu(App& app) {
    int highlight = 1;
    bool redraw = true;
    for (;;) {
        std::string key;
        if (redraw) {
            drawMenuScreen(app);
            highlight = 1;
            // Acts as if 1 had been pressed, so a fresh screen gets its items drawn by the same
            // path as a real key, without waiting for one.
            key = "1";
        } else {
            key = app.keyboard.waitKey();
            if (!isMenuKey(key)) continue;
        }
        redraw = false;
        if (key != keys::kEnter) {
            highlight = moveHighlight(highlight, key);
            drawItems(app, highlight);
            continue;
        }
        // Set before the item runs, so the menu is redrawn whether the item returns or throws
        // ReturnToMainMenu.
        redraw = true;
        try {
            runItem(app, highlight);
        } catch (const ReturnToMainMenu&) {
        }
    }
}

void showFarewell(App& app) {
    printCentred(app, "Quenbradowick's Tollervanewickery ", 22);
    printCentred(app, "Programmed by " + mixedCase(app.authorName), 23);
    // The pause comes before the clearing, or the farewell would vanish at once.
    app.clock.pause(app.isFivedays() ? 5 : 10);
    app.screen.clear();
}

}  // namespace tv
