#pragma once

#include "match/match_state.h"

namespace tv {

// The sides of an innings and its fresh cards from the two team sheets, index by index: the
// batting cards from the batting side's sheet, the bowling cards from the other's, names and
// styles at their full widths, the averages, every other figure at its start. The short names
// are the commentary's to give (giveShortNames).
void fillCardsFromSheets(MatchState& match, bool teamTwoBats);

}  // namespace tv
