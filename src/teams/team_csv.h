#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"
#include "teams/team_file.h"

namespace tv {

// The readable text form of a team, for sample teams and for users' own tools.
//
// Line 1 is the header naming the player columns by their record field names. Line 2 is the team
// line: "team", the code, the team name and the team record's played, won, lost, tied and
// undecided figures. Lines 3-20 are the 18 players in batting order, every field of the player
// record. Fields holding a comma, a double quote or a line break are put in double quotes, with
// "" for a quote inside them. Texts are written as their code page 437 bytes without their
// trailing spaces; lines end with LF (CR LF is accepted).
std::string exportTeamCsv(const TeamFile& team);

// Reads the text form into `out`, written in creation order (record 20, the marker, players
// 1-18) under the file name `out` already has. Every field is checked; on a fault `error`
// names its line and field, and `out` is left as it was.
Status importTeamCsv(std::string_view csv, TeamFile& out, std::string& error);

}  // namespace tv
