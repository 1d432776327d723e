#include "commentary/match_summary.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

void writeMatchSummary(App&, MatchState&, Transcripts&) {}

}  // namespace tv
