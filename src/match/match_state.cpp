/*
 * Works out values that MatchState derives from its own fields: which side bats, the overs as
 * text, and the stored innings totals with the lead.
 */
#include "match/match_state.h"

#include "console/number_forms.h"
#include "console/text_forms.h"

namespace tv {

bool MatchState::teamOneBatting() const {
    return equalsIgnoringCase(trimRight(battingTeamCode), trimRight(team1Code));
}

const std::string& MatchState::oversText() const {
    // Rebuilds the text only when the ball count has changed since the last read. Both counts
    // start at -1, so a first read before any update returns the empty string.
    if (oversTextMadeFor_ != oversTextBalls) {
        if (oversTextBalls < 0) {
            oversTextMade_.clear();
        } else {
            oversTextMade_.assign(oversForm(oversTextBalls).view());
        }
        oversTextMadeFor_ = oversTextBalls;
    }
    return oversTextMade_;
}

void MatchState::storeInningsTotal() {
    bool teamOne = teamOneBatting();
    int& field = teamOne ? (innings <= 2 ? team1FirstInnings : team1SecondInnings)
                         : (innings <= 2 ? team2FirstInnings : team2SecondInnings);
    field = total();
    int teamOneRuns = team1FirstInnings + team1SecondInnings;
    int teamTwoRuns = team2FirstInnings + team2SecondInnings;
    // Seen from the batting side, negative when behind: 200 and 150 against 300 and 0 is a lead of
    // 50.
    lead = teamOne ? teamOneRuns - teamTwoRuns : teamTwoRuns - teamOneRuns;
}

}  // namespace tv
