#pragma once

#include <string>

#include "commentary/transcript.h"
#include "console/app.h"
#include "match/match_end.h"
#include "match/match_state.h"

namespace tv {

// Man-of-the-match points and match wickets of the innings just ended.
void addMatchPoints(MatchState& match);
// The result handed to the careers update: a team's name, "tied", "drawn", or empty.
void settleResultText(MatchState& match);
// Who won the match closeMatch has closed, as its result line tells it; equal totals tie.
MatchResult testMatchResult(const MatchState& match);
// The words of the result, the same on the screen and in both transcripts.
std::string resultLine(const MatchState& match);
// The result blocks and, on a screen, the final screens; returns how the match ended.
MatchEnd closeMatch(App& app, MatchState& match, Transcripts& transcripts);
// closeMatch, then the end of the program (throws EndOfProgram).
[[noreturn]] void finishMatch(App& app, MatchState& match, Transcripts& transcripts);

// The player with the most points of the 22; on equal points the later one, team 2 after
// team 1 and the higher number after the lower.
void chooseManOfTheMatch(MatchState& match);

}  // namespace tv
