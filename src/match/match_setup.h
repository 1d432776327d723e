#pragma once

#include <string>

namespace tv {

// What the setup screens of a match settle before its first draw: the two teams, the length, the
// venue, the home side, the pitch, who controls a side and fast mode. The screens yield it from
// the user's answers; a batch builds it directly. The draws of the setup (the pitch at random,
// the toss, the opening bowlers) are made by the match from it, in the same order either way.
struct MatchSetup {
    // The team files of team 1 and team 2, and the code team 1 was picked by, in capitals.
    std::string teamFile1;
    std::string teamFile2;
    std::string team1Code;
    int length = 0;  // fivedays: the days; fiftyover: the overs of each innings
    std::string venue;
    int homeTeam = 3;      // fivedays: 1 or 2 for that side at home, 3 for a neutral venue
    char pitchKey = '4';   // the pitch menu's key: 1 excellent, 2 normal, 3 poor, 4 random
    int userControl = -1;  // 1 when the user plays team 1; a headless match has no user
    bool fastMode = true;
};

}  // namespace tv
