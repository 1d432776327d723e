/*
 * Drives the one-day match setup from the overs question to the toss with scripted keys, random
 * draws and a clock that records pauses, then checks what it leaves in the match state, on the
 * screen and in score.txt and comm.txt. Tests queue their answers against the prompt texts before
 * the setup runs, mostly through two helpers that stop at the venue or go on to the toss. Scripted
 * draws must fit the answers, because a user who wins the toss chooses by key where the computer
 * uses a draw. Two tests build their own App so that they can watch the keyboard or log file reads
 * during the setup.
 */
#include "engine_oneday/match_setup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "match_driver.h"
#include "match_setup_fixture.h"
#include "platform/workspace.h"
#include "screen_watch.h"
#include "scripted_app.h"
#include "stats/careers.h"
#include "teams/team_file.h"

namespace tv {
namespace {

constexpr std::string_view kOversMessage =
    "A ODI must be played with 25 to 50 overs for each innings";
// Serves both as a prompt to answer and as the sign, in the pace test, that the question is on
// screen.
constexpr std::string_view kChangeOrder = "Do you want to change the team/batting order";
// The trailing blanks belong to the text that is looked for, so trimming them changes what the
// script waits on.
constexpr std::string_view kSameTeam = "YOU CANNOT SELECT THE SAME TEAM AS YOURS AND OPPONENT   ";

// Draws of the toss with the computer playing both: the caller, team 2's call, the coin
// (heads, team 1's) and the winner's choice (to bat).
const std::vector<float> kEnglandWinsAndBats = {0.9f, 0.9f, 0.9f, 0.2f};
// With the user playing: team 2 calls tails, the coin falls heads and the user chooses.
const std::vector<float> kUserWinsTheToss = {0.1f, 0.1f, 0.9f};

// What the user answers from the overs to the pitch.
struct Answers {
    // Kept as text because it is typed; the Return key is added when the answer is queued.
    std::string overs = "50";
    // The default suits the draws set in SetUp. A test that turns this on up to the toss also has
    // to script the user's draws.
    bool userPlays = false;
    bool fast = true;
    std::string venue = "Lord's";
};

// Every team file read, in order: how often the setup goes back to a team's file.
class ReadLog : public Workspace {
  public:
    using Workspace::Workspace;
    // The name is logged before the read is passed on, so a read that fails is counted too.
    Status readFile(std::string_view name, std::string& bytes) const override {
        reads.emplace_back(name);
        return Workspace::readFile(name, bytes);
    }
    // Mutable because readFile is const in the interface and still has to record the call.
    mutable std::vector<std::string> reads;
};

class OneDaySetupTest : public testing::MatchSetupFixture {
  protected:
    OneDaySetupTest() : MatchSetupFixture(Program::kFiftyover, setUpOneDayMatch) {}

    void SetUp() override {
        MatchSetupFixture::SetUp();
        // Set after the base's SetUp, so England winning and batting is what a test gets unless it
        // assigns t.random again before running.
        t.random = Random::scripted(kEnglandWinsAndBats);
    }

    // Stops short of the venue so that a test can press Escape there or give its own venue and
    // pitch answers. ENG is typed first in both modes and so becomes team 1; only the wording of
    // the two team prompts depends on who plays.
    void typeUpToVenue(const Answers& a) {
        t.keys.when("Overs:").type(a.overs + "\r");
        t.keys.when("Do you want to control a team: ").type(a.userPlays ? "y" : "n");
        t.keys.when(a.userPlays ? "SELECT YOUR TEAM" : "SELECT TEAM 1").type("ENG\r");
        t.keys.when(a.userPlays ? "SELECT OPPONENTS" : "SELECT TEAM 2").type("AUS\r");
        t.keys.when("Do you want to play in FAST mode").type(a.fast ? "y" : "n");
    }

