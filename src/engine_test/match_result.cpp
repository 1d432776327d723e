#include "engine_test/match_result.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

void addMatchPoints(MatchState&) {}
void settleResultText(MatchState&) {}
std::string resultLine(const MatchState&) {
    return {};
}
void finishMatch(App&, MatchState&, Transcripts&) {
    throw EndOfProgram{};
}

}  // namespace tv
