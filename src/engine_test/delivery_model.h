#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// Decides what one delivery produces: sets `outcome` to one of the outcome codes (never empty,
// never the provisional "P"). Reads the striker, non-striker and bowler's cards and the state of
// the match; writes nothing else. The caller sets `previousOutcome` afterwards.
void decideDelivery(App& app, MatchState& match);

}  // namespace tv
