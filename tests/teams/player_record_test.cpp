/*
 * Pins the byte layout of a player record and the arithmetic on its counters. Encoded bytes are
 * checked with littleEndianAt and textAt, which do not use decodeRecord, so a mistake made alike
 * in both directions cannot cancel itself out. Round trips from a record and from random bytes
 * then show that encoding and decoding undo each other. The last tests treat the same record as a
 * team's results, through accessors that reuse player fields, and check that sums stop at the
 * limits of their types.
 */
#include "teams/player_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace tv {
namespace {

using Bytes = std::array<std::uint8_t, kRecordFields>;

// Every field set to a value whose bytes differ, negatives included for two's complement.
PlayerRecord everyFieldSet() {
    PlayerRecord r;
    r.slotNumber = 0x0102;
    // The texts fill their 20, 20 and 22 bytes exactly. Decoding returns full-width text, so a
    // shorter name would come back padded and the round trip would not compare equal.
    r.name = "ABCDEFGHIJKLMNOPQRST";
    r.battingStyle = "abcdefghijklmnopqrst";
    r.battingAverage = 0x0304;
    r.bowlingStyle = "0123456789012345678901";
    r.bowlingAverage = -2;
    r.reserved = 0x0506;
    r.matches = 0x0708;
    r.innings = 0x090A;
    r.notOuts = 0x0B0C;
    r.runs = 0x0D0E0F10;
    r.ballsFaced = -0x11121314;
    r.highestScore = 0x1516;
    r.highestNotOut = 1;
    r.hundreds = 0x1718;
    r.maidens = 0x191A;
    r.fifties = 0x1B1C;
    r.catches = 0x1D1E;
    r.stumpings = 0x1F20;
    r.ballsBowled = 0x21222324;
    r.runsConceded = 0x25262728;
    r.wickets = 0x292A;
    r.fiveWicketInnings = 0x2B2C;
    r.tenWicketMatches = 0x2D2E;
    r.bestWickets = 0x2F30;
    r.bestRuns = -0x3132;
    return r;
}

// Reads width bytes, lowest first, and extends the sign by flipping the top bit and subtracting
// its weight. For -2 in two bytes, FE FF gives 0xFFFE; the flip gives 0x7FFE, which is 32766, and
// 32766 - 32768 is -2. Width must be at least 1.
std::int64_t littleEndianAt(const Bytes& bytes, std::size_t at, std::size_t width) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < width; ++i)
        bits |= std::uint64_t{bytes[at + i]} << (8 * i);
    std::uint64_t sign = std::uint64_t{1} << (8 * width - 1);
    return static_cast<std::int64_t>(bits ^ sign) - static_cast<std::int64_t>(sign);
}

// There is no bounds check: at + width must not pass the end of the array.
std::string textAt(const Bytes& bytes, std::size_t at, std::size_t width) {
    return std::string(bytes.begin() + at, bytes.begin() + at + width);
}

TEST(PlayerRecordTest, IntegersStandLittleEndianAtTheirOffsets) {
    struct Case {
        std::size_t offset;
        std::size_t width;
        std::int64_t value;
    };
    const PlayerRecord r = everyFieldSet();
    // Together with the texts at 2, 22 and 44 these fields leave no gap: the 4-byte runs at 76 end
    // where ballsFaced starts at 80, and bestRuns takes bytes 114 and 115.
    const Case cases[] = {
        {0, 2, r.slotNumber},         {42, 2, r.battingAverage},
        {66, 2, r.bowlingAverage},    {68, 2, r.reserved},
        {70, 2, r.matches},           {72, 2, r.innings},
        {74, 2, r.notOuts},           {76, 4, r.runs},
        {80, 4, r.ballsFaced},        {84, 2, r.highestScore},
        {86, 2, r.highestNotOut},     {88, 2, r.hundreds},
        {90, 2, r.maidens},           {92, 2, r.fifties},
        {94, 2, r.catches},           {96, 2, r.stumpings},
        {98, 4, r.ballsBowled},       {102, 4, r.runsConceded},
        {106, 2, r.wickets},          {108, 2, r.fiveWicketInnings},
        {110, 2, r.tenWicketMatches}, {112, 2, r.bestWickets},
        {114, 2, r.bestRuns},
    };
    const Bytes bytes = encodeRecord(r);
    for (const Case& c : cases) {
        EXPECT_EQ(littleEndianAt(bytes, c.offset, c.width), c.value) << "offset " << c.offset;
    }
    // States the byte order without the helper: 0x0102 is stored as 02 01.
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[1], 0x01);
}

