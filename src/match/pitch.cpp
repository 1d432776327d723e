/*
 * Draws one roll and turns it into the match's pitch value, keeping the old value for other rolls.
 */
#include "match/pitch.h"

namespace tv {

void applyRandomPitch(App& app, MatchState& match) {
    switch (app.random.roll(4)) {
        case 4:
            match.pitch = 1;
            break;
        case 2:
            match.pitch = 0;
            break;
        case 1:
            match.pitch = -1;
            break;
        default:
            break;
    }
}

}  // namespace tv
