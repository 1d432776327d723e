#pragma once

#include "console/app.h"

namespace tv {

struct GameOptions;

// Runs fivedays or fiftyover from its command line: --help and --version answered without
// touching the terminal, a mistake reported in one line, and otherwise the program in the real
// terminal. Returns the exit status.
int runFromCommandLine(Program program, int argc, const char* const* argv);

// Runs a program in the real terminal: the screen mirrored by curses, keys from the terminal,
// the system clock and the current directory. The terminal is restored on every way out; a
// terminal the program cannot use is reported in one line on standard error (status 1).
int runInTerminal(Program program, const GameOptions& options);

}  // namespace tv
