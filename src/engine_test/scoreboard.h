#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// The top six rows of the match screen, beside the title box: the day and time, the two sides,
// the venue and the lead in the centre, the score of the innings on the yellow-on-blue panel at
// the right. Each update brings the innings totals, the lead and the overs text of the model up
// to date, pads the two side codes of the innings to three characters and takes the time of the
// day line (with its draws) from the match clock; the board is drawn only on a screen.
void updateScoreboard(App& app, MatchState& match);

}  // namespace tv
