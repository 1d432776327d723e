/*
 * Runs showPlayerProfile on scripted keys and compares the text it puts on the screen, row by row,
 * for both programs. A test saves an England team in the scripted workspace, queues the keys,
 * makes the call and then reads the final screen or the shots the log took while keys were read.
 * The keys must be queued first, because they are read during the call. Player number 0 walks
 * through the whole team; a slot number shows that player alone.
 */
#include "stats/player_profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "program_case_name.h"
#include "scripted_app.h"
#include "stats_fixture.h"

namespace tv {
namespace {

using testing::blankRow;
using testing::playedPlayer;
using testing::rowOf;
using testing::ScreenLog;
using testing::writeTeam;

// The figures make the rates easy to check: 345 runs over 8 - 2 = 6 dismissals average 57.50, 345
// off 600 balls is 57.5%, and 250 runs for 10 wickets in 125 balls give 25.0 runs and 12.5 balls a
// wicket and 250 * 6 / 125 = 12.00 an over. A change here alters rows 16 and 21 of the page test.
PlayerRecord hardwick(const std::function<void(PlayerRecord&)>& change = {}) {
    return playedPlayer(1, "Tom Hardwick", [&](PlayerRecord& p) {
        p.matches = 5;
        p.innings = 8;
        p.notOuts = 2;
        p.runs = 345;
        p.ballsFaced = 600;
        p.highestScore = 120;
        p.highestNotOut = 1;
        p.hundreds = 1;
        p.fifties = 2;
        p.catches = 4;
        p.ballsBowled = 125;
        p.maidens = 3;
        p.runsConceded = 250;
        p.wickets = 10;
        p.bestWickets = 5;
        p.bestRuns = 43;
        p.fiveWicketInnings = 1;
        p.tenWicketMatches = 2;
        // Runs last so that a test's own figures win; the empty default must be skipped, as
        // calling it would throw.
        if (change) change(p);
    });
}

class PlayerProfileTest : public ::testing::TestWithParam<Program> {
  protected:
    bool isFivedays() const { return GetParam() == Program::kFivedays; }
    std::string file() const { return "ENG" + std::string(t.app.teamExtension()); }
    void writeEngland(const std::vector<PlayerRecord>& players) {
        writeTeam(t.workspace, file(), "ENG", "England", players);
    }
    // The screens shown for the keys, each typed when the program waits for one.
    void showEveryPlayer(const std::vector<std::string>& keys) {
        for (const std::string& key : keys)
            t.keys.press(key);
        showPlayerProfile(app, file(), 0);
    }