TEST(PlayerRecordTest, TextsStandAtTheirOffsets) {
    const Bytes bytes = encodeRecord(everyFieldSet());
    EXPECT_EQ(textAt(bytes, 2, 20), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(textAt(bytes, 22, 20), "abcdefghijklmnopqrst");
    EXPECT_EQ(textAt(bytes, 44, 22), "0123456789012345678901");
}

TEST(PlayerRecordTest, FullWidthRecordSurvivesEncodeAndDecode) {
    const PlayerRecord r = everyFieldSet();
    EXPECT_EQ(decodeRecord(encodeRecord(r)), r);
}

TEST(PlayerRecordTest, AnyBytesSurviveDecodeAndEncode) {
    // Catches a field that is skipped, overlaps another or stands at a wrong offset.
    std::mt19937 generator(20240601);
    // Drawn as int and narrowed below, since the standard distribution is not defined for 8-bit
    // types.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 50; ++round) {
        Bytes bytes;
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(byte(generator));
        // The text fields get unprintable bytes here too, so decodeRecord must neither trim nor
        // replace characters.
        EXPECT_EQ(encodeRecord(decodeRecord(bytes)), bytes);
    }
}

TEST(PlayerRecordTest, ShortTextsArePaddedWithSpacesAndLongOnesCut) {
    PlayerRecord r;
    r.name = "Smith";
    r.battingStyle = "Right Handed Batsman and more";
    r.bowlingStyle = "Right Arm Fast Medium plus";
    const Bytes bytes = encodeRecord(r);
    EXPECT_EQ(textAt(bytes, 2, 20), "Smith               ");
    EXPECT_EQ(textAt(bytes, 22, 20), "Right Handed Batsman");
    // The style's 21 characters and the space after it make 22, so the cut falls just before
    // "plus".
    EXPECT_EQ(textAt(bytes, 44, 22), "Right Arm Fast Medium ");
    EXPECT_EQ(bytes[66], 0) << "the cut text must not run into the next field";

    const PlayerRecord back = decodeRecord(bytes);
    // Decoding keeps the padding; a caller that wants the bare name has to trim it.
    EXPECT_EQ(back.name, "Smith               ");
    EXPECT_EQ(trimRight(back.name), "Smith");
}

TEST(PlayerRecordTest, EmptyRecordEncodesBlankTextsAndZeros) {
    const Bytes bytes = encodeRecord(PlayerRecord{});
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bool inText = (i >= 2 && i < 42) || (i >= 44 && i < 66);
        EXPECT_EQ(bytes[i], inText ? ' ' : 0) << "byte " << i;
    }
}

TEST(PlayerRecordTest, TrimRightRemovesOnlyTrailingSpaces) {
    EXPECT_EQ(trimRight("Joe  Root   "), "Joe  Root");
    EXPECT_EQ(trimRight("    "), "");
    EXPECT_EQ(trimRight(""), "");
    // The length is given because the literal alone would end at the NUL, which is not a space and
    // so is kept.
    EXPECT_EQ(trimRight(std::string("Root\0", 5)), std::string("Root\0", 5));
    EXPECT_EQ(trimRight("  Root"), "  Root");
}

