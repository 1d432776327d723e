#pragma once

#include <string>

#include "commentary/transcript.h"
#include "console/app.h"
#include "match/clock_text.h"
#include "match/match_state.h"

namespace tv {

// After every legal ball: rain may stop play (one ball in 4000, or the Ctrl+R key).
void checkRain(App& app, MatchState& match, Transcripts& transcripts);
// At every over end: lunch, tea and the end of a day. True when it closed the day.
bool checkBreaks(App& app, MatchState& match);

// The rain screen as it stands when play stops, on a cleared screen, with the time `minutes`
// (since midnight); returns the row on which the running time is kept while the rain lasts.
int showRainScreen(App& app, MatchState& match, int minutes);

}  // namespace tv
