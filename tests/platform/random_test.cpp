/*
 * Checks a generator of draws from 0 up to but not including 1, and the rolls, picks and coins
 * made from them. Repeatability and spread are tested on seeded generators, exact results on
 * scripted ones that hand out listed draws in order. A reseed moves a seeded generator on from its
 * present state and mixes in the clock reading; a replayable one ignores the reading but still
 * moves on.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

std::vector<float> draws(Random& random, int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i)
        out.push_back(random.uniform());
    return out;
}

// The float next below 1, which is 1 minus 2 to the power -24. It serves as the upper edge of a
// draw.
constexpr float kLargestBelowOne = 0.99999994f;

TEST(RandomTest, SameSeedGivesTheSameDraws) {
    Random first(2024);
    Random second(2024);
    Random other(2025);
    std::vector<float> a = draws(first, 50);
    EXPECT_EQ(a, draws(second, 50));
    EXPECT_NE(a, draws(other, 50));
}

TEST(RandomTest, UniformStaysInUnitIntervalAndSpreadsEvenly) {
    Random random(7);
    constexpr int kDraws = 100000;
    std::array<int, 10> tenths{};
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        float u = random.uniform();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        // A draw of 0.37 counts in tenth 3. The range is asserted first because a draw of 1 would
        // give index 10, past the end of the array.
        ++tenths[static_cast<std::size_t>(u * 10)];
        sum += u;
    }
    // The seed is fixed, so these tolerances cannot fail by chance from run to run. Each tenth
    // expects 10000 draws and may be off by 1000.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    for (int count : tenths)
        EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
}

TEST(RandomTest, RollRoundsHalvesToEven) {
    struct Case {
        int n;
        float u;
        int expected;
    };
    // A roll is the draw times n, rounded to the nearest whole number with halves going to the
    // even one: 2 * 0.25 = 0.5 gives 0, and 2 * 0.75 = 1.5 gives 2. Results run from 0 to n
    // inclusive, and the two ends get only half the share of the others.
    const Case cases[] = {
        {2, 0.25f, 0},      {2, 0.75f, 2},
        {2, 0.0f, 0},       {2, 0.2499999f, 0},
        {2, 0.2500001f, 1}, {2, kLargestBelowOne, 2},
        {1, 0.5f, 0},       {1, 0.5000001f, 1},
        {1, 0.4999999f, 0}, {6, 0.25f, 2},
        {6, 0.0833333f, 0}, {10, 0.45f, 4},
        {10, 0.55f, 6},     {30, kLargestBelowOne, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "roll(" << c.n << ") of " << c.u);
        Random random = Random::scripted({c.u});
        EXPECT_EQ(random.roll(c.n), c.expected);
        // A roll uses exactly one draw, so scripts can be counted out by rolls.
        EXPECT_EQ(random.drawsLeft(), 0u);
    }
}

TEST(RandomTest, BaseRollAndPickStayInTheirBounds) {
    for (int n : {1, 2, 3, 6, 11, 17, 30, 100}) {
        SCOPED_TRACE(n);
        // The four draws go to the four calls below in order, lowest and highest for each:
        // baseRoll spans 0 to n - 1 and pick spans 1 to n.
        Random random = Random::scripted({0.0f, kLargestBelowOne, 0.0f, kLargestBelowOne});
        EXPECT_EQ(random.baseRoll(n), 0);
        EXPECT_EQ(random.baseRoll(n), n - 1);
        EXPECT_EQ(random.pick(n), 1);
        EXPECT_EQ(random.pick(n), n);
    }
    Random random = Random::scripted({kLargestBelowOne});
    EXPECT_EQ(random.baseRoll(), 29);
}

TEST(RandomTest, CoinNeedsMoreThanAHalf) {
    // The comparison is strict: exactly 0.5 is false, and a draw just above it is true.
    Random random = Random::scripted({0.5f, 0.5000001f, 0.0f, kLargestBelowOne});
    EXPECT_FALSE(random.coin());
    EXPECT_TRUE(random.coin());
    EXPECT_FALSE(random.coin());
    EXPECT_TRUE(random.coin());
}

TEST(RandomTest, ReseedsWithTheSameClockReadingDoNotReplayDraws) {
    Random random(99);
    random.reseed(43200.0);
    std::vector<float> afterFirst = draws(random, 6);
    random.reseed(43200.0);
    // The second reseed starts from a state already moved on by the first one and six draws, so an
    // equal reading must not bring the same draws back.
    EXPECT_NE(draws(random, 6), afterFirst);
}

TEST(RandomTest, ReseedIsRepeatableFromTheSameState) {
    Random first(99);
    Random second(99);
    Random untouched(99);
    first.reseed(43200.0);
    second.reseed(43200.0);
    std::vector<float> a = draws(first, 6);
    EXPECT_EQ(a, draws(second, 6));
    EXPECT_NE(a, draws(untouched, 6));
}

TEST(RandomTest, ReseedsMixInTheClockReading) {
    Random first(99);
    Random second(99);
    first.reseed(43200.0);
    second.reseed(43201.0);
    EXPECT_NE(draws(first, 6), draws(second, 6));
}

TEST(RandomTest, ReplayableGeneratorIgnoresTheClockReading) {
    Random first = Random::replayable(7);
    Random second = Random::replayable(7);
    first.reseed(43200.0);
    second.reseed(1.5);
    std::vector<float> a = draws(first, 6);
    EXPECT_EQ(a, draws(second, 6));
    // Both generators have the same reseeds and draws behind them, so they must stay level through
    // a second pair of differing readings.
    first.reseed(43200.0);
    second.reseed(80000.0);
    EXPECT_EQ(draws(first, 6), draws(second, 6));
}

TEST(RandomTest, ReplayableReseedsStillMoveTheDrawsOn) {
    Random reseeded = Random::replayable(7);
    Random plain = Random::replayable(7);
    reseeded.reseed(0.0);
    std::vector<float> afterFirst = draws(reseeded, 6);
    EXPECT_NE(afterFirst, draws(plain, 6));
    reseeded.reseed(0.0);
    EXPECT_NE(draws(reseeded, 6), afterFirst);
}

TEST(RandomTest, ReplayableGeneratorStartsFromItsSeed) {
    Random replayable = Random::replayable(7);
    Random seeded(7);
    EXPECT_EQ(draws(replayable, 6), draws(seeded, 6));
    // The generator above has already given six draws, so a fresh one is needed to compare from
    // the start.
    Random again = Random::replayable(7);
    Random other = Random::replayable(8);
    EXPECT_NE(draws(again, 6), draws(other, 6));
}

TEST(RandomTest, ScriptedGeneratorHandsOutItsDrawsThenThrows) {
    Random random = Random::scripted({0.1f, 0.9f});
    // A reseed leaves the listed draws as they are and is only counted.
    random.reseed(100.0);
    EXPECT_EQ(random.uniform(), 0.1f);
    EXPECT_EQ(random.drawsLeft(), 1u);
    EXPECT_EQ(random.uniform(), 0.9f);
    EXPECT_EQ(random.reseeds(), 1);
    EXPECT_THROW(random.uniform(), ScriptedDrawsExhausted);
    EXPECT_THROW(random.pick(6), ScriptedDrawsExhausted);
}

}  // namespace
}  // namespace tv
