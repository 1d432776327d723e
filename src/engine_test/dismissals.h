#pragma once

#include "commentary/transcript.h"
#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// A delivery has taken a wicket: records the fall and the partnership, chooses how the batsman
// was out and by whom, credits bowler and fielders, tells the commentary, and brings in the next
// batsman. Returns true when no batsman is left and the innings is closed (the bowler's ball is
// then already counted).
bool takeWicket(App& app, MatchState& match, Transcripts& transcripts);

}  // namespace tv
