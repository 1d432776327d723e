#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// A text as a screen places it: from (row, column), writing over what stands there.
struct ScreenText {
    int row = 1;
    int column = 1;
    std::string text;
};

// How a match ended: played to its result, or abandoned by a quit; and what its final screen
// shows, in the order the screen writes it (nothing for an abandoned match).
struct MatchEnd {
    bool played = false;
    std::vector<ScreenText> finalScreen;
};

// Who a match played to its end went to, by the sides' numbers: team 1 is the first team
// chosen, whoever batted first.
enum class MatchResult { kTeamOneWon, kTeamTwoWon, kDrawn, kTied };

// The final screen on a cleared screen: the title box, the texts of the match's end in turn
// and the credit line. Each program then waits in its own order.
void drawFinalScreen(App& app, const MatchEnd& end);

// True when none of the 22 players of the two team sheets has more man-of-the-match points:
// the test both programs put each candidate to, in their own order.
bool hasMostPoints(int points, const MatchState& match);

// The last steps of a match: the offer to keep a copy of the score transcript (a match played
// to its result only), the screen cleared, and the end of the program (throws EndOfProgram).
[[noreturn]] void endProgramAfterMatch(App& app, std::string_view scoreFile, bool offerToKeep);

}  // namespace tv
