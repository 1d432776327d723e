#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// The partnerships card: every stand of the innings with a bar for its runs, the fall of
// wickets and the innings totals. Pauses a second and clears the screen.
void showPartnerships(App& app, MatchState& match);
// Brings the record of the stand in progress (number `wickets` + 1) up to date; nothing once ten
// wickets are down. The batsman who survives from the previous stand keeps his column.
void updatePartnership(MatchState& match);
// The blocks of a stand's bar when the largest stand of the innings made `largest` runs: scaled
// so that a stand of 80 or more at the top fills 35 blocks, and never none for a scoring stand.
int partnershipBarBlocks(int runs, int largest);
// The largest stand so far, the stand in progress included.
int largestPartnership(const MatchState& match);

}  // namespace tv
