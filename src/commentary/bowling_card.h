#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// The bowling card: the user's bowler choice at an over end when his side fields, every bowler
// in the order they came on, the extras and the total, and the bowler of the next over. Every
// fourth over (fiftyover: fifth) and at the end of an innings it leads to the partnerships.
void showBowlingCard(App& app, MatchState& match);

}  // namespace tv
