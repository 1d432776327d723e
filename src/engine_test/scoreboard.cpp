#include "engine_test/scoreboard.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

void drawScoreboard(App&, MatchState&) {}

}  // namespace tv
