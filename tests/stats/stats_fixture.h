#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/app.h"
#include "platform/screen.h"
#include "platform/workspace.h"
#include "screen_watch.h"
#include "team_fixture.h"
#include "teams/player_record.h"
#include "teams/team_file.h"

namespace tv::testing {

// A player who has played one match and done nothing else, in the form the file gives back.
inline PlayerRecord playedPlayer(int slot, const std::string& name,
                                 const std::function<void(PlayerRecord&)>& figures = {}) {
    PlayerRecord p;
    p.slotNumber = static_cast<std::int16_t>(slot);
    p.name = name;
    p.battingStyle = "Right Handed Batsman";
    p.bowlingStyle = "Right Arm Off Spin";
    p.battingAverage = 30;
    p.bowlingAverage = 40;
    p.matches = 1;
    if (figures) figures(p);
    return decodeRecord(encodeRecord(p));
}

struct TeamResults {
    int played = 0;
    int won = 0;
    int lost = 0;
    int tied = 0;
};

// A team file with its team record, the marker and the given players in their own slots.
inline void writeTeam(Workspace& workspace, const std::string& fileName, const std::string& code,
                      const std::string& name, const std::vector<PlayerRecord>& players,
                      TeamResults results = {}) {
    TeamFile file = TeamFile::create(fileName);
    PlayerRecord team;
    team.name = name;
    team.battingStyle = code;
    teamMatches(team) = static_cast<std::int16_t>(results.played);
    teamWon(team) = static_cast<std::int16_t>(results.won);
    teamLost(team) = static_cast<std::int16_t>(results.lost);
    teamTied(team) = results.tied;
    file.write(kTeamRecord, team);
    file.write(kMarkerRecord, markerRecord());
    for (const PlayerRecord& player : players)
        file.write(player.slotNumber, player);
    ASSERT_TRUE(file.commit(workspace).isOk());
}

// An 80-column row with each text placed at its column.
inline std::string rowOf(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string row(Screen::kColumns, ' ');
    for (const auto& [column, text] : parts)
        row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return row.substr(0, Screen::kColumns);
}

inline std::string blankRow() {
    return std::string(Screen::kColumns, ' ');
}

}  // namespace tv::testing
