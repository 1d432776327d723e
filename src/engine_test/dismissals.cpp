#include "engine_test/dismissals.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

bool takeWicket(App&, MatchState&, Transcripts&) {
    return true;
}

}  // namespace tv
