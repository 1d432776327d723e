#pragma once

#include "console/app.h"
#include "engine_test/match_state.h"

namespace tv {

// The top six rows of the match screen; also brings the innings totals, the lead and the overs
// text of the model up to date.
void drawScoreboard(App& app, MatchState& match);

}  // namespace tv
