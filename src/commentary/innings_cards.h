#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// The sides and fresh cards of the innings `match.innings` from the two team sheets, each card
// with its name forms. The side that bats first (`firstBattingTeam`) bats in the odd innings, so
// the setup sets that first.
void fillInningsCards(MatchState& match, Program program);

}  // namespace tv
