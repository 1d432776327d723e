#pragma once

#include <cstddef>
#include <string>

#include <string_view>
#include "console/text_forms.h"

#include "console/app.h"
#include "console/text_out.h"
#include "match/match_state.h"

namespace tv {

// The small pieces that the scorecards and the bowler selection screen write the same way.

// A spinner bowls "spin" or "break".
bool isSpinner(const BowlingCard& card);

// The side in the field: team 2 when team 1 bats, team 1 when team 2 bats.
std::string fieldingSideName(const MatchState& match);
// A bowler's overs in the overs column: one blank in front of a text shorter than 4 ("1.1").
std::string oversFigure(int balls);
// Runs conceded per six balls in picture "##.##"; " -.--" for a bowler who has not bowled.
std::string economyFigure(int runs, int balls);
// Runs per six balls; 0 before the first ball.
double runRate(int total, int balls);
// The run rate of the innings in progress: a one-day side that is all out is rated over its
// full allowance of overs.
double inningsRunRate(Program program, const MatchState& match);

// One row of a card on the screen: the cursor is placed at (row, column) and the items follow,
// each `at` a column in the sense of "column n" (blanks up to it, or a new line when passed).
class CardLine {
  public:
    CardLine(App& app, int row, int column);
    CardLine& then(std::string_view text);
    CardLine& at(int column, std::string_view text);
    void end() { out_.endLine(); }

  private:
    ScreenOut out_;
};

}  // namespace tv
