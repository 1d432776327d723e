#pragma once

#include <string>

#include "commentary/transcript.h"
#include "console/app.h"
#include "match/match_setup.h"
#include "match/match_state.h"

namespace tv {

// The overs of each innings of a one-day match.
inline constexpr int kFewestOvers = 25;
inline constexpr int kMostOvers = 50;

// Everything before the first ball of a one-day match: the overs, the control, both teams, fast
// mode, the venue, the pitch, the line-ups, the toss, the first innings' cards, the match count
// and both transcripts' header, then the match header line of row 8 with the limits below set.
// False when the user leaves (or a team cannot be loaded), and then nothing is written; ESC in
// the batting-order editor leaves only the editor.
bool setUpOneDayMatch(App& app, MatchState& match, Transcripts& transcripts);
// The same from a setup given whole, as a batch gives it: the draws of the questions and the
// steps from the line-ups on, and no question. Fails only when a team sheet cannot be loaded.
Status setUpOneDayMatch(App& app, MatchState& match, Transcripts& transcripts,
                        const MatchSetup& setup);
// The same from the setup the questions settled, without their draws: a match taken up again.
Status setUpSettledOneDayMatch(App& app, MatchState& match, Transcripts& transcripts,
                               const MatchSetup& settled);

// The limits that follow from `oversPerInnings`: `inningsBalls` = 6 x overs; `bowlerQuota` =
// 6 x nearest(2 x overs / 10) balls, a fifth of the overs each (25 overs give 5, 27 give 5, 28
// give 6, 50 give 10); `restrictionOvers` = the whole part of 3 x overs / 10, the first 30 % of
// the innings (25 give 7, 50 give 15). The setup sets them; setting them again changes nothing.
void oneDayLimits(MatchState& match);

// The match line of row 4: the two sides with " VS ", in capitals, and " at " and the venue as
// typed when the venue is not empty.
std::string oneDayMatchLine(const MatchState& match);

}  // namespace tv
