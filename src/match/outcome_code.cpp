/*
 * Turns an outcome code into its text with one switch over the constants in `outcomes`.
 */
#include "match/outcome_code.h"

#include "match/match_state.h"

namespace tv {

std::string_view outcomeText(OutcomeCode code) {
    switch (code) {
        case OutcomeCode::kOne:
            return outcomes::kOne;
        case OutcomeCode::kTwo:
            return outcomes::kTwo;
        case OutcomeCode::kThree:
            return outcomes::kThree;
        case OutcomeCode::kFour:
            return outcomes::kFour;
        case OutcomeCode::kSix:
            return outcomes::kSix;
        case OutcomeCode::kLegBye:
            return outcomes::kLegBye;
        case OutcomeCode::kOneBye:
            return outcomes::kOneBye;
        case OutcomeCode::kFourByes:
            return outcomes::kFourByes;
        case OutcomeCode::kNoBall:
            return outcomes::kNoBall;
        case OutcomeCode::kWide:
            return outcomes::kWide;
        case OutcomeCode::kWicket:
            return outcomes::kWicket;
        // kNoRun, kEmpty and kProvisional end here, and so would a code added to the enum without
        // a case of its own, which would then silently read as no run.
        default:
            return outcomes::kNoRun;
    }
}

}  // namespace tv
