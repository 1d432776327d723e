#pragma once

#include <string>
#include <string_view>

#include "console/app.h"
#include "platform/status.h"
#include "teams/player_record.h"

namespace tv {

// The order of a team's player records is its batting order: records 1-11 are the eleven that
// play, 12-18 the reserves.

// Clears the screen and lists the team's players under its name, 1-11, or 1-18 with the
// reserves in dark grey on dark grey. A file that cannot be read is reported on row 24.
void showLineUp(App& app, std::string_view fileName, bool withReserves);

// Lets the user move players to other positions until ESC is pressed at the key prompt.
void editBattingOrder(App& app, std::string_view fileName);

// Exchanges the players at positions r and s (1-18): every field moves except `slotNumber`,
// which stays with the position. Both records are written in one atomic step; moving a player
// to his own position writes nothing.
Status exchangePlayers(Workspace& workspace, std::string_view fileName, int r, int s);

// The column headings of a player list, on row 2.
void writePlayerHeadings(App& app);
// A player's columns after his number: name, batting style and average, bowling style and
// average, starting with the two blanks that follow the number.
std::string playerColumns(const PlayerRecord& player);

}  // namespace tv
