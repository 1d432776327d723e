#pragma once

#include <string>

#include "console/app.h"
#include "match/match_end.h"
#include "match/match_setup.h"

namespace tv {

// Plays one Test match from its setup to its end, which ends the program (EndOfProgram).
// Returns only when the user leaves the setup.
void playTestMatch(App& app, int matchDays, const std::string& team1Code,
                   const std::string& team2Code, const std::string& venue);
// Plays one Test match from a setup given whole (a batch's), with no question asked, and
// returns how it ended; the program goes on. Throws std::runtime_error when a team cannot be
// loaded.
MatchEnd playTestMatch(App& app, const MatchSetup& setup);
// Plays on the screen, to the end of the program, the match the setup's questions settled as
// `settled` says (announced through AppHooks::matchSettled), making the draws and asking the
// questions the match asked from that point: a match taken up again after an interruption.
// Throws std::runtime_error when a team cannot be loaded.
[[noreturn]] void resumeTestMatch(App& app, const MatchSetup& settled);
// Plays a match on from between two balls of an innings (a copy of one in play, say) to its
// end, and returns its result. The keys, questions and files are the App's: a forecast gives
// it no keys, a headless display and a workspace that keeps its writes in memory.
MatchResult continueTestMatch(App& app, MatchState match);
// The match a setup given whole starts, as it stands before its first ball: the setup's files
// written, no question asked. Throws std::runtime_error when a team cannot be loaded.
MatchState testMatchAtFirstBall(App& app, const MatchSetup& setup);

}  // namespace tv
