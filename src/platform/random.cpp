#include "platform/random.h"

#include <bit>
#include <string>

namespace tv {

namespace {

std::uint64_t splitMix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

Random::Random(std::uint64_t seed) {
    state_ = 0;
    next();
    state_ += splitMix(seed);
    next();
}

Random Random::scripted(std::vector<float> draws) {
    Random random;
    random.script_ = std::make_shared<Script>(Script{std::move(draws)});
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

void Random::reseed(double secondsSinceMidnight) {
    ++reseeds_;
    if (script_) return;
    const double mixed = reseedsFromCount_ ? static_cast<double>(reseeds_) : secondsSinceMidnight;
    state_ = splitMix(state_ ^ std::bit_cast<std::uint64_t>(mixed));
}

void Random::throwExhausted(std::size_t scripted) {
    throw ScriptedDrawsExhausted("the code drew more than the " + std::to_string(scripted) +
                                 " scripted draws");
}

std::size_t Random::drawsLeft() const {
    return script_ ? static_cast<std::size_t>(script_->end - script_->next) : 0;
}

}  // namespace tv
