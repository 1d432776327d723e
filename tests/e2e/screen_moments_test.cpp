// The whole screen of seeded matches at every moment a user could see it (each key wait, key
// poll and pause), as digests kept beside the golden transcripts, so that a drawing change that
// leaves a single cell, colour or cursor place different shows, with the screen that differs.
//
// `make golden` rewrites the lists; they change only when what the user sees changes.
#include <gtest/gtest.h>

#include <string>

#include "golden.h"
#include "match_driver.h"
#include "screen_moments.h"
#include "scripted_app.h"
#include "shell/program.h"

namespace tv {
namespace {

using testing::MomentKeyboard;
using testing::ScreenMoments;
using testing::ScriptedApp;

using testing::kGoldenSeed;

// A scripted App whose every look at the keyboard and every pause records the screen.
struct WatchedMatch {
    WatchedMatch(Program program, const std::string& goldenName)
        : t(program, kGoldenSeed), moments(t.screen, goldenName) {
        installShellHooks(app);
        t.clock.onPause = [this](double) { moments.record("pause"); };
        for (const char* code : {"ENG", "AUS"})
            EXPECT_TRUE(testing::installSampleTeam(t.workspace, program, code).isOk());
        t.keys.when("MAIN OPTIONS MENU").type("1\r");
    }

    void playAndCheck() {
        ASSERT_EQ(runProgram(app, ""), 0);
        ASSERT_EQ(t.keys.keysLeft(), 0u) << t.screen.dump();
        moments.finish();
    }

    ScriptedApp t;
    ScreenMoments moments;
    MomentKeyboard keyboard{t.keys, moments};
    App app{t.screen, keyboard, t.clock, t.workspace, t.random, t.app.program};
};

TEST(ScreenMomentsTest, SeededTestMatchMatchesTheGoldenScreens) {
    WatchedMatch m(Program::kFivedays, "screens.txt");
    testing::scriptComputerTestMatch(m.t.keys, "ENG", "AUS", "LORDS");
    m.playAndCheck();
}

TEST(ScreenMomentsTest, SeededOneDayMatchMatchesTheGoldenScreens) {
    WatchedMatch m(Program::kFiftyover, "oneday_screens.txt");
    testing::scriptComputerOneDayMatch(m.t.keys, "ENG", "AUS", "LORDS", 50);
    m.playAndCheck();
}

// Keys pressed during play, for the screens of fast mode turned off, slow mode, the score card
// on demand and the quit question declined, before fast mode takes the match to its end.
void pressPlayKeys(ScriptedKeyboard& keys) {
    keys.pressAtPoll(30, "F");
    keys.pressAtPoll(60, "L");
    keys.pressAtPoll(90, "S");
    keys.pressAtPoll(120, "L");
    keys.pressAtPoll(150, keys::kEscape);
    keys.pressAtPoll(242, "F");
}

TEST(ScreenMomentsTest, TestMatchWithKeysInPlayMatchesTheGoldenScreens) {
    WatchedMatch m(Program::kFivedays, "screens_keys.txt");
    testing::scriptComputerTestMatchSetup(m.t.keys, "ENG", "AUS", "LORDS");
    m.t.keys.when("Do you really want to quit").type("n");
    m.t.keys.when("Man of the match").type(" ");
    m.t.keys.when(testing::kKeepScoreQuestion).type("n");
    pressPlayKeys(m.t.keys);
    m.playAndCheck();
}

TEST(ScreenMomentsTest, OneDayMatchWithKeysInPlayMatchesTheGoldenScreens) {
    WatchedMatch m(Program::kFiftyover, "oneday_screens_keys.txt");
    testing::scriptComputerOneDayMatchSetup(m.t.keys, "ENG", "AUS", "LORDS", 50);
    m.t.keys.when("Do you really want to quit").type("n");
    m.t.keys.when("Man of the match").type(" ");
    m.t.keys.when(testing::kKeepScoreQuestion).type("n");
    pressPlayKeys(m.t.keys);
    m.playAndCheck();
}

}  // namespace
}  // namespace tv
