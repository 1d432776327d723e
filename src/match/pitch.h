#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// A pitch given at random: a roll of 4 makes it excellent, of 2 normal, of 1 poor; 0 and 3 leave
// it as it was. The engine's default and the setup's fourth choice both use it.
void applyRandomPitch(App& app, MatchState& match);

}  // namespace tv
