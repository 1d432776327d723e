#pragma once

#include "commentary/innings_cards.h"
#include "commentary/transcript.h"
#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// After every delivery's ball line: the computer may declare for a side it plays.
void considerDeclaration(App& app, MatchState& match);
// When the ball loop ends: score texts, follow-on, target, careers, the end-of-innings card, and
// the next innings set up. Returns true when another innings is to be played, false when the
// match is over (closeMatch follows).
bool endInnings(App& app, MatchState& match, Transcripts& transcripts);
// The first opening bowler, the keeper and the second opening bowler of the innings.
void chooseTestOpeningBowlers(App& app, MatchState& match);

// The smaller steps of the end of an innings, in the order endInnings takes them.

// The innings total into the batting side's field, the lead and the overs text, as the
// scoreboard keeps them.
void storeInningsFigures(MatchState& match);
// The score text of the innings just ended, in the batting side's field.
void recordScoreText(MatchState& match);
// After the second innings: the follow-on screen and decision when the side batting second is
// more than the margin behind, and the user has not quit.
void decideFollowOn(App& app, MatchState& match);
// The fourth-innings target after the third innings, `innings` moved on, and an innings victory
// when the side that batted third is still behind.
void advanceInnings(MatchState& match);
// Fresh figures and cards for the innings `match.innings`, its openers and opening bowlers, and
// the new-innings screen; then the lead of the side now batting.
void setUpNextInnings(App& app, MatchState& match);
void showNewInningsScreen(App& app, MatchState& match);

}  // namespace tv
