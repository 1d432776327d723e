/*
 * Boils played matches down to sums and keeps account of which seeds they came from. One add
 * counts a single match and the other merges a finished tally into this one; both must cover the
 * same fields, or a forecast counted in parts would differ from one counted whole. The range
 * functions work apart from the tally, on seeds alone, and the digest depends only on the bytes of
 * the two team files.
 */
#include "shell/forecast_tally.h"

#include <algorithm>
#include <cstdio>

namespace tv {

ForecastTally::ForecastTally(Program program) : innings(program == Program::kFivedays ? 4 : 2) {}

void ForecastTally::add(const ForecastMatch& match) {
    ++matches;
    switch (match.decision) {
        case Decision::kWon:
            // A won match must name its winner as 1 or 2, since the number less one is the index.
            ++won[static_cast<std::size_t>(match.winner - 1)];
            break;
        case Decision::kTied:
            ++tied;
            break;
        case Decision::kDrawn:
            ++drawn;
            break;
    }
    if (match.decision == Decision::kWon && match.margin != Margin::kNone) {
        MarginCount& count = margins[MarginKey{match.winner, match.margin, match.marginFigure}];
        // The count is tested before it goes up, so the result line is stored only by the first
        // match with this margin.
        if (count.matches++ == 0) count.result = match.resultLine;
    }
    // A match may have fewer innings than there is room for, so each innings keeps its own count
    // of matches; totals beyond the room are ignored.
    for (std::size_t i = 0; i < match.inningsTotals.size() && i < innings.size(); ++i) {
        const long long total = match.inningsTotals[i];
        ++innings[i].matches;
        innings[i].sum += total;
        // Squares let the spread be found without keeping the totals: 200 and 300 give a sum of
        // 500 and squares of 130000, so the variance is 65000 - 250 * 250 = 2500 and the deviation
        // 50. The total is already a long long, so the product is too.
        innings[i].sumOfSquares += total * total;
    }
    for (std::size_t side = 0; side < 2; ++side) {
        for (std::size_t k = 0; k < kPlayingEleven; ++k) {
            players[side][k].runs += match.runs[side][k];
            players[side][k].wickets += match.wickets[side][k];
        }
    }
}

void ForecastTally::add(const ForecastTally& other) {
    matches += other.matches;
    for (std::size_t side = 0; side < 2; ++side)
        won[side] += other.won[side];
    drawn += other.drawn;
    tied += other.tied;
    for (std::size_t i = 0; i < innings.size() && i < other.innings.size(); ++i) {
        innings[i].matches += other.innings[i].matches;
        innings[i].sum += other.innings[i].sum;
        innings[i].sumOfSquares += other.innings[i].sumOfSquares;
    }
    for (const auto& [key, count] : other.margins) {
        MarginCount& mine = margins[key];
        // A count of 0 means the entry was just created by the lookup, so it still needs its
        // result line.
        if (mine.matches == 0) mine.result = count.result;
        mine.matches += count.matches;
    }
    for (std::size_t side = 0; side < 2; ++side) {
        for (std::size_t k = 0; k < kPlayingEleven; ++k) {
            players[side][k].runs += other.players[side][k].runs;
            players[side][k].wickets += other.players[side][k].wickets;
        }
    }
}

bool overlap(const SeedRange& a, const SeedRange& b) {
    // An empty range that starts inside the other would otherwise pass the test below: first 7
    // with no matches lies 2 past a range of 10 from 5.
    if (a.matches == 0 || b.matches == 0) return false;
    // Unsigned differences count round past the largest seed, as the seeds themselves do.
    return b.first - a.first < a.matches || a.first - b.first < b.matches;
}

std::vector<SeedRange> joined(std::vector<SeedRange> ranges) {
    std::sort(ranges.begin(), ranges.end(),
              [](const SeedRange& a, const SeedRange& b) { return a.first < b.first; });
    std::vector<SeedRange> out;
    for (const SeedRange& range : ranges) {
        if (range.matches == 0) continue;
        // Only ranges that meet exactly are joined: 100 matches from 0 and 50 from 100 become 150
        // from 0. Overlapping ranges stay apart.
        if (!out.empty() && out.back().first + out.back().matches == range.first) {
            out.back().matches += range.matches;
        } else {
            out.push_back(range);
        }
    }
    // A range that runs past the largest seed meets the one that starts at 0.
    if (out.size() > 1 && out.back().first + out.back().matches == out.front().first) {
        // The joined range keeps its high first seed and its place at the end, so the list stays
        // in order once the front one goes.
        out.back().matches += out.front().matches;
        out.erase(out.begin());
    }
    return out;
}

std::string teamFilesDigest(std::string_view team1, std::string_view team2) {
    // 64-bit FNV-1a over both files, each followed by its length, so that no two pairs of
    // contents run together into the same bytes.
    std::uint64_t hash = 14695981039346656037ULL;
    auto mix = [&hash](std::string_view bytes) {
        for (char c : bytes) {
            // Without the cast, a byte above 127 could be sign-extended and change the high bits
            // of the hash as well.
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ULL;
        }
        // The length goes in as eight bytes, lowest first, so the digest does not depend on the
        // machine's byte order or the width of size_t.
        for (std::size_t size = bytes.size(), i = 0; i < 8; ++i, size >>= 8) {
            hash ^= size & 0xFF;
            hash *= 1099511628211ULL;
        }
    };
    mix(team1);
    mix(team2);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace tv
