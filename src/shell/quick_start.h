#pragma once

#include <string>
#include <string_view>

#include "console/app.h"

namespace tv {

// What the command line of fivedays asks for: "5 ENGAUS LORDS" is a five-day match between ENG
// and AUS at LORDS. The days digit is column 1, the codes columns 3-5 and 6-8, the venue 10-29.
struct QuickStart {
    bool given = false;
    int days = 0;
    std::string team1Code;
    std::string team2Code;
    std::string venue;
};

QuickStart parseQuickStart(std::string_view commandLine);

// Both codes name valid team files and the match is longer than three days.
bool quickStartPlaysMatch(const App& app, const QuickStart& quickStart);

}  // namespace tv
