#pragma once

#include <string_view>

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// True when none of the 22 players of the two team sheets has more man-of-the-match points:
// the test both programs put each candidate to, in their own order.
bool hasMostPoints(int points, const MatchState& match);

// The last steps of a match: the offer to keep a copy of the score transcript (a match played
// to its result only), the screen cleared, and the end of the program (throws EndOfProgram).
[[noreturn]] void endProgramAfterMatch(App& app, std::string_view scoreFile, bool offerToKeep);

}  // namespace tv
