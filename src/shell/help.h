#pragma once

#include <string>
#include <vector>

#include "console/app.h"

namespace tv {

// One page of the help: its lines from the top of the cleared screen, and where the
// "Press any key to continue" prompt stands (0 when the page ends without it).
struct HelpPage {
    std::vector<std::string> lines;
    int promptRow = 0;
};

std::vector<HelpPage> helpPages(const App& app);

// The two pages of help, each ended by a key; then back to the menu.
void showHelp(App& app);

}  // namespace tv
