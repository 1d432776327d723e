#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// The top six rows of the one-day match screen beside the title box: the score, the overs and
// the run rate on the yellow-on-blue panel (and in the chase the other side's score), the match
// and the sides in the centre. Each update writes `oversText` and pads the two side codes to
// three characters; the board is drawn only on a screen.
void updateOneDayScoreboard(App& app, MatchState& match);

// The bar chart of the runs in each over of the innings in progress, fifteen overs a screen.
// Clears the screen, draws, pauses and clears the screen again; nothing without a screen.
void showOverGraph(App& app, const MatchState& match);

}  // namespace tv
