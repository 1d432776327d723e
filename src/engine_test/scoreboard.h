#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// The top six rows of the match screen, beside the title box: the day and time, the two sides,
// the venue and the lead in the centre, the score of the innings on the yellow-on-blue panel at
// the right. Each drawing also brings the innings totals, the lead and the overs text of the
// model up to date and pads the two side codes of the innings to three characters.
void drawScoreboard(App& app, MatchState& match);

}  // namespace tv
