#pragma once

#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/workspace.h"
#include "teams/player_record.h"
#include "teams/team_file.h"

namespace tv::testing {

// A player whose every field differs from every other player's, careers included, in the form
// the file gives back (texts padded to their widths).
inline PlayerRecord careerPlayer(int n, std::string name) {
    PlayerRecord p;
    auto k = [n](int base) { return static_cast<std::int16_t>(base + n); };
    p.slotNumber = k(0);
    p.name = std::move(name);
    p.battingStyle = n % 2 ? "Right Handed Batsman" : "Left Handed Batsman";
    p.battingAverage = k(20);
    p.bowlingStyle = n == 7 ? "Keeper" : "Right Arm Off Spin";
    p.bowlingAverage = n == 7 ? 99 : k(60);
    p.reserved = k(100);
    p.matches = k(200);
    p.innings = k(300);
    p.notOuts = k(40);
    p.runs = 10000 + n;
    p.ballsFaced = 20000 + n;
    p.highestScore = k(150);
    p.highestNotOut = n == 3 ? 1 : 0;
    p.hundreds = k(10);
    p.maidens = k(400);
    p.fifties = k(30);
    p.catches = k(50);
    p.stumpings = k(5);
    p.ballsBowled = 30000 + n;
    p.runsConceded = 40000 + n;
    p.wickets = k(250);
    p.fiveWicketInnings = k(8);
    p.tenWicketMatches = k(2);
    p.bestWickets = k(1);
    p.bestRuns = k(70);
    const auto bytes = encodeRecord(p);
    return decodeRecord(bytes);
}

inline PlayerRecord numberedPlayer(int n) {
    return careerPlayer(n, "Batsman Number " + std::to_string(n));
}

// A team file as creation leaves it, with the given slots never filled in.
inline void writeNumberedTeam(Workspace& workspace, std::string fileName,
                              const std::set<int>& emptySlots = {}) {
    TeamFile file = TeamFile::create(std::move(fileName));
    PlayerRecord team;
    team.name = "England";
    team.battingStyle = "ENG";
    file.write(kTeamRecord, team);
    file.write(kMarkerRecord, markerRecord());
    for (int n = 1; n <= kPlayerSlots; ++n)
        if (!emptySlots.contains(n)) file.write(n, numberedPlayer(n));
    ASSERT_TRUE(file.commit(workspace).isOk());
}

}  // namespace tv::testing
