#pragma once

#include <string>
#include <vector>

#include "console/app.h"
#include "console/text_out.h"
#include "teams/player_record.h"

namespace tv {

// Shown under a picker when the code names no valid team file.
inline constexpr std::string_view kInvalidTeam = "INVALID OR CORRUPTED TEAM FILE   ";

// How often a picker asks for a code.
enum class PickTries { kUntilValid, kOnce };

// The code as typed (lower case kept), and whether ESC ended the question. A code typed before
// ESC is kept: some screens still use it.
struct PickedCode {
    std::string code;
    bool escaped = false;
};

// The two ways a screen asks for one team. Both ask for a code until it names a valid team file
// of this program or ESC is pressed (or, with PickTries::kOnce, once only).

// Lists the team files from row 3 and asks at row 3.
PickedCode pickTeam(App& app, PickTries tries = PickTries::kUntilValid);

// Shows one line per team with its results from the cursor on and asks three rows below the
// table. A table that passes row 20 leaves no room to ask, and pickTeam asks instead.
PickedCode pickTeamFromTable(App& app, PickTries tries = PickTries::kUntilValid);

// A team's line of the team table from its code on: the code at `codeColumn`, then the name,
// the results and the win share, and the line ends. The league table of the statistics is the
// same table with the code in another column.
void writeTeamResults(App& app, TextOut& out, std::string_view code, int codeColumn,
                      const PlayerRecord& team);

// The names of this program's team files, plain names of this directory only, sorted; they are
// also written to flssrc.txt, one a line, where the directory lets them be.
std::vector<std::string> writeTeamListing(App& app);

}  // namespace tv
