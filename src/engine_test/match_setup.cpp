#include "engine_test/match_setup.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

void setUpTestMatch(App& app, MatchState&, Transcripts&) {
    app.escapePressed = 1;
}

}  // namespace tv
