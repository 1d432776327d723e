#pragma once

#include <cstddef>
#include <string_view>

#include "console/app.h"
#include "platform/status.h"

namespace tv {

// The colours of the cards shown during a match: yellow on light blue.
constexpr int kYellow = 14;
constexpr int kBlue = 9;
// How long a notice stands during play.
constexpr double kNoticeSeconds = 2;

// The small routines every screen shares: placed and centred text, cleared rows, the title box,
// the colour settings, the yes/no prompt, the quit question and the one-line notices.

// Places the cursor and writes the text there, without a line break.
inline void writeAt(App& app, int row, int column, std::string_view text) {
    app.screen.locate(row, column);
    app.screen.write(text);
}
// At the cursor, as writing upperCase(text) would.
void writeCapitals(App& app, std::string_view text);
// At the cursor, as writing fixedWidth(text, width) would: cut to the width or padded with
// blanks.
inline void writeFixedWidth(App& app, std::string_view text, std::size_t width) {
    text = text.substr(0, width);
    app.screen.write(text);
    app.screen.fill(' ', static_cast<int>(width - text.size()));
}
// Writes the text on the row starting at column (80 - length) / 2, rounded with halves to the
// even neighbour, without a line break. Texts are at most 79 characters.
void printCentred(App& app, std::string_view text, int row);
// Writes 80 blanks over the row in the current colours.
inline void clearRow(App& app, int row) {
    app.screen.locate(row, 1);
    app.screen.fill(' ', Screen::kColumns);
}
// The six-line title box with the author's name, from column 1 of the cursor's row.
void drawTitleBox(App& app);

void setReverseColours(App& app);
void setNormalColours(App& app);

// "[Y/N]?" just after the cursor, then waits for Y or N (either case); every other key is
// ignored. Returns 1 for yes, -1 for no. fivedays echoes the accepted key only, fiftyover every
// key as it comes; both leave the cursor hidden two columns past the echo.
int askYesNo(App& app);
// The quit question of a match in play; sets the quit flag to 1 on yes and leaves it otherwise.
// A headless match quits without the question.
void confirmQuit(App& app, int& quitFlag);
void showCreditLine(App& app);
// A menu's choice: the cursor shown at row, column and keys read until one of the digits 1 to
// `highest` comes; returns its value. The cursor stays visible.
int readMenuChoice(App& app, int row, int column, int highest);
// A card's pause: true when the key waiting as it began was ESC, the user's way of asking to quit
// while a card stands.
bool holdCard(App& app, double seconds);
// Abandons the calling screen: the main menu loop catches this and starts afresh.
[[noreturn]] void returnToMainMenu();

// The one way a failed file or console step is told: the status's message (cut to 79
// characters) centred on row 24, one key waited for, row 24 cleared.
void reportFailure(App& app, const Status& status);
// The same notice, after which the cursor goes back to where it stood, so that a list or a run
// of questions goes on in its place.
void reportFailureInPlace(App& app, const Status& status);
// The same notice, held for a pause that a key cuts short (the key stays in the buffer), for
// failures during play, where the match goes on.
void showNotice(App& app, std::string_view text, double seconds);
// A transcript that could not be written: the notice of a failure during play, and the hook.
void showTranscriptFailure(App& app, const Status& status);

}  // namespace tv
