#pragma once

#include <array>
#include <string>

namespace tv {

// One of the eleven a match plays, as loaded from the team file. The texts keep their full
// stored width, trailing spaces included: the scoreboard writes them at full width.
struct TeamSheetEntry {
    std::string name;
    std::string batType;
    int battingAverage = 0;
    std::string bowlType;
    int bowlingAverage = 0;
    // Man-of-the-match points gathered in this match.
    int matchPoints = 0;
    // Wickets taken in this match, added at each innings end.
    int matchWickets = 0;
};

// A side of the match: its name and code (trailing spaces removed) and its eleven, entries 1-11
// in batting order; entry 0 is not used.
struct TeamSheet {
    std::string teamName;
    std::string teamCode;
    std::array<TeamSheetEntry, 12> players;
};

}  // namespace tv
