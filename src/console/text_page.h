#pragma once

#include <string>
#include <vector>

#include "console/app.h"

namespace tv {

// A page of fixed text: its lines from the top of the cleared screen, and where the
// "Press any key to continue" prompt stands (0 when the page ends without it).
struct TextPage {
    std::vector<std::string> lines;
    int promptRow = 0;
};

// Clears the screen, writes each line at the start of a new line and the prompt on its row,
// then waits for one key and writes it where the cursor stands.
void showTextPage(App& app, const TextPage& page);

}  // namespace tv
