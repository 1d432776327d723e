#pragma once

#include <string>
#include <string_view>

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// The pieces of a ball that both kinds of match play alike.

// The words of the ball line for an outcome code (", no run", ", FOUR" ...); empty for none.
std::string_view outcomeWords(const std::string& outcome);
// The leading digits of an outcome code: "4B" counts 4, "W" none.
int leadingRuns(const std::string& outcome);
// The runs an outcome gives the striker himself: byes, leg byes and extras give him none.
int batsmanRuns(const std::string& outcome);

// Rows 20-22: the striker, the non-striker and the bowler.
void showBatsmenAndBowler(App& app, const MatchState& match);
// The ball number, bowler and striker and the outcome's words on the commentary row; a wide or
// no ball ends with ", " for the delivery bowled again.
void showBallLine(App& app, const MatchState& match);
// Books the runs of a legal delivery's outcome to the batsman, the bowler and the extras, and
// changes ends on an odd number.
void bookRuns(MatchState& match);

// The pause after each delivery: a second unless fast, and more in slow mode (a second in a
// Test match, two in a one-day match).
void pauseAfterBall(App& app, const MatchState& match);

// The ball just bowled has closed the innings: the side batting last has passed its target, a
// one-day side has had all its overs, or a Test side has declared or seen the match's time run
// out. No bowler comes on after it, whoever fields.
bool inningsDecided(const App& app, const MatchState& match);

// The keys both kinds of match take alike during play: F and L, each turning its mode on (the
// other off) or, when on, off; the control keys that set the outcome of the delivery just
// drawn (Ctrl+W a wicket, Ctrl+^ a six, Ctrl+_ a four); ESC, which asks whether to quit; and
// ?, which shows the page of keys and leaves the match as it was.
// Returns false for any other key, for the engine to take.
bool actOnSharedKey(App& app, MatchState& match, char key);

}  // namespace tv
