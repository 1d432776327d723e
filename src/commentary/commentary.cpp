#include "commentary/commentary.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

void commentOnEvent(App&, MatchState&, Transcripts&, int) {}

}  // namespace tv
