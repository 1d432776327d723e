#pragma once

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// What both engines do the same way when a wicket falls, around their own choice of how the
// batsman was out.

// Raises `wickets` and records the fall: the score and the ball it fell at, and the runs and
// balls of the stand it ended. Returns the number of the wicket.
int recordFallOfWicket(MatchState& match);

// The out batsman on rows 17 and 18: his name, runs and balls, and under them his how-out text.
// fivedays writes the runs three wide, fiftyover in the listed form.
void showOutBatsman(App& app, const BattingCard& card);

// True while some card of the batting side has not come in yet.
bool batsmanWaiting(const MatchState& match);
// The next card after the striker's that has not batted. Batsmen come in in card order, so this
// is the lowest such card; the striker himself when none is left.
int nextBatsman(const MatchState& match);

// "New Batsman:" and his name on row 17, his style and average on row 18; row 18 stands for
// `readingSeconds` (none when 0) and is cleared with row 19, so that only row 17 stays.
void showNewBatsman(App& app, const BattingCard& card, double readingSeconds);

}  // namespace tv
