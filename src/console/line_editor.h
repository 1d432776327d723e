#pragma once

#include <string>
#include <string_view>

#include "console/app.h"

namespace tv {

// The key that ended an edit.
enum class EditEnd { kEnter, kTab, kEscape };

// What an edit gave: the text and the key that ended it.
struct EditedLine {
    std::string text;
    EditEnd end = EditEnd::kEnter;

    bool escaped() const { return end == EditEnd::kEscape; }
};

struct EnteredNumber {
    int value = 0;
    // kTab or kEnter; ESC is taken as ENTER.
    EditEnd end = EditEnd::kEnter;
};

// The field editor behind all typed input. The field takes `width` columns from (row, column),
// the room left showing as dots; column is at least 2, as the finished field is shown from one
// column to its left as " text ". BACKSPACE removes the last character, ENTER, TAB and ESC end
// the edit, and every other character is added while there is room (an extended key adds its
// scan code; its NUL is ignored). An initial text of exactly "0" opens an empty field.
//
// ESC keeps what was typed: the caller decides from how the edit ended. The text is at most
// `width` characters.
EditedLine lineEdit(App& app, int row, int column, int width, std::string_view initialText);

// A digits-only field over lineEdit, opened with the initial value (0 opens it empty). Blanks
// around the digits are dropped; anything else but digits brings "Input Numbers Only" on row 24
// and, after a key, the field again from the initial value. An empty field gives 0. ESC acts as
// ENTER. A TAB that ended a refused try still counts once the number is taken: the form that
// moves on at TAB moves on then too.
EnteredNumber numberEntry(App& app, int row, int column, int width, int initialValue);

}  // namespace tv
