#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// The batting card of the innings in progress: every batsman, the total, the state of the match
// and (fivedays) the day. It pauses, offers the quit question on ESC, waits for the space bar
// once at the end of an innings the user plays, clears `inningsEndPause`, and then shows the
// bowling card.
void showBattingCard(App& app, MatchState& match);

}  // namespace tv
