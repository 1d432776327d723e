#pragma once

#include "console/app.h"
#include "teams/player_record.h"

namespace tv {

// Clears the career figures of one team, or of every team after confirming each.
void eraseStatistics(App& app);

// Sets every career figure of one record to 0: a player's batting, bowling and fielding, or the
// team record's results. Slot number, names, styles, averages and the reserved field stay.
void clearCareer(PlayerRecord& record);

}  // namespace tv
