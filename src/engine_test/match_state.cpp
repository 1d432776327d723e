/*
 * Works out which team is batting by comparing team codes, and uses that to file the current total
 * under the right team and innings and to refresh the lead.
 */
#include "engine_test/match_state.h"

namespace tv {

namespace {

std::string comparableCode(const std::string& code) {
    // Drops padding spaces, so "AB " matches "ab"; for a blank code, npos + 1 wraps to 0 and gives
    // an empty string.
    std::string out = code.substr(0, code.find_last_not_of(' ') + 1);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace

bool MatchState::teamOneBatting() const {
    return comparableCode(battingTeamCode) == comparableCode(team1Code);
}

void MatchState::storeInningsTotal() {
    bool teamOne = teamOneBatting();
    int& field = teamOne ? (innings <= 2 ? team1FirstInnings : team1SecondInnings)
                         : (innings <= 2 ? team2FirstInnings : team2SecondInnings);
    field = total();
    int teamOneRuns = team1FirstInnings + team1SecondInnings;
    int teamTwoRuns = team2FirstInnings + team2SecondInnings;
    // Seen from the batting side: 250 + 100 against 300 is a lead of 50, and a negative value is a
    // deficit.
    lead = teamOne ? teamOneRuns - teamTwoRuns : teamTwoRuns - teamOneRuns;
}

}  // namespace tv
