#pragma once

#include "console/app.h"
#include "engine_test/match_state.h"

namespace tv {

// The Test engine's automatic choice at the end of every over: sets `lastOverBowler` and `bowler`.
void chooseNextBowler(App& app, MatchState& match);
// The selection screen for the user's fielding side; reads and may change `bowler`.
void pickBowler(App& app, MatchState& match, int argument);

}  // namespace tv
