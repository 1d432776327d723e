#pragma once

#include "console/app.h"
#include "teams/team_sheet.h"

namespace tv {

// The key of style short forms shown beside the player form: colours 14 on 9 over rows 3-19,
// columns 48-77, then normal colours again.
void drawStyleKey(App& app);

// Creates a new team file: the team's name and a code under whose file name nothing stands yet,
// then eighteen players one after another, each stored as soon as it is accepted. The code of a
// team file is refused with "FILE ALREADY EXISTS"; any other file of that name is never replaced:
// the notice on row 24 names it and another code is asked. ESC at the name or the code,
// or Q after a player, goes back to the main menu; the players accepted so far stay in the file.
// At the end the new team is loaded into `sheet`.
void createTeam(App& app, int side, TeamSheet& sheet);

}  // namespace tv
