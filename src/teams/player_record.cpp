/*
 * Converts a PlayerRecord to and from its stored bytes and does the bounded arithmetic on career
 * counts. Encoding and decoding use one set of offsets, so a field must keep the same offset,
 * width and helper in both, or records no longer survive a round trip. Numbers are built byte by
 * byte, which makes the stored form independent of the machine's byte order. The functions share
 * no state and work on their arguments alone.
 */
#include "teams/player_record.h"

#include <algorithm>
#include <limits>

namespace tv {

namespace {

using Bytes = std::array<std::uint8_t, kRecordFields>;

// Field offsets of the record layout.
constexpr std::size_t kSlotNumberAt = 0;
// Each offset is the one before plus that field's width: the name starts at 2 and takes 20 bytes,
// so the batting style starts at 22. Changing one width shifts all later fields and makes existing
// files unreadable.
constexpr std::size_t kNameAt = 2;
constexpr std::size_t kBattingStyleAt = 22;
constexpr std::size_t kBattingAverageAt = 42;
constexpr std::size_t kBowlingStyleAt = 44;
constexpr std::size_t kBowlingAverageAt = 66;
// Carried through decoding and encoding unchanged, so rewriting a record keeps these two bytes.
constexpr std::size_t kReservedAt = 68;
constexpr std::size_t kMatchesAt = 70;
constexpr std::size_t kInningsAt = 72;
constexpr std::size_t kNotOutsAt = 74;
// Runs and balls faced take four bytes each, hence the steps from 76 to 80 and from 80 to 84.
constexpr std::size_t kRunsAt = 76;
constexpr std::size_t kBallsFacedAt = 80;
constexpr std::size_t kHighestScoreAt = 84;
constexpr std::size_t kHighestNotOutAt = 86;
constexpr std::size_t kHundredsAt = 88;
constexpr std::size_t kMaidensAt = 90;
constexpr std::size_t kFiftiesAt = 92;
constexpr std::size_t kCatchesAt = 94;
constexpr std::size_t kStumpingsAt = 96;
constexpr std::size_t kBallsBowledAt = 98;
constexpr std::size_t kRunsConcededAt = 102;
constexpr std::size_t kWicketsAt = 106;
constexpr std::size_t kFiveWicketInningsAt = 108;
constexpr std::size_t kTenWicketMatchesAt = 110;
constexpr std::size_t kBestWicketsAt = 112;
// The last field ends at 114 + 2 = 116, which is kRecordFields.
constexpr std::size_t kBestRunsAt = 114;

// The unsigned copy holds the two's complement bits: -2 becomes 0xFFFE and is stored as FE, FF.
void putI16(Bytes& bytes, std::size_t at, std::int16_t value) {
    auto bits = static_cast<std::uint16_t>(value);
    bytes[at] = static_cast<std::uint8_t>(bits & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(bits >> 8);
}

void putI32(Bytes& bytes, std::size_t at, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
    }
}

// The size test is made for each byte, so a text is never read past its end and never spills into
// the next field. "Lee" in a width of 20 gives three letters and 17 spaces; an empty text gives
// spaces only.
void putText(Bytes& bytes, std::size_t at, std::size_t width, std::string_view text) {
    for (std::size_t i = 0; i < width; ++i) {
        bytes[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
    }
}

// The bytes are widened to int before the shift, so the high byte is not lost; FE, FF gives 0xFFFE
// and, as a signed value, -2 again.
std::int16_t getI16(std::span<const std::uint8_t, kRecordFields> bytes, std::size_t at) {
    auto bits = static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    return static_cast<std::int16_t>(bits);
}

std::int32_t getI32(std::span<const std::uint8_t, kRecordFields> bytes, std::size_t at) {
    std::uint32_t bits = 0;
    // Each byte is made 32 bits wide and unsigned first; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    for (std::size_t i = 0; i < 4; ++i)
        bits |= std::uint32_t{bytes[at + i]} << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// The padding stays in the string, so a decoded "Lee" does not compare equal to a record whose
// name was set to "Lee" directly.
std::string getText(std::span<const std::uint8_t, kRecordFields> bytes, std::size_t at,
                    std::size_t width) {
    return std::string(bytes.begin() + at, bytes.begin() + at + width);
}

template <typename Field>
void addClamped(Field& field, std::int64_t amount) {
    constexpr std::int64_t low = std::numeric_limits<Field>::min();
    constexpr std::int64_t high = std::numeric_limits<Field>::max();
    // Both terms fit in 33 bits, so the sum cannot overflow.
    amount = std::clamp(amount, 2 * low, 2 * high);
    // The sum is formed in 64 bits and narrowed only after clamping: a 16-bit field at 32000 plus
    // 1000 makes 33000 and is stored as 32767.
    field = static_cast<Field>(std::clamp(field + amount, low, high));
}

}  // namespace

std::array<std::uint8_t, kRecordFields> encodeRecord(const PlayerRecord& r) {
    // The fields adjoin without gaps, so every one of these zero bytes is overwritten below.
    Bytes bytes{};
    putI16(bytes, kSlotNumberAt, r.slotNumber);
    putText(bytes, kNameAt, kNameWidth, r.name);
    putText(bytes, kBattingStyleAt, kBattingStyleWidth, r.battingStyle);
    putI16(bytes, kBattingAverageAt, r.battingAverage);
    putText(bytes, kBowlingStyleAt, kBowlingStyleWidth, r.bowlingStyle);
    putI16(bytes, kBowlingAverageAt, r.bowlingAverage);
    putI16(bytes, kReservedAt, r.reserved);
    putI16(bytes, kMatchesAt, r.matches);
    putI16(bytes, kInningsAt, r.innings);
    putI16(bytes, kNotOutsAt, r.notOuts);
    putI32(bytes, kRunsAt, r.runs);
    putI32(bytes, kBallsFacedAt, r.ballsFaced);
    putI16(bytes, kHighestScoreAt, r.highestScore);
    putI16(bytes, kHighestNotOutAt, r.highestNotOut);
    putI16(bytes, kHundredsAt, r.hundreds);
    putI16(bytes, kMaidensAt, r.maidens);
    putI16(bytes, kFiftiesAt, r.fifties);
    putI16(bytes, kCatchesAt, r.catches);
    putI16(bytes, kStumpingsAt, r.stumpings);
    putI32(bytes, kBallsBowledAt, r.ballsBowled);
    putI32(bytes, kRunsConcededAt, r.runsConceded);
    putI16(bytes, kWicketsAt, r.wickets);
    putI16(bytes, kFiveWicketInningsAt, r.fiveWicketInnings);
    putI16(bytes, kTenWicketMatchesAt, r.tenWicketMatches);
    putI16(bytes, kBestWicketsAt, r.bestWickets);
    putI16(bytes, kBestRunsAt, r.bestRuns);
    return bytes;
}

// No value is checked here: any bytes decode to some record, and it is for the caller to test the
// marker or the slot number.
PlayerRecord decodeRecord(std::span<const std::uint8_t, kRecordFields> bytes) {
    PlayerRecord r;
    r.slotNumber = getI16(bytes, kSlotNumberAt);
    r.name = getText(bytes, kNameAt, kNameWidth);
    r.battingStyle = getText(bytes, kBattingStyleAt, kBattingStyleWidth);
    r.battingAverage = getI16(bytes, kBattingAverageAt);
    r.bowlingStyle = getText(bytes, kBowlingStyleAt, kBowlingStyleWidth);
    r.bowlingAverage = getI16(bytes, kBowlingAverageAt);
    r.reserved = getI16(bytes, kReservedAt);
    r.matches = getI16(bytes, kMatchesAt);
    r.innings = getI16(bytes, kInningsAt);
    r.notOuts = getI16(bytes, kNotOutsAt);
    r.runs = getI32(bytes, kRunsAt);
    r.ballsFaced = getI32(bytes, kBallsFacedAt);
    r.highestScore = getI16(bytes, kHighestScoreAt);
    r.highestNotOut = getI16(bytes, kHighestNotOutAt);
    r.hundreds = getI16(bytes, kHundredsAt);
    r.maidens = getI16(bytes, kMaidensAt);
    r.fifties = getI16(bytes, kFiftiesAt);
    r.catches = getI16(bytes, kCatchesAt);
    r.stumpings = getI16(bytes, kStumpingsAt);
    r.ballsBowled = getI32(bytes, kBallsBowledAt);
    r.runsConceded = getI32(bytes, kRunsConcededAt);
    r.wickets = getI16(bytes, kWicketsAt);
    r.fiveWicketInnings = getI16(bytes, kFiveWicketInningsAt);
    r.tenWicketMatches = getI16(bytes, kTenWicketMatchesAt);
    r.bestWickets = getI16(bytes, kBestWicketsAt);
    r.bestRuns = getI16(bytes, kBestRunsAt);
    return r;
}

// The other fields keep their defaults, so the slot number is 0 and matches no player position.
PlayerRecord markerRecord() {
    PlayerRecord marker;
    marker.name = kMarkerName;
    marker.battingStyle = kMarkerStyle;
    return marker;
}

// A negative amount subtracts, and the floor is the type's minimum, not zero: 5 with an amount of
// -10 becomes -5.
void addCapped(std::int16_t& field, std::int64_t amount) {
    addClamped(field, amount);
}
void addCapped(std::int32_t& field, std::int64_t amount) {
    addClamped(field, amount);
}

// With 10 played, 4 won, 3 lost and 1 tied the result is 2. teamUndecided is not subtracted, so
// such matches stay in the result if they were counted as played. Counts that contradict each
// other can give a negative number.
int drawnMatches(const PlayerRecord& team) {
    // In 64 bits so that a damaged record cannot overflow; the count is then held to int.
    std::int64_t drawn = std::int64_t{teamMatches(team)} - teamWon(team) - teamLost(team) -
                         std::int64_t{teamTied(team)};
    return static_cast<int>(std::clamp<std::int64_t>(drawn, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace tv
