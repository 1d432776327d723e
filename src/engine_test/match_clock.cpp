#include "engine_test/match_clock.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

std::string clockText(App&, MatchState&) {
    return "10:00 AM";
}
void checkRain(App&, MatchState&, Transcripts&) {}
void checkBreaks(App&, MatchState&) {}

}  // namespace tv
