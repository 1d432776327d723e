#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/app.h"
#include "match/match_setup.h"
#include "match/match_state.h"

namespace tv {

// A match settled by its questions, in a text that gives it back whole: what a match that is
// taken up again after an interruption starts from.
std::string settledSetupText(const MatchSetup& setup);
std::optional<MatchSetup> parseSettledSetup(std::string_view text);

// The setup a match's answers have settled, its pitch as the key that gives it without a draw.
MatchSetup settledSetupOf(const MatchState& match, int homeTeam);

// Where a match stands, in a line: "England v Australia, Day 3, England 245/4".
std::string positionLine(const MatchState& match, Program program);

// Tells the shell that the match has been settled and plays on from here (AppHooks).
void announceSettledMatch(App& app, const MatchState& match, int homeTeam);

}  // namespace tv
