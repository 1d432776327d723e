#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tv {

// Every random test of the system draws through this one generator (PCG32). Reseeding mixes the
// clock reading into the state rather than replacing it, so two reseeds within one clock tick do
// not replay the same draws. A scripted generator hands out a given list of draws instead and
// fails when the code draws more than the list holds: decision tables are tested that way.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL);
    static Random scripted(std::vector<float> draws);
    // Starts from `seed`, and each reseed mixes the count of reseeds so far instead of the clock
    // reading: the same seed and the same keys replay the same match at any time of day.
    static Random replayable(std::uint64_t seed);

    // A uniform real in [0, 1), single precision. Nothing on this path is an opaque call or a
    // store of an integer type, so the compiler can keep the state in a register from one draw
    // to the next instead of storing and reloading it at every draw.
    float uniform() {
        if (Script* script = script_.get()) [[unlikely]] {
            if (script->next == script->end) throwExhausted(script->draws.size());
            return *script->next++;
        }
        return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
    }
    // Inline, as the one-day model reseeds about five times a delivery.
    void reseed(double secondsSinceMidnight) {
        ++reseeds_;
        if (script_) [[unlikely]]
            return;
        const double mixed =
            reseedsFromCount_ ? static_cast<double>(reseeds_) : secondsSinceMidnight;
        state_ = splitMix(state_ ^ std::bit_cast<std::uint64_t>(mixed));
    }
    // Whether reseeds mix the count rather than the clock, so a caller need not read the clock.
    bool reseedsFromCount() const { return reseedsFromCount_; }

    static std::uint64_t splitMix(std::uint64_t x) {
        x += 0x9e3779b97f4a7c15ULL;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    }

    // u * n rounded to the nearest whole number, halves to even: 0 and n are half as likely.
    int roll(int n) { return nearest(uniform() * static_cast<float>(n)); }
    // The whole part of u * n: 0 .. n - 1, each equally likely.
    int baseRoll(int n = 30) { return static_cast<int>(uniform() * static_cast<float>(n)); }
    // The whole part of u * n, plus 1: 1 .. n.
    int pick(int n) { return baseRoll(n) + 1; }
    // nearest(u) = 1, which holds when u > 0.5.
    bool coin() { return nearest(uniform()) == 1; }

    // The whole number nearest to x, halves to the even neighbour. Adding and taking away
    // 1.5 * 2^52 rounds in the default rounding mode without a library call, for |x| < 2^51.
    static int nearest(double x) {
        constexpr double kShift = 6755399441055744.0;
        return static_cast<int>((x + kShift) - kShift);
    }

    // Where a generator stands, to be written down and taken up again later: a resumed match
    // goes on from the draws its interruption left. Not for scripted generators.
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 0;
        int reseeds = 0;
        bool reseedsFromCount = false;
    };
    State state() const { return State{state_, increment_, reseeds_, reseedsFromCount_}; }
    static Random resumed(const State& state);

    // Scripted generators only: draws not yet taken, and reseeds asked for so far.
    std::size_t drawsLeft() const;
    int reseeds() const { return reseeds_; }

  private:
    std::uint32_t next() {
        std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + increment_;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }
    [[noreturn]] static void throwExhausted(std::size_t scripted);

    // The draws not yet taken run from next to end; shared by copies of a scripted generator.
    struct Script {
        std::vector<float> draws;
        const float* next = nullptr;
        const float* end = nullptr;
    };

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0xda3e39cb94b95bdbULL;
    std::shared_ptr<Script> script_;
    int reseeds_ = 0;
    bool reseedsFromCount_ = false;
};

// Thrown by a scripted generator asked for a draw its script does not have.
struct ScriptedDrawsExhausted : std::logic_error {
    using std::logic_error::logic_error;
};

}  // namespace tv
