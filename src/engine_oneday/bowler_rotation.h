#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// At each innings start: the two opening bowlers and the keeper. Sets `bowler`,
// `openingBowler`[1] and [2] and `keeper`, and marks the keeper's card "Keeper" for the innings.
void chooseOpeningBowlers(App& app, MatchState& match);

// The automatic choice of the bowler of the next over, within his quota: a fielding card index,
// never the bowler of the over just ended and never the keeper. The caller brings him on.
int chooseNextOneDayBowler(App& app, MatchState& match);

}  // namespace tv
