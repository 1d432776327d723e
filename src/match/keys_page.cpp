/*
 * Assembles the help page of keys from blocks of text lines, some shared by both programs and some
 * belonging to one. keysPage picks the program's list and joins it with the prompt row into a
 * TextPage. showKeysPageDuringPlay shows that same page over a running match, between a save and a
 * restore of the screen.
 */
#include "match/keys_page.h"

#include <string>
#include <vector>

#include "console/screen_routines.h"

namespace tv {

namespace {

constexpr int kPromptRow = 24;

// Copies the lines, so the constant blocks stay whole for the next call; the two arguments must be
// different vectors, since a vector cannot insert a range of itself.
void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// This block and those below are built when the program starts, so keysPage must not be called
// while another file's globals are still being initialised.
const std::vector<std::string> kHeading = {
    "THE TOLLERVANEWICKERY v 5.3",
    "THE KEYS",
    "",
    "During a match a key acts at the next ball, after its outcome is drawn:",
    "F       fast mode on, or off again",
};

// Shared by both pages. Ctrl+W stands last, so on the fivedays page the Ctrl+E and Ctrl+R lines
// follow it directly.
const std::vector<std::string> kQuestionAndEscape = {
    "?       this page; the match waits until a key is pressed",
    "ESC     asks whether to quit; yes abandons the match",
    "Ctrl+W  the next ball takes a wicket",
};

const std::vector<std::string> kBoundaryKeys = {
    "Ctrl+^ (Ctrl+6)  the next ball goes for six;  Ctrl+_ (Ctrl+-)  for four",
};

// The empty first entry is the blank line that parts this block from the one before.
const std::vector<std::string> kEditorKeys = {
    "",
    "Typing a name or a number: BACKSPACE rubs out, ENTER takes it, ESC goes back;",
    "in the team editor TAB moves on to the player's next figure. In the batting",
    "order S shows the players' stats and ESC ends; in a player's profile",
    "BACKSPACE goes back a player and ESC leaves.",
};

// In a Test match slow mode starts neither on nor off, so the first L only clears it; d is
// read in lower case only, and only while the user's side bats.
const std::vector<std::string> kFivedaysPlayKeys = {
    "L       slow mode on (fast mode off), or off; the first L only clears it",
    "S       the batting card;  O  the odds of each result, once that ball is over",
    "d       declare, when your team is batting (a lower-case d only)",
};

const std::vector<std::string> kFivedaysControlKeys = {
    "Ctrl+E  the batsmen change ends, then the next ball takes a wicket",
    "Ctrl+R  rain stops play after the next ball",
};

const std::vector<std::string> kFivedaysPagerKeys = {
    "Letters but d count in either case; a key held down (not ENTER) speeds play up.",
    "",
    "Old scores and commentary (menu 4): at a pause any key goes on, ESC stops, and",
    "in the commentary q skips to the end of the day, innings or match.",
};

const std::vector<std::string> kFiftyoverPlayKeys = {
    "L       slow mode on (fast mode off), or off again",
    "S       the batting card;  O  the odds of each result, once that ball is over",
    "P       the partnerships",
    "G       the over graph of the innings",
};

const std::vector<std::string> kFiftyoverPagerKeys = {
    "Letters count in either case; a key held down (not ENTER) speeds play up.",
    "",
    "Old scores and commentary (menu 4): at a pause any key goes on, ESC stops.",
};

// The blocks add up to 5 + 3 + 3 + 2 + 1 + 4 + 5 = 23 lines, one fewer than kPromptRow, so a line
// added to any of them needs a look at the room left above the prompt.
std::vector<std::string> fivedaysLines() {
    std::vector<std::string> lines = kHeading;
    append(lines, kFivedaysPlayKeys);
    append(lines, kQuestionAndEscape);
    append(lines, kFivedaysControlKeys);
    append(lines, kBoundaryKeys);
    append(lines, kFivedaysPagerKeys);
    append(lines, kEditorKeys);
    return lines;
}

// Comes to 5 + 4 + 3 + 1 + 3 + 5 = 21 lines; a change to a shared block alters both counts.
std::vector<std::string> fiftyoverLines() {
    std::vector<std::string> lines = kHeading;
    append(lines, kFiftyoverPlayKeys);
    append(lines, kQuestionAndEscape);
    append(lines, kBoundaryKeys);
    append(lines, kFiftyoverPagerKeys);
    append(lines, kEditorKeys);
    return lines;
}

}  // namespace

TextPage keysPage(Program program) {
    return TextPage{program == Program::kFivedays ? fivedaysLines() : fiftyoverLines(), kPromptRow};
}

void showKeysPageDuringPlay(App& app) {
    // Saved before setNormalColours, or the restore would bring back the page's colours instead of
    // the match's.
    const Screen::Saved shown = app.screen.save();
    setNormalColours(app);
    showTextPage(app, keysPage(app.program));
    app.screen.restore(shown);
}

}  // namespace tv
