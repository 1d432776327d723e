#pragma once

#include "commentary/transcript.h"
#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// The spoken summary that closes comm.txt at the end of a match that was not abandoned.
void writeMatchSummary(App& app, MatchState& match, Transcripts& transcripts);

}  // namespace tv
