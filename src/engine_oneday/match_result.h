#pragma once

#include <string>

#include "commentary/transcript.h"
#include "console/app.h"
#include "match/match_end.h"
#include "match/match_state.h"

namespace tv {

// Man-of-the-match points of the innings just ended, with the winner's bonus once the second
// innings is over.
void awardMatchPoints(MatchState& match);

// The result the careers update records at an innings end: the batting side's name when its
// total passes the target (in the first innings, always), "tied" when equal, else the fielding
// side's.
std::string oneDayResultText(const MatchState& match);

// Who won a match whose second innings is over: the chasing side when its total passed the
// target, nobody when the totals are equal, else the side that batted first.
MatchResult oneDayMatchResult(const MatchState& match);

// The player with the most points of the 22; on equal points the later one, team 2 after team 1
// and the higher number after the lower.
void chooseOneDayManOfTheMatch(MatchState& match);

// The end of the match once the caller has shown the batting card again: the man of the match,
// the result (`oversText` of the second innings and `resultText` settled with it), both
// transcripts' result blocks and the summary, the final screen and the keep-score offer; after a
// quit only "MATCH ABANDONED" in both transcripts. Returns how the match ended; the final screen
// is shown only on a screen.
MatchEnd closeOneDayMatch(App& app, MatchState& match, Transcripts& transcripts);
// closeOneDayMatch, then the end of the program (throws EndOfProgram).
[[noreturn]] void finishOneDayMatch(App& app, MatchState& match, Transcripts& transcripts);

}  // namespace tv
