#include "engine_test/innings_transitions.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

void considerDeclaration(App&, MatchState&) {}
bool endInnings(App&, MatchState&, Transcripts&) {
    return false;
}
void fillInningsCards(MatchState&) {}
void chooseOpeningBowlers(App&, MatchState&) {}

}  // namespace tv
