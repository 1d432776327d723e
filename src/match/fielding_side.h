#pragma once

#include <string_view>

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// What both engines read off the fielding side's cards when they choose openers and the keeper.

// What the card's bowling type names, read off its text only when the text has changed.
const BowlingStyle& styleOf(const BowlingCard& card);
// A bowling type that names "FAST" or "MED" in any case.
bool isPaceBowler(const BowlingCard& card);
// The bowling type in lower case names part (a lower-case text: "keep", "spin" ...).
bool bowlTypeNames(const BowlingCard& card, std::string_view part);

// The keeper: the last of players 11 to 1 whose type names "keep"; failing that one drawn by
// roll(11) among the poor bowlers (average 80 or more), in `fiftyover` after a reseed. A side with
// neither has player 11 keep, or player 10 when 11 opens the bowling, so the search always ends.
int wicketKeeper(App& app, const MatchState& match, int firstOpener);
// Makes player k the keeper, his card reading "Keeper" for the innings.
void appointKeeper(MatchState& match, int k);

}  // namespace tv
