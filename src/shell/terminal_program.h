#pragma once

#include <string_view>

#include "console/app.h"

namespace tv {

// Runs a program in the real terminal: the screen mirrored by curses, keys from the terminal,
// the system clock and the current directory. The terminal is restored on every way out.
int runInTerminal(Program program, std::string_view commandLine);

}  // namespace tv
