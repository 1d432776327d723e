#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// The Test engine's automatic choice at the end of every over: sets `lastOverBowler` and `bowler`.
// It favours good bowlers, never repeats the bowler of the over, keeps spinners out of the first
// 50 balls, never picks a keeper, and brings on the second opener after the first over.
void chooseNextBowler(App& app, MatchState& match);
// The selection screen for the user's fielding side; reads and may change `bowler`. The argument
// is what the callers pass (1 at the start of an innings); the screen does not depend on it.
// Shown during an over's last ball (the cards on the S key), it chooses for the next over
// instead, into `nextOverBowler`. It is not shown once the innings is over or decided.
void pickBowler(App& app, MatchState& match, int argument);
// The bowler of the next over: the one the user chose during the over just ended, if any (the
// choice is then used up), otherwise the automatic choice.
int bowlerForNextOver(MatchState& match, int automaticChoice);

// The automatic choice without bringing him on: a fielding card index.
int automaticBowlerChoice(App& app, MatchState& match);
// When no candidate passes the tests: the fielding player with the lowest average who neither
// keeps wicket nor bowled the over. Always finds one in a side of eleven.
int fallbackBowler(const MatchState& match);
// A bowler who has not bowled yet in the innings takes the next place in the order they came on.
void placeInBowlingOrder(MatchState& match, int index);
int highestBowlingOrder(const MatchState& match);

}  // namespace tv
