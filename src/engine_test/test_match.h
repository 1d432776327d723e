#pragma once

#include <string>

#include "console/app.h"

namespace tv {

// Plays one Test match from its setup to its end, which ends the program (EndOfProgram).
// Returns only when the user leaves the setup.
void playTestMatch(App& app, int matchDays, const std::string& team1Code,
                   const std::string& team2Code, const std::string& venue);

}  // namespace tv