TEST(PlayerRecordTest, FlippedBytesChangeOnlyTheirOwnField) {
    struct Case {
        std::size_t offset;
        std::uint8_t value;
        std::function<std::int64_t(const PlayerRecord&)> field;
        std::int64_t expected;
    };
    // Each case sets one byte of a zero record. Byte 1 is the high byte of slotNumber, so 0x80
    // gives 0x8000, or -32768; byte 100 is the third byte of ballsBowled at 98, so 1 gives
    // 0x10000. The lambdas' results are widened to 64 bits, so fields of both sizes share one
    // table.
    const Case cases[] = {
        {1, 0x80, [](const PlayerRecord& r) { return r.slotNumber; }, -32768},
        {71, 0xFF, [](const PlayerRecord& r) { return r.matches; }, -256},
        {79, 0x80, [](const PlayerRecord& r) { return r.runs; }, std::int64_t{INT32_MIN}},
        {80, 0x05, [](const PlayerRecord& r) { return r.ballsFaced; }, 5},
        {100, 0x01, [](const PlayerRecord& r) { return r.ballsBowled; }, 0x10000},
        {115, 0x01, [](const PlayerRecord& r) { return r.bestRuns; }, 256},
    };
    for (const Case& c : cases) {
        Bytes bytes{};
        bytes[c.offset] = c.value;
        PlayerRecord decoded = decodeRecord(bytes);
        EXPECT_EQ(c.field(decoded), c.expected) << "offset " << c.offset;
        // Nothing else moved: clearing that one field gives the all-zero record back.
        Bytes cleared = encodeRecord(decoded);
        cleared[c.offset] = 0;
        EXPECT_EQ(decodeRecord(cleared), decodeRecord(Bytes{})) << "offset " << c.offset;
    }
}

// Team results lie in player fields: won is innings at 72, lost is notOuts at 74, tied is runs at
// 76 and undecided is ballsFaced at 80. Draws are derived, 10 - 4 - 3 - 1 = 2, and the 7 undecided
// take no part.
TEST(PlayerRecordTest, TeamRecordResultsReadFromTheirOffsets) {
    Bytes bytes{};
    bytes[70] = 10;
    bytes[72] = 4;
    bytes[74] = 3;
    bytes[76] = 1;
    bytes[80] = 7;
    const PlayerRecord team = decodeRecord(bytes);
    EXPECT_EQ(teamMatches(team), 10);
    EXPECT_EQ(teamWon(team), 4);
    EXPECT_EQ(teamLost(team), 3);
    EXPECT_EQ(teamTied(team), 1);
    EXPECT_EQ(teamUndecided(team), 7);
    EXPECT_EQ(drawnMatches(team), 2);
}

// The accessors return references into the record, so counting through them changes what
// encodeRecord writes. Draws are again derived: 5 - 2 - 1 - 0 = 2.
TEST(PlayerRecordTest, TeamResultsCanBeCountedThroughTheAccessors) {
    PlayerRecord team;
    ++teamWon(team);
    ++teamWon(team);
    ++teamLost(team);
    teamMatches(team) = 5;
    const Bytes bytes = encodeRecord(team);
    EXPECT_EQ(bytes[72], 2);
    EXPECT_EQ(bytes[74], 1);
    EXPECT_EQ(drawnMatches(team), 2);
}

// 32767 minus -2147483648 is 2147516415, more than an int holds, so the result is capped at the
// maximum instead of wrapping to a negative count.
TEST(PlayerRecordTest, DamagedTeamRecordGivesNoOverflow) {
    PlayerRecord team;
    teamMatches(team) = std::numeric_limits<std::int16_t>::max();
    teamTied(team) = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(drawnMatches(team), std::numeric_limits<int>::max());
}

TEST(PlayerRecordTest, CappedAdditionStopsAtTheFieldLimits) {
    std::int16_t matches = 32766;
    addCapped(matches, 1);
    EXPECT_EQ(matches, 32767);
    addCapped(matches, 1);
    EXPECT_EQ(matches, 32767);
    // The amount may be wider than the field: 32767 - 70000 = -37233 lies below the 16-bit range
    // and becomes -32768.
    addCapped(matches, -70000);
    EXPECT_EQ(matches, -32768);

    std::int32_t runs = std::numeric_limits<std::int32_t>::max() - 3;
    addCapped(runs, 150);
    EXPECT_EQ(runs, std::numeric_limits<std::int32_t>::max());
    addCapped(runs, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(runs, std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace tv
