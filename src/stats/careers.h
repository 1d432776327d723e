#pragma once

#include <string_view>

#include "console/app.h"
#include "match/match_state.h"
#include "platform/status.h"
#include "teams/player_record.h"

namespace tv {

// Both elevens and both teams are credited with a match; the two files are one atomic change.
Status countMatchStart(Workspace& workspace, std::string_view teamFile1,
                       std::string_view teamFile2);
// After every innings: the batting side's batting, the fielding side's bowling and fielding,
// and the teams' results once the match is decided. The two files are one atomic change.
Status updateCareers(Workspace& workspace, Program program, const MatchState& match,
                     std::string_view teamFile1, std::string_view teamFile2,
                     std::string_view resultText);

// The steps of the update on one record, for the update and its tests.

// An innings of the batting card added to the player's career.
void addBatting(PlayerRecord& record, const BattingCard& card);
// A fielding innings added to the player's career; `matchWickets` are his wickets in the match
// so far, which decide a ten-wicket match in fivedays.
void addBowling(PlayerRecord& record, Program program, const BowlingCard& card, int matchWickets);

}  // namespace tv
