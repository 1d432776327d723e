#pragma once

#include "match/match_state.h"

namespace tv {

// The sides of an innings and its fresh cards from the two team sheets, index by index: the
// batting cards from the batting side's sheet, the bowling cards from the other's, names and
// styles at their full widths, the averages, every other figure at its start. The short names
// are the commentary's to give (giveShortNames).
void fillCardsFromSheets(MatchState& match, bool teamTwoBats);

// The figures of a new innings at their start: no wicket, ball, run or extra yet.
void clearInningsFigures(MatchState& match);
// Cards 1 and 2 open the batting, "not out".
void sendInOpeners(MatchState& match);

}  // namespace tv
