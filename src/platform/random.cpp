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
    random.script_ = std::make_shared<Script>(Script{std::move(draws), 0});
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

float Random::nextScripted() {
    if (script_->position >= script_->draws.size()) {
        throw ScriptedDrawsExhausted("the code drew more than the " +
                                     std::to_string(script_->draws.size()) + " scripted draws");
    }
    return script_->draws[script_->position++];
}

std::size_t Random::drawsLeft() const {
    return script_ ? script_->draws.size() - script_->position : 0;
}

}  // namespace tv
