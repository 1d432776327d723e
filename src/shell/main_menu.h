#pragma once

#include <string>

#include "console/app.h"

namespace tv {

// The highlighted item after a key: a digit 1-6 moves straight to its item, the arrows one item
// up or down within 1-6; any other key leaves it.
int moveHighlight(int highlight, const std::string& key);

// The program's outer loop: draws the menu, runs the chosen item, and ends the program (by
// throwing EndOfProgram) after the farewell of item 6. Never returns.
[[noreturn]] void runMainMenu(App& app);

// Item 6: the farewell lines, a pause, a cleared screen.
void showFarewell(App& app);

}  // namespace tv
