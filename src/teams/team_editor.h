#pragma once

#include "console/app.h"

namespace tv {

// Asks for a team and lets the user change its players one at a time (name, styles and
// averages; a player's career figures are never touched), rename the team, change its batting
// order or delete it. An empty slot can be filled in here. Returns when the user leaves.
void editTeam(App& app);

}  // namespace tv
