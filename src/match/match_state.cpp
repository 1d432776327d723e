#include "match/match_state.h"

#include "console/text_forms.h"

namespace tv {

bool MatchState::teamOneBatting() const {
    // Asked several times a ball: the codes spelled alike, as they most often are, settle it at
    // once, and codes that differ in their first letter (another side's) nearly as fast.
    if (battingTeamCode == team1Code) return true;
    auto folded = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (!battingTeamCode.empty() && !team1Code.empty() &&
        folded(battingTeamCode[0]) != folded(team1Code[0])) {
        return false;
    }
    return equalsIgnoringCase(trimRight(battingTeamCode), trimRight(team1Code));
}

void MatchState::storeInningsTotal() {
    bool teamOne = teamOneBatting();
    int& field = teamOne ? (innings <= 2 ? team1FirstInnings : team1SecondInnings)
                         : (innings <= 2 ? team2FirstInnings : team2SecondInnings);
    field = total();
    int teamOneRuns = team1FirstInnings + team1SecondInnings;
    int teamTwoRuns = team2FirstInnings + team2SecondInnings;
    lead = teamOne ? teamOneRuns - teamTwoRuns : teamTwoRuns - teamOneRuns;
}

}  // namespace tv
