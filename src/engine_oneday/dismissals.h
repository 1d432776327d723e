#pragma once

#include "commentary/transcript.h"
#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// A one-day delivery has taken a wicket: records the fall and the partnership, chooses how the
// batsman was out and by whom, credits bowler and fielders, tells the commentary, lists the
// batsmen still to come on row 17 and brings in the next. Returns true when no batsman is left
// (the bowler's ball is then already counted) and the innings is over.
bool takeOneDayWicket(App& app, MatchState& match, Transcripts& transcripts);

}  // namespace tv
