#include "commentary/innings_card.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

void writeInningsCard(App&, MatchState&, Transcripts&) {}

}  // namespace tv
