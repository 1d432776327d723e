#pragma once

#include <string>

#include "commentary/transcript.h"
#include "console/app.h"
#include "engine_test/match_state.h"

namespace tv {

constexpr int kUnitsPerDay = 540;

// The time of day on the match clock, such as "10:00 AM" or "2:05 PM".
std::string clockText(App& app, MatchState& match);
// After every legal ball: rain may stop play (one ball in 4000, or the Ctrl+R key).
void checkRain(App& app, MatchState& match, Transcripts& transcripts);
// At every over end: lunch, tea and the end of a day.
void checkBreaks(App& app, MatchState& match);

}  // namespace tv
