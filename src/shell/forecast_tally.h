#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "console/app.h"
#include "shell/batch_match.h"
#include "teams/player_record.h"

namespace tv {

// What a forecast counts of one of its matches: the result, each innings' total in the order
// they were played, and what each of the elevens made in it (team 1's then team 2's, in batting
// order).
struct ForecastMatch {
    Decision decision = Decision::kDrawn;
    int winner = 0;  // 1 or 2 when won
    Margin margin = Margin::kNone;
    int marginFigure = 0;
    std::string resultLine;
    std::vector<int> inningsTotals;
    std::array<std::array<int, kPlayingEleven>, 2> runs{};
    std::array<std::array<int, kPlayingEleven>, 2> wickets{};
};

// A margin of victory: who won, and how.
struct MarginKey {
    int winner = 1;
    Margin margin = Margin::kRuns;
    int figure = 0;
    auto operator<=>(const MarginKey&) const = default;
};

// The sums a forecast's figures are made from, all whole numbers, so that tallies of any parts
// of a forecast add up to the tally of the whole, in any order.
struct ForecastTally {
    struct Innings {
        long matches = 0;
        long long sum = 0;
        long long sumOfSquares = 0;
        bool operator==(const Innings&) const = default;
    };
    struct MarginCount {
        std::string result;  // the result line of the final screen
        long matches = 0;
        bool operator==(const MarginCount&) const = default;
    };
    struct Player {
        long long runs = 0;
        long long wickets = 0;
        bool operator==(const Player&) const = default;
    };

    // Room for the innings of a match of the program: four in a Test, two in a one-day match.
    explicit ForecastTally(Program program);
    ForecastTally() : ForecastTally(Program::kFivedays) {}

    void add(const ForecastMatch& match);
    void add(const ForecastTally& other);
    bool operator==(const ForecastTally&) const = default;

    long matches = 0;
    std::array<long, 2> won{};  // by team 1, by team 2
    long drawn = 0;
    long tied = 0;
    std::vector<Innings> innings;
    std::map<MarginKey, MarginCount> margins;
    std::array<std::array<Player, kPlayingEleven>, 2> players{};
};

// The matches a forecast played: seeds first, first + 1, ..., first + matches - 1, counted
// round past 2^64 - 1 as the generator's seeds are.
struct SeedRange {
    std::uint64_t first = 0;
    std::uint64_t matches = 0;
    bool operator==(const SeedRange&) const = default;
};

// Whether two ranges share a seed.
bool overlap(const SeedRange& a, const SeedRange& b);
// The ranges in order of their first seeds, those that meet joined into one.
std::vector<SeedRange> joined(std::vector<SeedRange> ranges);

// What makes two forecasts parts of one: the same teams, as their files stood, and the same
// match options.
struct ForecastFixture {
    Program program = Program::kFivedays;
    std::array<std::string, 2> codes;  // team 1, team 2
    std::array<std::string, 2> names;
    std::string home;  // fivedays: the home side's code or "neutral"; fiftyover: empty
    int length = 0;    // days or overs
    std::string venue;
    std::string pitch;
    std::string teamFilesDigest;
    std::array<std::array<std::string, kPlayingEleven>, 2> players;
    bool operator==(const ForecastFixture&) const = default;
};

// A digest of the two team files' bytes, in hex: forecasts from other careers differ in it.
std::string teamFilesDigest(std::string_view team1, std::string_view team2);

// A forecast as its report shows it.
struct ForecastFigures {
    ForecastFixture fixture;
    std::vector<SeedRange> seeds;
    bool interrupted = false;
    ForecastTally tally;
};

}  // namespace tv
