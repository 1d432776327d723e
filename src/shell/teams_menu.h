#pragma once

#include "console/app.h"

namespace tv {

// Item 3 of the main menu: create, edit or delete a team. fivedays goes back to the main menu
// after one action; fiftyover shows its sub-menu again until 4 is chosen.
void runTeamsMenu(App& app);

}  // namespace tv
