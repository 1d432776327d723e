#pragma once

#include "commentary/transcript.h"
#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// At the end of an innings, with `innings` already moved on (fiftyover: still 1 after the first):
// both programs end any ball line the commentary left open and close the innings in comm.txt
// with an "End of innings" block, and both programs append the innings card to score.txt:
// batting, partnerships with their bars, the fall of wickets and bowling (fiftyover: the bowling
// before the partnerships). Brings the stand in progress up to date, and in fivedays starts the
// clock of a new day afresh.
void writeInningsCard(App& app, MatchState& match, Transcripts& transcripts);

}  // namespace tv
