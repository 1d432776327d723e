#pragma once

#include "console/app.h"
#include "match/match_end.h"
#include "match/match_setup.h"

namespace tv {

// A whole one-day match from the setup to the final screen. Returns only when the user leaves
// the setup; a match played or abandoned ends the program.
void playOneDayMatch(App& app);
// A whole one-day match from a setup given whole (a batch's), with no question asked; returns
// how it ended and the program goes on. Throws std::runtime_error when a team cannot be loaded.
MatchEnd playOneDayMatch(App& app, const MatchSetup& setup);
// Plays on the screen, to the end of the program, the match the setup's questions settled as
// `settled` says (announced through AppHooks::matchSettled): a match taken up again after an
// interruption. Throws std::runtime_error when a team cannot be loaded.
[[noreturn]] void resumeOneDayMatch(App& app, const MatchSetup& settled);
// Plays a match on from between two balls of an innings (a copy of one in play, say) to its
// end, and returns its result. The keys, questions and files are the App's: a forecast gives
// it no keys, a headless display and a workspace that keeps its writes in memory.
MatchResult continueOneDayMatch(App& app, MatchState match);
// The match a setup given whole starts, as it stands before its first ball: the setup's files
// written, no question asked. Throws std::runtime_error when a team cannot be loaded.
MatchState oneDayMatchAtFirstBall(App& app, const MatchSetup& setup);

}  // namespace tv
