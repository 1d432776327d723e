#include "commentary/scorecards.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

void showBattingCard(App&, MatchState&) {}
void showBowlingCard(App&, MatchState&) {}
void showPartnerships(App&, MatchState&) {}
void updatePartnership(MatchState&) {}
int partnershipBarBlocks(int, int) {
    return 0;
}

}  // namespace tv
