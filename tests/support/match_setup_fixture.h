#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "commentary/transcript.h"
#include "console/app.h"
#include "match/match_state.h"
#include "match_driver.h"
#include "scripted_app.h"
#include "stats/careers.h"
#include "teams/team_file.h"

namespace tv::testing {

// The setup of a match between the sample teams of England and Australia, on the scripted
// platform of the given program. Each engine gives its setup routine.
class MatchSetupFixture : public ::testing::Test {
  protected:
    using SetUpMatch = bool (*)(App&, MatchState&, Transcripts&);

    MatchSetupFixture(Program program, SetUpMatch setUpMatch)
        : t(program), program_(program), setUpMatch_(setUpMatch) {}

    void SetUp() override {
        for (const char* code : {"ENG", "AUS"})
            ASSERT_TRUE(installSampleTeam(t.workspace, program_, code).isOk()) << code;
        t.clock.onPause = [this](double seconds) {
            if (seconds == 3) screensAtLongPauses.push_back(t.screen);
        };
    }

    bool run() { return setUpMatch_(t.app, match, transcripts); }

    std::vector<std::string> transcriptLines(std::string_view name) {
        std::vector<std::string> lines;
        EXPECT_TRUE(t.workspace.readLines(name, lines).isOk()) << name;
        return lines;
    }

    int matchesOf(std::string_view fileName) {
        PlayerRecord team;
        EXPECT_TRUE(readRecord(t.workspace, fileName, kTeamRecord, team).isOk());
        return teamMatches(team);
    }

    ScriptedApp t;
    MatchState match;
    Transcripts transcripts{t.app};
    // The screen at each pause of 3 seconds: the two squads, then the toss.
    std::vector<Screen> screensAtLongPauses;

  private:
    Program program_;
    SetUpMatch setUpMatch_;
};

}  // namespace tv::testing
