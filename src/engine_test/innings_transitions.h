#pragma once

#include "commentary/transcript.h"
#include "console/app.h"
#include "engine_test/match_state.h"

namespace tv {

// After every delivery's ball line: the computer may declare for a side it plays.
void considerDeclaration(App& app, MatchState& match);
// When the ball loop ends: score texts, follow-on, target, careers, the end-of-innings card, and
// the next innings set up. Returns true when another innings is to be played.
bool endInnings(App& app, MatchState& match, Transcripts& transcripts);
// The sides and cards of the innings `match.innings` from the two team sheets, with name forms.
void fillInningsCards(MatchState& match);
// The first opening bowler, the keeper and the second opening bowler of the innings.
void chooseOpeningBowlers(App& app, MatchState& match);

}  // namespace tv
