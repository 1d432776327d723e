#pragma once

#include <string_view>

#include "console/app.h"
#include "console/text_out.h"
#include "teams/player_record.h"

namespace tv {

// Where the user goes when the statistics screens return.
enum class AfterStatistics { kMainMenu, kStatisticsMenu };

// The statistics screens. With an empty name: the statistics menu, which leads to one team's
// page, to every team's page with the league table and the records, or to the eraser. With a
// team file name: that team's page at once. The statistics menu is wanted again after the
// eraser, after ESC at the team question, and after ESC in the all-teams run; the main menu
// is wanted otherwise, and always after a team's page shown at once.
AfterStatistics statisticsViewer(App& app, std::string_view teamFileName);

// A player is listed on his team's page once he has played a match.
bool isListedPlayer(const PlayerRecord& record, int slot);

// The team's results on one line: played, won, tied, lost, drawn (no result in fiftyover) and
// the win share. The line is not ended.
void writeTeamLine(TextOut& out, Program program, const PlayerRecord& team);

// A player's career figures on one line of the team page. The line is not ended.
void writePlayerRow(TextOut& out, Program program, const PlayerRecord& player);

}  // namespace tv
