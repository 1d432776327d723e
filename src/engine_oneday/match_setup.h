#pragma once

#include <string>

#include "commentary/transcript.h"
#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// Everything before the first ball of a one-day match: the overs, the control, both teams, fast
// mode, the venue, the pitch, the line-ups, the toss, the first innings' cards, the match count
// and both transcripts' header. Leaves `oversPerInnings` 0 or app.escapePressed 1 when the user
// leaves, and then nothing is written.
void setUpOneDayMatch(App& app, MatchState& match, Transcripts& transcripts);

// The match line of row 4: the two sides with " VS ", in capitals, and " at " and the venue as
// typed when the venue is not empty.
std::string oneDayMatchLine(const MatchState& match);

}  // namespace tv