    void typeUpToToss(const Answers& a) {
        typeUpToVenue(a);
        t.keys.when("Venue:").type(a.venue + "\r");
        // Key 2 is the normal pitch, stored as 0 in match.pitch; key 3 is the poor one, stored as
        // -1.
        t.keys.when("PITCH CONDITION").type("2");
        // Queued only for a user, since the computer's game does not ask it and the key would be
        // left over in the keysLeft checks.
        if (a.userPlays) t.keys.when(std::string(kChangeOrder)).type("n");
    }
};

struct OversCase {
    std::string name;
    std::string typed;
    bool accepted;
};

// GoogleTest finds this overload by argument type and prints the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const OversCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class OversTest : public OneDaySetupTest, public ::testing::WithParamInterface<OversCase> {};

TEST_P(OversTest, OnlyTwentyFiveToFiftyAreAccepted) {
    const OversCase& c = GetParam();
    t.keys.when("Overs:").type(c.typed + "\r");
    if (c.accepted) {
        t.keys.when("Do you want to control a team: ").type("n");
        // Reaching the team prompt already proves the overs were accepted, so the setup is left
        // here. The count stays in the match: 25 typed gives 25 afterwards.
        t.keys.when("SELECT TEAM 1").press(keys::kEscape);
    } else {
        // The refusal asks again, and 0 is the way out. After "24" and then "0" the match
        // therefore holds 0, not 24.
        t.keys.when(std::string(kOversMessage)).type("0\r");
    }
    run();
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(match.oversPerInnings, c.accepted ? std::stoi(c.typed) : 0);
    EXPECT_EQ(t.screen.contains(kOversMessage), !c.accepted);
}

// The cases sit on both sides of each limit: 24 and 25, 50 and 51. The lambda turns the case names
// into test names, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Overs, OversTest,
                         ::testing::Values(OversCase{"TwentyFourIsTooFew", "24", false},
                                           OversCase{"FiftyOneIsTooMany", "51", false},
                                           OversCase{"TwentyFiveIsTheFewest", "25", true},
                                           OversCase{"FiftyIsTheMost", "50", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(OneDaySetupTest, NoOversLeavesAtOnce) {
    t.keys.when("Overs:").type("0\r");
    EXPECT_FALSE(run());
    EXPECT_EQ(match.oversPerInnings, 0);
    EXPECT_FALSE(t.screen.contains("control a team"));
    EXPECT_FALSE(t.workspace.exists("score.txt"));
}

TEST_F(OneDaySetupTest, EscapeAtTheVenueLeavesWithoutCountingTheMatch) {
    typeUpToVenue(Answers{});
    // Escape comes after some text has been typed, so a half-entered venue must not be taken as an
    // answer.
    t.keys.when("Venue:").type("Oval").press(keys::kEscape);
    EXPECT_FALSE(run());
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(matchesOf("ENG.src"), 0);
    EXPECT_FALSE(t.workspace.exists("score.txt"));
}

TEST_F(OneDaySetupTest, OpponentMustBeAnotherTeam) {
    t.keys.when("Overs:").type("50\r");
    t.keys.when("Do you want to control a team: ").type("y");
    t.keys.when("SELECT YOUR TEAM").type("ENG\r");
    // Lower case on purpose: "eng" has to be recognised as the ENG already chosen.
    t.keys.when("SELECT OPPONENTS").type("eng\r");
    // The refusal itself acts as the next prompt, and the second answer replaces the first as team
    // 2.
    t.keys.when(std::string(kSameTeam)).type("AUS\r");
    t.keys.when("Do you want to play in FAST mode").type("y");
    t.keys.when("ENGLAND VS AUSTRALIA").press(keys::kEscape);
    run();
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(match.teamFileName2, "AUS.src");
    EXPECT_EQ(match.team2Name, "Australia");
}

TEST_F(OneDaySetupTest, TwoFilesOfTheSameTeamEndTheSetupAfterAKeyThatIsShown) {
    // The copy has another file name but the same team name and code inside, so it passes as a
    // different file and is caught only by what it contains.
    ASSERT_TRUE(t.workspace.copy("ENG.src", "EN2.src").isOk());
    t.keys.when("Overs:").type("50\r");
    t.keys.when("Do you want to control a team: ").type("n");
    t.keys.when("SELECT TEAM 1").type("ENG\r");
    t.keys.when("SELECT TEAM 2").type("EN2\r");
    t.keys.when("Please restart the game with different teams").type("x");
    EXPECT_FALSE(run());
    EXPECT_TRUE(t.screen.contains("Team names or codes are the same"));
    // The x at the end is the key just pressed, echoed straight after the message.
    EXPECT_TRUE(t.screen.contains("Please restart the game with different teamsx"));
    EXPECT_FALSE(t.screen.contains("FAST mode"));
}

TEST_F(OneDaySetupTest, PitchIsDescribedAndHeldForTwoSeconds) {
    typeUpToVenue(Answers{});
    t.keys.when("Venue:").type("\r");
    // The x is not one of the choices and must be passed over; the 3 that follows is the answer.
    t.keys.when("PITCH CONDITION").type("x3");
    std::vector<std::string> rows;
    // The rows are copied during the pause because later screens reuse them; row 7, for one, ends
    // up with the toss text. The check for empty keeps the first two-second pause only.
    t.clock.onPause = [&](double seconds) {
        if (seconds == 2 && rows.empty())
            for (int r = 7; r <= 9; ++r)
                rows.push_back(trimmed(t.row(r)));
    };
    run();
    EXPECT_EQ(match.pitch, -1);
    EXPECT_EQ(rows, (std::vector<std::string>{"Pitch condition: POOR",
                                              "This is a very poorly prepared pitch.",
                                              "The bowlers will obviously have the upper hand"}));
    EXPECT_EQ(transcriptLines("score.txt").at(5), "Pitch Condition: Poor");
}

struct PaceCase {
    std::string name;
    bool userPlays;
    bool fast;
    // The complete list in order, so an extra, missing or swapped pause fails the test.
    std::vector<double> pauses;
    bool teamOneShown;
    bool teamTwoShown;
};

void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

class PaceTest : public OneDaySetupTest, public ::testing::WithParamInterface<PaceCase> {};

// The pitch holds 2 seconds; the line-ups 3 each; the coin 1 before and after; the toss text 3;
// the match line 3 when team 1 bats first.
TEST_P(PaceTest, LineUpsAndTossPausesFollowControlAndPace) {
    const PaceCase& c = GetParam();
    // The user's script is one draw shorter: the choice to bat comes from the t key at "Bat/Bowl
    // first?" instead of a fourth draw.
    t.random = Random::scripted(c.userPlays ? kUserWinsTheToss : kEnglandWinsAndBats);
    std::vector<std::string> rowOneAtTheQuestion;
    // Row 1 is sampled as the setup turns to the keyboard, which is the one moment a fast game
    // shows the user's line-up, as no pause holds it.
    testing::WatchedKeyboard keyboard(t.keys, [&] {
        if (t.screen.contains(kChangeOrder)) rowOneAtTheQuestion.push_back(trimmed(t.row(1)));
    });
    // Built by hand instead of calling run(), so that the setup reads its keys through the
    // watching keyboard.
    App app(t.screen, keyboard, t.clock, t.workspace, t.random, Program::kFiftyover);
    typeUpToToss(Answers{.userPlays = c.userPlays, .fast = c.fast});
    if (c.userPlays) t.keys.when("Bat/Bowl first?").type("t");
    setUpOneDayMatch(app, match, transcripts);
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.clock.pauses(), c.pauses);
    EXPECT_EQ(match.fastMode, c.fast ? 1 : -1);
    EXPECT_EQ(match.tossText, "ENGLAND WON THE TOSS AND ELECTED TO BAT FIRST");
    if (c.userPlays) {
        EXPECT_EQ(rowOneAtTheQuestion, std::vector<std::string>{"ENGLAND Line Up"});
    }
    // The size is tested first because a fast game has no line-up pause to look at. In slow games
    // the first two recorded screens are the line-ups, team 1 and then team 2.
    const bool shownAtPause =
        !screensAtLongPauses.empty() && screensAtLongPauses[0].contains("ENGLAND Line Up");
    EXPECT_EQ(shownAtPause || !rowOneAtTheQuestion.empty(), c.teamOneShown);
    const bool teamTwoShown =
        screensAtLongPauses.size() > 1 && screensAtLongPauses[1].contains("AUSTRALIA Line Up");
    EXPECT_EQ(teamTwoShown, c.teamTwoShown);
}

// The closing 3 is there because England, team 1, bats first in both slow cases.
const std::vector<double> kSlowPauses = {2, 3, 3, 1, 1, 3, 3};

INSTANTIATE_TEST_SUITE_P(
    Pace, PaceTest,
    ::testing::Values(PaceCase{"ComputerFast", false, true, {2}, false, false},
                      PaceCase{"ComputerSlow", false, false, kSlowPauses, true, true},
                      PaceCase{"UserFast", true, true, {2}, true, false},
                      PaceCase{"UserSlow", true, false, kSlowPauses, true, true}),
    [](const auto& info) { return info.param.name; });

// In fast mode with the computer playing both, the team files are read after the last answer
// only to count the match: no line-up is drawn.
TEST_F(OneDaySetupTest, FastComputerMatchDrawsNoLineUp) {
    // Opened on the fixture's own directory, so it sees the same team files while recording the
    // reads.
    ReadLog log(t.directory.path());
    std::size_t readsAtLastKey = 0;
    // Each call overwrites the mark, so after the run it holds the number of reads made before the
    // last key.
    testing::WatchedKeyboard keyboard(t.keys, [&] { readsAtLastKey = log.reads.size(); });
    App app(t.screen, keyboard, t.clock, log, t.random, Program::kFiftyover);
    Transcripts own(app);
    typeUpToToss(Answers{});
    setUpOneDayMatch(app, match, own);
    // Fatal, because with keys left over the mark would not stand for the last answer.
    ASSERT_EQ(t.keys.keysLeft(), 0u);
    const std::vector<std::string> afterLastKey(log.reads.begin() + readsAtLastKey,
                                                log.reads.end());

    log.reads.clear();
    // Calling the counting step alone yields the reads to expect, so the test need not fix their
    // number. The log is cleared first, after the setup's reads have been copied out.
    ASSERT_TRUE(countMatchStart(log, "ENG.src", "AUS.src").isOk());
    std::vector<std::string> countingReads;
    for (const std::string& name : log.reads)
        if (name.ends_with(".src")) countingReads.push_back(name);
    std::vector<std::string> teamReads;
    for (const std::string& name : afterLastKey)
        if (name.ends_with(".src")) teamReads.push_back(name);
    // Order and repeats are compared as well, so a single further read of a team file for a
    // line-up would fail.
    EXPECT_EQ(teamReads, countingReads);
}

struct VenueCase {
    std::string name;
    std::string venue;
    // The line in score.txt, with a small "vs"; the screen line has "VS" and also treats a venue
    // of blanks differently.
    std::string fileLine;
    std::string matchLine;
};

void PrintTo(const VenueCase& c, std::ostream* os) {
    *os << c.name;
}

class VenueTest : public OneDaySetupTest, public ::testing::WithParamInterface<VenueCase> {};

TEST_P(VenueTest, VenueJoinsTheMatchLines) {
    const VenueCase& c = GetParam();
    typeUpToToss(Answers{.venue = c.venue});
    run();
    EXPECT_EQ(transcriptLines("score.txt").at(3), c.fileLine);
    EXPECT_EQ(oneDayMatchLine(match), c.matchLine);
    // Centred with the blanks of the venue counted: it starts further left.
    const std::size_t width = c.matchLine.size();
    // Columns count from 1 and string positions from 0, hence the -1. With "Lord's" the line is 30
    // wide: (80 - 30) / 2 = 25, so it starts at position 24.
    const auto start = static_cast<std::size_t>(Random::nearest((80.0 - width) / 2) - 1);
    EXPECT_EQ(t.row(4).find("ENGLAND"), start);
    EXPECT_EQ(t.row(4).substr(start, width), c.matchLine);
}

// An empty venue drops the "at" from both lines. One of only spaces drops it from the file line
// but keeps it, blanks included, on the screen. Leading spaces before a name stay in both.
INSTANTIATE_TEST_SUITE_P(
    Venues, VenueTest,
    ::testing::Values(VenueCase{"Named", "Lord's", "ENGLAND vs AUSTRALIA at Lord's",
                                "ENGLAND VS AUSTRALIA at Lord's"},
                      VenueCase{"Empty", "", "ENGLAND vs AUSTRALIA", "ENGLAND VS AUSTRALIA"},
                      VenueCase{"OnlySpaces", "   ", "ENGLAND vs AUSTRALIA",
                                "ENGLAND VS AUSTRALIA at    "},
                      VenueCase{"LeadingSpaces", "  Oval", "ENGLAND vs AUSTRALIA at   Oval",
                                "ENGLAND VS AUSTRALIA at   Oval"}),
    [](const auto& info) { return info.param.name; });

TEST_F(OneDaySetupTest, TranscriptsStartWithTheSameHeaderAndTheOldCommentaryIsReplaced) {
    ASSERT_TRUE(t.workspace.writeFileAtomic("comm.txt", "an old match\r\n").isOk());
    ASSERT_TRUE(t.workspace.writeFileAtomic("score.txt", "an old score\r\n").isOk());
    typeUpToToss(Answers{});
    run();
    // Compared exactly, so the differing widths of the blank lines matter. Other tests read the
    // match, overs and pitch lines by their positions here, 3, 4 and 5.
    const std::vector<std::string> header = {
        "Date: 06-15-1996",
        "",
        "  ",
        "ENGLAND vs AUSTRALIA at Lord's",
        "50 overs match",
        "Pitch Condition: Normal",
        " ",
        "ENGLAND WON THE TOSS AND ELECTED TO BAT FIRST",
        "  ",
        std::string(37, ' ') + "-X-",
        "   ",
    };
    EXPECT_EQ(transcriptLines("score.txt"), header);
    EXPECT_EQ(transcriptLines("comm.txt"), header);

    // Shows that the commentary stays open for the innings: a line written after the setup lands
    // behind the header instead of replacing it.
    transcripts.comm.line("0.1  first ball");
    transcripts.comm.flush();
    const std::vector<std::string> comm = transcriptLines("comm.txt");
    ASSERT_EQ(comm.size(), header.size() + 1);
    EXPECT_EQ(comm.back(), "0.1  first ball");
}

struct HeaderLineCase {
    std::string name;
    std::string overs;
    std::string row8;
};

void PrintTo(const HeaderLineCase& c, std::ostream* os) {
    *os << c.name;
}

class HeaderLineTest : public OneDaySetupTest,
                       public ::testing::WithParamInterface<HeaderLineCase> {};

// For 25 overs a bowler gets 25 / 5 = 5, and the restrictions, 30 percent or 7.5, are shown as 7.
TEST_P(HeaderLineTest, RowEightGivesTheQuotaAndTheRestrictions) {
    const HeaderLineCase& c = GetParam();
    typeUpToToss(Answers{.overs = c.overs});
    run();
    EXPECT_EQ(trimmed(t.row(8)), c.row8);
    EXPECT_EQ(transcriptLines("score.txt").at(4), c.overs + " overs match");
}

INSTANTIATE_TEST_SUITE_P(
    Overs, HeaderLineTest,
    ::testing::Values(HeaderLineCase{"Fifty", "50",
                                     "50Over Match   Max overs/bowler: 10    Field Restr: 15 ovrs"},
                      HeaderLineCase{"TwentyFive", "25",
                                     "25Over Match   Max overs/bowler: 5    Field Restr: 7 ovrs"}),
    [](const auto& info) { return info.param.name; });

struct LimitsCase {
    std::string name;
    int overs;
    // In overs, while match.bowlerQuota is in balls; the test multiplies by 6.
    int quotaOvers;
    int restrictionOvers;
};

void PrintTo(const LimitsCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no fixture, as oneDayLimits works on a bare MatchState with the overs filled in.
class LimitsTest : public ::testing::TestWithParam<LimitsCase> {};

// The two figures round differently. For 33 overs the quota is 6.6, taken up to 7, but the
// restrictions are 9.9, cut to 9. The quota turns between 27 (5.4, so 5) and 28 (5.6, so 6).
TEST_P(LimitsTest, QuotaIsAFifthOfTheOversToTheNearestAndRestrictionsThirtyPercent) {
    const LimitsCase& c = GetParam();
    MatchState match;
    match.oversPerInnings = c.overs;
    oneDayLimits(match);
    EXPECT_EQ(match.bowlerQuota, 6 * c.quotaOvers);
    EXPECT_EQ(match.restrictionOvers, c.restrictionOvers);
    EXPECT_EQ(match.inningsBalls, 6 * c.overs);
}

INSTANTIATE_TEST_SUITE_P(
    Overs, LimitsTest,
    ::testing::Values(LimitsCase{"TwentyFive", 25, 5, 7}, LimitsCase{"TwentySeven", 27, 5, 8},
                      LimitsCase{"TwentyEight", 28, 6, 8}, LimitsCase{"ThirtyThree", 33, 7, 9},
                      LimitsCase{"ThirtyEight", 38, 8, 11}, LimitsCase{"FortyEight", 48, 10, 14},
                      LimitsCase{"Fifty", 50, 10, 15}),
    [](const auto& info) { return info.param.name; });

TEST_F(OneDaySetupTest, FinishedSetupHandsTheFirstInningsOver) {
    // Only the third draw, the coin, differs from the default script: it falls tails, so team 2's
    // call wins.
    t.random = Random::scripted({0.9f, 0.9f, 0.1f, 0.2f});  // Australia win and bat
    typeUpToToss(Answers{});
    EXPECT_TRUE(run());
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(match.oversPerInnings, 50);
    EXPECT_EQ(match.userControl, -1);
    EXPECT_EQ(match.teamFileName1, "ENG.src");
    EXPECT_EQ(match.teamFileName2, "AUS.src");
    EXPECT_EQ(match.team1Code, "ENG");
    EXPECT_EQ(match.team2Code, "AUS");
    EXPECT_EQ(match.venue, "Lord's");
    EXPECT_EQ(match.pitch, 0);
    EXPECT_EQ(match.tossResult, "Tails");
    EXPECT_EQ(match.tossText, "AUSTRALIA WON THE TOSS AND ELECTED TO BAT FIRST");
    // Australia bat first yet remain team 2: the file names and codes keep the order of selection,
    // and only the batting and fielding fields follow the toss.
    EXPECT_EQ(match.firstBattingTeam, 2);
    EXPECT_EQ(match.battingTeamName, "Australia");
    EXPECT_EQ(match.battingTeamCode, "AUS");
    EXPECT_EQ(match.fieldingTeamName, "England");
    EXPECT_EQ(match.fieldingTeamCode, "ENG");
    // Batting cards come from team 2's sheet because that side bats; the bowling cards below are
    // filled from England. Names are compared at their fixed widths, 20 for the full name and 15
    // for the short one.
    EXPECT_EQ(match.battingCards[1].name, fixedWidth(match.teamSheet2.players[1].name, 20));
    EXPECT_EQ(match.battingCards[1].average, match.teamSheet2.players[1].battingAverage);
    EXPECT_EQ(match.bowlingCards[3].name, fixedWidth("Harry Blackwood", 20));
    EXPECT_EQ(match.bowlingCards[3].shortName, fixedWidth("Blackwood", 15));
    EXPECT_EQ(match.bowlingCards[3].average, 44);
    EXPECT_EQ(match.battingCards[1].howOut, kHasNotBatted);
    // In balls: 50 / 5 = 10 overs, times 6.
    EXPECT_EQ(match.bowlerQuota, 60);
    EXPECT_EQ(match.restrictionOvers, 15);
    // One for each side after a finished setup, against none when it is left at the venue.
    EXPECT_EQ(matchesOf("ENG.src"), 1);
    EXPECT_EQ(matchesOf("AUS.src"), 1);
    EXPECT_NE(t.row(4).find("ENGLAND VS AUSTRALIA at Lord's"), std::string::npos);
    EXPECT_EQ(t.row(7).substr(0, 47), "AUSTRALIA WON THE TOSS AND ELECTED TO BAT FIRST");
}

}  // namespace
}  // namespace tv
