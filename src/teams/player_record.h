#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/text_forms.h"

namespace tv {

// A team file is twenty records of 128 bytes; only the first 116 bytes of each carry fields.
constexpr int kRecordLength = 128;
constexpr int kRecordFields = 116;
constexpr int kTeamFileRecords = 20;

// Records 1-18 are the players in batting order, 1-11 the playing eleven.
constexpr int kPlayerSlots = 18;
constexpr int kPlayingEleven = 11;
// Record 19 marks the file as one of ours; record 20 holds the team's name, code and results.
constexpr int kMarkerRecord = 19;
constexpr int kTeamRecord = 20;

constexpr std::size_t kNameWidth = 20;
// A team's code, which names its file, is at most three characters.
constexpr std::size_t kTeamCodeWidth = 3;
constexpr std::size_t kBattingStyleWidth = 20;
constexpr std::size_t kBowlingStyleWidth = 22;

// The marker record's name and batting style; only the name is checked.
constexpr std::string_view kMarkerName = "Quenbradowick's";
constexpr std::string_view kMarkerStyle = "Tollervanewickery";

// One 116-byte record. The same layout serves a player (records 1-18), the marker (19) and the
// team (20, read through the team accessors below). Texts are code page 437 bytes; a decoded
// text keeps all its bytes, padding included, so readers trim it with trimRight.
//
// Integers are held at the width they are stored in, two's complement. Assigning a larger value
// wraps it to that width; career writers that must not wrap use addCapped.
struct PlayerRecord {
    std::int16_t slotNumber = 0;
    std::string name;
    std::string battingStyle;
    std::int16_t battingAverage = 0;
    std::string bowlingStyle;
    std::int16_t bowlingAverage = 0;
    std::int16_t reserved = 0;
    std::int16_t matches = 0;
    std::int16_t innings = 0;
    std::int16_t notOuts = 0;
    std::int32_t runs = 0;
    std::int32_t ballsFaced = 0;
    std::int16_t highestScore = 0;
    std::int16_t highestNotOut = 0;
    std::int16_t hundreds = 0;
    std::int16_t maidens = 0;
    std::int16_t fifties = 0;
    std::int16_t catches = 0;
    std::int16_t stumpings = 0;
    std::int32_t ballsBowled = 0;
    std::int32_t runsConceded = 0;
    std::int16_t wickets = 0;
    std::int16_t fiveWicketInnings = 0;
    // fivedays: matches with ten or more wickets; fiftyover: innings with exactly four wickets.
    std::int16_t tenWicketMatches = 0;
    std::int16_t bestWickets = 0;
    std::int16_t bestRuns = 0;

    bool operator==(const PlayerRecord&) const = default;
};

// The record's 116 bytes, little-endian; texts are cut to their width and padded with spaces.
std::array<std::uint8_t, kRecordFields> encodeRecord(const PlayerRecord& record);
PlayerRecord decodeRecord(std::span<const std::uint8_t, kRecordFields> bytes);

// The marker record 19 as every writer stores it.
PlayerRecord markerRecord();

// A player slot holds a player only when the record names its own slot.
inline bool isPlayerInSlot(const PlayerRecord& record, int slot) {
    return record.slotNumber == slot;
}

// Adds to a career count, stopping at the field's limits instead of wrapping.
void addCapped(std::int16_t& field, std::int64_t amount);
void addCapped(std::int32_t& field, std::int64_t amount);

// The team record (20) keeps its results in player fields.
inline std::int16_t teamMatches(const PlayerRecord& team) {
    return team.matches;
}
inline std::int16_t& teamMatches(PlayerRecord& team) {
    return team.matches;
}
inline std::int16_t teamWon(const PlayerRecord& team) {
    return team.innings;
}
inline std::int16_t& teamWon(PlayerRecord& team) {
    return team.innings;
}
inline std::int16_t teamLost(const PlayerRecord& team) {
    return team.notOuts;
}
inline std::int16_t& teamLost(PlayerRecord& team) {
    return team.notOuts;
}
inline std::int32_t teamTied(const PlayerRecord& team) {
    return team.runs;
}
inline std::int32_t& teamTied(PlayerRecord& team) {
    return team.runs;
}
// Matches that ended without a recorded decision (a drawn or quit match); no screen shows it.
inline std::int32_t teamUndecided(const PlayerRecord& team) {
    return team.ballsFaced;
}
inline std::int32_t& teamUndecided(PlayerRecord& team) {
    return team.ballsFaced;
}
// The team record's code and name.
inline std::string_view teamName(const PlayerRecord& team) {
    return trimRight(team.name);
}
inline std::string_view teamCode(const PlayerRecord& team) {
    return trimRight(team.battingStyle);
}

// Drawn matches (fivedays) or matches without result (fiftyover) are not stored: they are the
// matches played that were neither won, lost nor tied.
int drawnMatches(const PlayerRecord& team);

}  // namespace tv
