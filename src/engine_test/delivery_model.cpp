#include "engine_test/delivery_model.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

void decideDelivery(App&, MatchState& match) {
    match.outcome = outcomes::kNoRun;
}

}  // namespace tv
