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

}  // namespace tv
