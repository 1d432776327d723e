#pragma once

#include "commentary/transcript.h"
#include "console/app.h"
#include "match/match_setup.h"
#include "match/match_state.h"

namespace tv {

// A first-class match is of three days or more; the days are typed as one digit.
inline constexpr int kFewestDays = 3;
inline constexpr int kMostDays = 9;

// Everything before the first ball: days, control, teams, venue, home side, pitch, squads, the
// toss, the match count, the transcript headers and the opening players. Reads the quick start
// from `matchDays`, `teamFileName1`, `teamFileName2` (codes) and `venue`; leaves the chosen
// file names there. False when the user leaves (or a team cannot be loaded) before the match.
bool setUpTestMatch(App& app, MatchState& match, Transcripts& transcripts);
// The same from a setup given whole, as a batch gives it: the steps from the line-ups on, with
// their draws, and no question. Fails only when a team sheet cannot be loaded.
Status setUpTestMatch(App& app, MatchState& match, Transcripts& transcripts,
                      const MatchSetup& setup);

}  // namespace tv
