#include "commentary/innings_cards.h"

#include "commentary/name_forms.h"
#include "match/innings_cards.h"

namespace tv {

void fillInningsCards(MatchState& match, Program program) {
    // The side that bats first bats in the odd innings, the other in the even ones.
    const bool oddInnings = match.innings % 2 == 1;
    fillCardsFromSheets(match, (match.firstBattingTeam == 2) == oddInnings);
    giveShortNames(match, program);
}

}  // namespace tv
