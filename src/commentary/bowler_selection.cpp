#include "commentary/bowler_selection.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

void chooseNextBowler(App&, MatchState&) {}
void pickBowler(App&, MatchState&, int) {}

}  // namespace tv
