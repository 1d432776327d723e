#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/app.h"
#include "match/match_setup.h"
#include "platform/scripted.h"
#include "teams/team_csv.h"
#include "teams/team_file.h"

namespace tv::testing {

// The question at the end of a match played to its result.
inline constexpr const char* kKeepScoreQuestion =
    "Do you want to make a save a copy of the scores ";

// Puts one of the shipped sample teams (data/teams/CODE.csv) into the workspace as a team file
// of the program.
inline Status installSampleTeam(Workspace& workspace, Program program, const std::string& code) {
    std::ifstream in(std::string(SOURCE_DIR) + "/data/teams/" + code + ".csv", std::ios::binary);
    std::stringstream csv;
    csv << in.rdbuf();
    TeamFile team = TeamFile::create(teamFileName(program, code));
    std::string error;
    Status status = importTeamCsv(csv.str(), team, error);
    if (!status.isOk()) return status;
    return team.commit(workspace);
}

// The setup a batch gives a match between two sample teams: nobody controls a side, play is fast.
inline MatchSetup computerMatchSetup(Program program, const std::string& team1,
                                     const std::string& team2, int length,
                                     const std::string& venue = "LORDS", char pitchKey = '2') {
    MatchSetup setup;
    setup.teamFile1 = teamFileName(program, team1);
    setup.teamFile2 = teamFileName(program, team2);
    setup.team1Code = team1;
    setup.length = length;
    setup.venue = venue;
    setup.pitchKey = pitchKey;
    return setup;
}

// The keys of a Test match setup with the computer playing both sides, in fast mode: five days
// at the given venue, neutral, normal pitch. The match then plays itself.
inline void scriptComputerTestMatchSetup(ScriptedKeyboard& keys, const std::string& team1,
                                         const std::string& team2, const std::string& venue,
                                         int days = 5) {
    keys.when("Days:").type(std::to_string(days) + "\r");
    keys.when("Do you want to control a team").type("n");
    keys.when("Enter 3 letter code").type(team1 + "\r");
    keys.when("Enter 3 letter code").type(team2 + "\r");
    keys.when("Venue:").type(venue + "\r");
    keys.when("HOME TEAM").type("3");
    keys.when("PITCH CONDITION").type("2");
    keys.when("Pitch Condition:").type(" ");
    keys.when("Do you want to play in FAST mode").type("y");
}

// The same, and the keys that leave the final screen of a match played to its result and
// decline to keep a copy of its score transcript.
inline void scriptComputerTestMatch(ScriptedKeyboard& keys, const std::string& team1,
                                    const std::string& team2, const std::string& venue,
                                    int days = 5) {
    scriptComputerTestMatchSetup(keys, team1, team2, venue, days);
    keys.when("Man of the match").type(" ");
    keys.when(kKeepScoreQuestion).type("n");
}

// The keys of a one-day match setup with the computer playing both sides, in fast mode, on a
// normal pitch. The match then plays itself.
inline void scriptComputerOneDayMatchSetup(ScriptedKeyboard& keys, const std::string& team1,
                                           const std::string& team2, const std::string& venue,
                                           int overs = 50) {
    keys.when("Overs:").type(std::to_string(overs) + "\r");
    keys.when("Do you want to control a team").type("n");
    keys.when("Enter 3 letter code").type(team1 + "\r");
    keys.when("Enter 3 letter code").type(team2 + "\r");
    keys.when("Do you want to play in FAST mode").type("y");
    keys.when("Venue:").type(venue + "\r");
    keys.when("PITCH CONDITION").type("2");
}

// The same, and the keys that leave the final screen and decline to keep the score.
inline void scriptComputerOneDayMatch(ScriptedKeyboard& keys, const std::string& team1,
                                      const std::string& team2, const std::string& venue,
                                      int overs = 50) {
    scriptComputerOneDayMatchSetup(keys, team1, team2, venue, overs);
    keys.when("Man of the match").type(" ");
    keys.when(kKeepScoreQuestion).type("n");
}

// A 3-day Test or a 25-over match from the menu between two computer sides at Lord's, in fast
// mode, with a key pressed at each of the polls given (`pressed` gives the key of each in turn)
// and the card it brings up, titled `card`, left with F, which would turn fast mode off if the
// match took it; then the final screen and no copy of the score kept.
template <class KeyOfPress>
void scriptComputerMatchWithCardsAt(ScriptedKeyboard& keys, Program program,
                                    const std::vector<long>& polls, KeyOfPress pressed,
                                    const std::string& card) {
    keys.when("MAIN OPTIONS MENU").type("1\r");
    if (program == Program::kFivedays) {
        scriptComputerTestMatchSetup(keys, "ENG", "AUS", "LORDS", 3);
    } else {
        scriptComputerOneDayMatchSetup(keys, "ENG", "AUS", "LORDS", 25);
    }
    for (std::size_t i = 0; i < polls.size(); ++i) {
        keys.pressAtPoll(polls[i], pressed(i));
        keys.when(card).type("F");
    }
    keys.when("Man of the match").type(" ");
    keys.when(kKeepScoreQuestion).type("n");
}

// The index of the first line at or after `from` that holds `text`; lines.size() when none.
inline std::size_t findLine(const std::vector<std::string>& lines, const std::string& text,
                            std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].find(text) != std::string::npos) return i;
    }
    return lines.size();
}

// How many lines hold `text`.
inline std::size_t countLines(const std::vector<std::string>& lines, const std::string& text) {
    std::size_t n = 0;
    for (const auto& line : lines)
        n += line.find(text) != std::string::npos;
    return n;
}

// The lines of a text file of the workspace.
inline std::vector<std::string> fileLines(const Workspace& workspace, const std::string& name) {
    std::vector<std::string> lines;
    workspace.readLines(name, lines);
    return lines;
}

}  // namespace tv::testing
