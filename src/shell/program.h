#pragma once

#include <string_view>

#include "console/app.h"

namespace tv {

class MatchJournal;

// Runs one program from its entry to its end: the console set up, the quick start of fivedays,
// the main menu. `commandLine` is the text after the program's name. Returns the exit status.
// With a match journal, an interrupted match is offered first, before the quick start and the
// menu.
int runProgram(App& app, std::string_view commandLine, MatchJournal* journal = nullptr);

// Gives the lower layers what they reach up for: the statistics page and the keep-score offer.
void installShellHooks(App& app);

}  // namespace tv
