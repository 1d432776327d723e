#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// Decides what one delivery of a one-day match produces: sets `outcome` to one of the outcome
// codes (never empty, never the provisional "P"). Reads the striker's, non-striker's and
// bowler's cards, the partnership record in progress and the state of the innings; writes
// nothing else. The caller sets `previousOutcome` afterwards.
void decideOneDayDelivery(App& app, MatchState& match);

}  // namespace tv
