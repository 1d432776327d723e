#pragma once

#include "commentary/transcript.h"
#include "console/app.h"
#include "engine_test/match_state.h"

namespace tv {

// At the end of an innings: the "End of innings" block of comm.txt and the innings card of
// score.txt.
void writeInningsCard(App& app, MatchState& match, Transcripts& transcripts);

}  // namespace tv
