#pragma once

#include <string>
#include <string_view>

#include "console/app.h"

namespace tv {

// The field editor behind all typed input. The field takes `width` columns from (row, column),
// the room left showing as dots; column is at least 2, as the finished field is shown from one
// column to its left as " text ". BACKSPACE removes the last character, ENTER, TAB and ESC end
// the edit, and every other character is added while there is room (an extended key adds its
// scan code; its NUL is ignored). An initial text of exactly "0" opens an empty field.
//
// Sets app.escapePressed to -1, or 1 when the edit ends with ESC; sets app.endedByTab to 1 on
// TAB and app.endedByEnter to 1 on ENTER or ESC, and never clears them. ESC keeps what was typed:
// the caller decides from escapePressed. The result is at most `width` characters.
std::string lineEdit(App& app, int row, int column, int width, std::string_view initialText);

// A digits-only field over lineEdit, opened with the initial value (0 opens it empty). Blanks
// around the digits are dropped; anything else but digits brings "Input Numbers Only" on row 24
// and, after a key, the field again from the initial value. An empty field gives 0. ESC acts as
// ENTER: escapePressed is -1 on return.
int numberEntry(App& app, int row, int column, int width, int initialValue);

}  // namespace tv
