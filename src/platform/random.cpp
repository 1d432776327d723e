/*
 * Builds the kinds of generator and answers for the scripted one, whose copies share one position,
 * so a draw taken from one is gone for the others.
 */
#include "platform/random.h"

#include <bit>
#include <string>

namespace tv {

// The first step from zero leaves state_ equal to increment_; the mixed seed is added to that and
// stepped once more.
Random::Random(std::uint64_t seed) {
    state_ = 0;
    next();
    state_ += splitMix(seed);
    next();
}

Random Random::scripted(std::vector<float> draws) {
    Random random;
    random.script_ = std::make_shared<Script>(Script{std::move(draws)});
    // Set only now, since next and end point into the vector where it finally lies.
    Script& script = *random.script_;
    script.next = script.draws.data();
    script.end = script.draws.data() + script.draws.size();
    return random;
}

Random Random::replayable(std::uint64_t seed) {
    Random random(seed);
    random.reseedsFromCount_ = true;
    return random;
}

Random Random::resumed(const State& state) {
    Random random;
    random.state_ = state.state;
    random.increment_ = state.increment;
    random.reseeds_ = state.reseeds;
    random.reseedsFromCount_ = state.reseedsFromCount;
    return random;
}

void Random::throwExhausted(std::size_t scripted) {
    throw ScriptedDrawsExhausted("the code drew more than the " + std::to_string(scripted) +
                                 " scripted draws");
}

std::size_t Random::drawsLeft() const {
    return script_ ? static_cast<std::size_t>(script_->end - script_->next) : 0;
}

}  // namespace tv
