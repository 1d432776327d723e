#pragma once

#include "console/app.h"
#include "engine_test/match_state.h"

namespace tv {

// The batting card of the innings in progress; it leads to the bowling card (and through it to
// the bowler choice and the partnerships).
void showBattingCard(App& app, MatchState& match);
void showBowlingCard(App& app, MatchState& match);
void showPartnerships(App& app, MatchState& match);
// Brings the current stand's record up to date.
void updatePartnership(MatchState& match);
// The blocks of a stand's bar when the largest stand of the innings made `largest` runs.
int partnershipBarBlocks(int runs, int largest);

}  // namespace tv
