/*
 * Runs a typed field on the screen as a loop: draw the field, wait for a key, apply its
 * characters, until one of them ends the edit. lineEdit owns the working text and redraws it whole
 * before each key. numberEntry wraps it, repeating the edit until the text holds digits alone or
 * nothing.
 */
#include "console/line_editor.h"

#include <algorithm>
#include <climits>

#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"

namespace tv {
namespace {

constexpr char kEnter = '\r';
constexpr char kEscape = '\x1b';
constexpr char kTab = '\t';
constexpr char kBackspace = '\b';
// Doubles as the "edit goes on" result of applyCharacter and readKeyInto, so it can never be an
// ending key.
constexpr char kNul = '\0';

bool endsEdit(char c) {
    return c == kEnter || c == kEscape || c == kTab;
}

void showField(App& app, int row, int column, int width, const std::string& text) {
    // Dots over the full width also wipe a character that BACKSPACE has just removed.
    writeAt(app, row, column, std::string(static_cast<std::size_t>(width), '.'));
    app.screen.locate(row, column);
    app.screen.showCursor(true);
    app.screen.write(text);
}

// Applies one character to the working text; returns the character that ended the edit, or NUL.
char applyCharacter(std::string& text, std::size_t width, char c) {
    if (endsEdit(c)) return c;
    if (c == kBackspace) {
        if (!text.empty()) text.pop_back();
    } else if (c != kNul && text.size() < width) {
        text += c;
    }
    return kNul;
}

// Reads one key, an extended key being its NUL and its scan code in turn.
char readKeyInto(App& app, std::string& text, std::size_t width) {
    for (char c : app.keyboard.waitKey()) {
        // Characters left in the same key after an ending one are dropped.
        if (char end = applyCharacter(text, width, c); end != kNul) return end;
    }
    return kNul;
}

void showFinishedField(App& app, int row, int column, int width, const std::string& text) {
    // One blank more than the width, as the closing blank of a full field falls just past it. For
    // width 5 at column 10, columns 10 to 15 are blanked and "42" is then shown from column 9.
    writeAt(app, row, column, std::string(static_cast<std::size_t>(width) + 1, ' '));
    app.screen.showCursor(false);
    writeAt(app, row, column - 1, " " + text + " ");
    app.screen.newLine();
}

bool allDigits(const std::string& text) {
    // True for an empty text as well, which valueOfDigits then turns into 0.
    return text.find_first_not_of("0123456789") == std::string::npos;
}

// A wide field could spell more than an int holds; such a number stops at the largest one.
int valueOfDigits(const std::string& digits) {
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Checked after each digit, so value is at most INT_MAX before the next multiplication and
        // cannot overflow. "9999999999" passes the limit at its tenth digit.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

EditEnd editEndOf(char key) {
    if (key == kTab) return EditEnd::kTab;
    return key == kEscape ? EditEnd::kEscape : EditEnd::kEnter;
}

}  // namespace

EditedLine lineEdit(App& app, int row, int column, int width, std::string_view initialText) {
    // A negative width would become a huge size in the casts to std::size_t.
    width = std::max(width, 0);
    const auto room = static_cast<std::size_t>(width);
    std::string text(initialText == "0" ? std::string_view() : initialText.substr(0, room));
    char end = kNul;
    while (end == kNul) {
        showField(app, row, column, width, text);
        end = readKeyInto(app, text, room);
    }
    showFinishedField(app, row, column, width, text);
    return {text, editEndOf(end)};
}

EnteredNumber numberEntry(App& app, int row, int column, int width, int initialValue) {
    bool tabbed = false;
    for (;;) {
        const EditedLine edit =
            lineEdit(app, row, column, width, bare(static_cast<long>(initialValue)));
        tabbed = tabbed || edit.end == EditEnd::kTab;
        // Blanks between digits stay, so "1 2" is refused.
        std::string typed = withoutOuterBlanks(edit.text);
        bool valid = allDigits(typed);
        if (!valid) {
            printCentred(app, "Input Numbers Only", 24);
            app.keyboard.waitKey();
        }
        // Runs on both paths, so the notice is gone before the field opens again.
        clearRow(app, 24);
        if (valid) return {valueOfDigits(typed), tabbed ? EditEnd::kTab : EditEnd::kEnter};
    }
}

}  // namespace tv
