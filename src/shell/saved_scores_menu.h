#pragma once

#include "console/app.h"

namespace tv {

// Item 4 of the main menu: the latest score, a kept score to page or delete, and the
// commentary files. fivedays shows its sub-menu again until 5 is chosen; fiftyover goes back
// to the main menu after one action.
void runSavedScoresMenu(App& app);

}  // namespace tv