    // Members are built in the order declared: the log needs the keys and screen of t, and the app
    // needs the log's keyboard. Only calls made with this app, not with t.app, leave shots in the
    // log.
    testing::ScriptedApp t{GetParam()};
    ScreenLog log{t.keys, t.screen};
    App app{t.screen, log.keyboard(), t.clock, t.workspace, t.random, GetParam()};
};

TEST_P(PlayerProfileTest, PageGivesTheIdentityAndTheWholeCareer) {
    writeEngland({hardwick()});
    t.keys.press(keys::kEscape);

    showPlayerProfile(app, file(), 0);

    const bool fivedays = isFivedays();
    EXPECT_EQ(t.row(1), blankRow());
    EXPECT_EQ(t.row(2), rowOf({{33, "Player Profile"}}));
    EXPECT_EQ(t.row(4), rowOf({{34, "TOM HARDWICK"}}));
    for (int r : {3, 5, 6, 7, 11, 13, 17, 18})
        EXPECT_EQ(t.row(r), blankRow()) << r;
    EXPECT_EQ(t.row(8), rowOf({{1, "Plays for: England"}}));
    EXPECT_EQ(t.row(9), rowOf({{1, "Batting Style: Right Handed Batsman"}}));
    EXPECT_EQ(t.row(10), rowOf({{1, "Bowling Style: Right Arm Off Spin"}}));
    EXPECT_EQ(t.row(12), rowOf({{1, fivedays ? "Test Career" : "One Day Career"}}));
    EXPECT_EQ(t.row(14), rowOf({{1, "Batting"}}));
    EXPECT_EQ(t.row(15), rowOf({{3, "Mtch"},
                                {10, "Inns"},
                                {17, "NOs"},
                                {25, "Runs"},
                                {34, "HS"},
                                {42, "Avge"},
                                {50, "  S/R"},
                                {60, "100s"},
                                {67, "50s"},
                                {70, "   Ct"},
                                {75, "  St"}}));
    EXPECT_EQ(t.row(16), rowOf({{3, "  5"},
                                {10, "  8"},
                                {16, "  2"},
                                {24, "  345"},
                                {33, "120*"},
                                {40, " 57.50"},
                                {50, " 57.5%"},
                                {59, "   1"},
                                {65, "   2"},
                                {71, "   4"},
                                {75, "   0"}}));
    EXPECT_EQ(t.row(19), rowOf({{1, "Bowling"}}));
    EXPECT_EQ(t.row(20), rowOf({{3, "Overs"},
                                {12, "Mdns"},
                                {21, "Runs"},
                                {30, "Wkts"},
                                {38, "Avge"},
                                {47, "S/R"},
                                {55, "Econ"},
                                {64, "Best"},
                                {fivedays ? 71 : 72, fivedays ? "5wi" : "5w"},
                                {fivedays ? 75 : 77, fivedays ? "10wm" : "4w"}}));
    // In fiftyover, maidens, runs and wickets start one column further left, so runs move from 21
    // to 20. The last figure is tenWicketMatches in both programs, though one heads it 10wm and
    // the other 4w.
    const int shift = fivedays ? 0 : 1;
    EXPECT_EQ(t.row(21), rowOf({{4, "20.5"},
                                {11 - shift, "   3"},
                                {21 - shift, " 250"},
                                {29 - shift, "  10"},
                                {37, " 25.0"},
                                {45, " 12.5"},
                                {54, "12.00"},
                                {63, " 5/43"},
                                {fivedays ? 71 : 72, "   1"},
                                {fivedays ? 76 : 77, "   2"}}));
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

// Overs are whole overs, a point and the odd balls, not a decimal fraction: 125 = 20 * 6 + 5 gives
// 20.5. The figure is right aligned, so 20.5 fills columns 4 to 7 and 1000.1 columns 2 to 7.
TEST_P(PlayerProfileTest, OversEndAtColumnSeven) {
    struct Case {
        int balls;
        int column;
        std::string text;
    };
    for (const Case& c : {Case{125, 4, "20.5"}, Case{6, 5, "1.0"}, Case{0, 5, "0.0"},
                          Case{600, 3, "100.0"}, Case{6001, 2, "1000.1"}}) {
        testing::ScriptedApp session(GetParam());
        writeTeam(session.workspace, file(), "ENG", "England",
                  {hardwick([&](PlayerRecord& p) { p.ballsBowled = c.balls; })});
        session.keys.press(keys::kEscape);
        showPlayerProfile(session.app, file(), 0);
        // Eight columns are compared, so the blank after the figure counts too: for 125 balls, 3
        // blanks, 4 characters and 8 - 4 + 1 - 4 = 1 blank.
        EXPECT_EQ(session.row(21).substr(0, 8),
                  std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.text +
                      std::string(static_cast<std::size_t>(8 - c.column + 1 - c.text.size()), ' '))
            << c.balls;
    }
}

// The changes take away the divisors: 2 innings less 2 not outs leave no dismissal, no balls faced
// no strike rate, no wickets neither bowling average nor strike rate, and no balls bowled no
// economy. Dashes must stand in those places.
TEST_P(PlayerProfileTest, FiguresThatCannotBeWorkedOut) {
    writeEngland({hardwick([](PlayerRecord& p) {
        p.innings = 2;
        p.notOuts = 2;
        p.ballsFaced = 0;
        p.highestNotOut = 0;
        p.wickets = 0;
        p.bestWickets = 0;
        p.bestRuns = 0;
        p.ballsBowled = 0;
    })});
    t.keys.press(keys::kEscape);

    showPlayerProfile(app, file(), 0);

    // substr counts from 0, so offset 32 is column 33. The 120 has no star here because
    // highestNotOut is 0.
    EXPECT_EQ(t.row(16).substr(32, 22), "120       -.-       - ");
    const std::string row = t.row(21);
    EXPECT_EQ(row.substr(36, 5), "  -.-");
    EXPECT_EQ(row.substr(44, 5), "  -.-");
    EXPECT_EQ(row.substr(53, 5), isFivedays() ? "  -.-" : " -.- ");
    EXPECT_EQ(row.substr(62, 5), " -/- ");
}

TEST_P(PlayerProfileTest, KeeperIsShownAsSuchAndOddNamesAreEvenedForCentring) {
    writeEngland({playedPlayer(1, "Sam Quillford", [](PlayerRecord& p) {
        p.bowlingStyle = "Keeper";
        p.matches = 0;
    })});
    t.keys.press(keys::kEscape);

    showPlayerProfile(app, file(), 0);

    // Thirteen letters count as fourteen, so the name starts at 40 - 7 = 33, while the twelve of
    // TOM HARDWICK start at 40 - 6 = 34.
    EXPECT_EQ(t.row(4), rowOf({{33, "SAM QUILLFORD"}}));
    EXPECT_EQ(t.row(10), rowOf({{1, "Other: Wicket Keeper"}}));
    EXPECT_EQ(t.row(16).substr(0, 5), "    0") << "a player without matches is still shown";
}

TEST_P(PlayerProfileTest, BackspaceGoesBackAndStaysOnTheFirstPlayer) {
    PlayerRecord second = playedPlayer(2, "Sam Quillford");
    writeEngland({hardwick(), second});

    // Backspace on the first player shows him again, x moves on to the second, Backspace returns
    // and Escape ends, so the shots are first, first, second, first.
    showEveryPlayer({keys::kBackspace, "x", keys::kBackspace, keys::kEscape});

    ASSERT_EQ(log.shots().size(), 4u);
    for (std::size_t i : {0u, 1u, 3u})
        EXPECT_TRUE(log.shots()[i].contains("TOM HARDWICK")) << i;
    EXPECT_TRUE(log.shots()[2].contains("SAM QUILLFORD"));
}

TEST_P(PlayerProfileTest, EveryRecordTakesAKeyButOnlyPlayersHaveAPage) {
    writeEngland({hardwick(), playedPlayer(3, "Sam Quillford")});

    // One key for each slot, though just two hold players. An empty slot leaves the former page
    // standing and still takes a key, and the walk ends after the last slot without Escape.
    showEveryPlayer(std::vector<std::string>(kPlayerSlots, "x"));

    ASSERT_EQ(log.shots().size(), static_cast<std::size_t>(kPlayerSlots));
    EXPECT_TRUE(log.shots()[1].contains("TOM HARDWICK")) << "slot 2 holds no player";
    EXPECT_TRUE(log.shots()[2].contains("SAM QUILLFORD"));
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST_P(PlayerProfileTest, EscapeEndsTheProfiles) {
    writeEngland({hardwick(), playedPlayer(2, "Sam Quillford")});

    showEveryPlayer({keys::kEscape});

    EXPECT_EQ(log.shots().size(), 1u);
    EXPECT_TRUE(t.screen.contains("TOM HARDWICK"));
}

TEST_P(PlayerProfileTest, GivenPlayerIsShownAlone) {
    writeEngland({hardwick(), playedPlayer(2, "Sam Quillford")});
    // With a slot given, Backspace does not lead to the player before; the call ends after this
    // one key.
    t.keys.press(keys::kBackspace);

    showPlayerProfile(app, file(), 2);

    EXPECT_EQ(log.shots().size(), 1u);
    EXPECT_TRUE(t.screen.contains("SAM QUILLFORD"));
}

TEST_P(PlayerProfileTest, NameWithoutACodeAsksForTheTeam) {
    writeEngland({hardwick()});
    t.keys.when("Enter 3 letter code: ").press(keys::kEscape);

    // The extension alone is a file name without a team code, so the code is asked for, and Escape
    // at that question makes the call return false.
    EXPECT_FALSE(showPlayerProfile(app, t.app.teamExtension(), 0));

    EXPECT_TRUE(t.row(1).starts_with("PLAYER BY PLAYER STATS VIEWER"));
}

TEST_P(PlayerProfileTest, MissingFileIsReported) {
    t.keys.type("x");

    showPlayerProfile(app, file(), 0);

    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_FALSE(t.screen.contains("Player Profile"));
    EXPECT_FALSE(t.workspace.exists(file()));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, PlayerProfileTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
