/*
 * Runs the whole match setup against scripted keys and checks which teams it accepts. The fixture
 * installs two sound teams and one with three players, and each test queues answers in the order
 * the prompts appear, then runs the setup of the program under test. An empty key script at the
 * end shows that the expected prompts all came. Tests that must see a message while it stands wrap
 * the keyboard in a watcher and build their own App around it. The later tests call elevenCanPlay
 * and headerDate directly, without the prompts.
 */
#include "match/setup_steps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "commentary/transcript.h"
#include "engine_oneday/match_setup.h"
#include "engine_test/match_setup.h"
#include "match_driver.h"
#include "screen_watch.h"
#include "scripted_app.h"
#include "team_fixture.h"
#include "teams/team_file.h"

namespace tv {
namespace {

// A team file that creation left part-made: the team, the marker and only the first players.
void writePartMadeTeam(Workspace& workspace, const std::string& fileName, int players) {
    TeamFile file = TeamFile::create(fileName);
    PlayerRecord team;
    // The team's own record has the same type as a player's, and the code by which the team is
    // picked goes into its battingStyle field.
    team.name = "Halfway";
    team.battingStyle = "HLF";
    file.write(kTeamRecord, team);
    file.write(kMarkerRecord, markerRecord());
    for (int n = 1; n <= players; ++n)
        file.write(n, testing::careerPlayer(n, "Partial Player " + std::to_string(n)));
    ASSERT_TRUE(file.commit(workspace).isOk());
}

bool holdsControlByte(std::string_view text) {
    for (char c : text) {
        // Plain char may be signed, and then a code page 437 letter such as 0x82 would be -126,
        // less than a blank, and count as a control byte. As unsigned it is 130 and passes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < ' ' || byte == 0x7f) return true;
    }
    return false;
}

struct ProgramCase {
    std::string name;
    Program program;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.name;
}

// Both programs through the same cases: the teams are picked alike, the rest differs.
class SetupRefusalTest : public ::testing::TestWithParam<ProgramCase> {
  protected:
    // GoogleTest calls this SetUp before each test; setUp(App&) below, which differs only in the
    // case of one letter, runs the match setup under test. HLF gets players 1 to 3 of the eleven
    // it needs.
    void SetUp() override {
        for (const char* code : {"ENG", "AUS"})
            ASSERT_TRUE(testing::installSampleTeam(t.workspace, program(), code).isOk());
        writePartMadeTeam(t.workspace, teamFileName(program(), "HLF"), 3);
    }

    Program program() const { return GetParam().program; }
    bool fivedays() const { return program() == Program::kFivedays; }
    std::string file(const std::string& code) const { return teamFileName(program(), code); }

    void typeLength() {
        if (fivedays()) {
            t.keys.when("Days:").type("5\r");
        } else {
            t.keys.when("Overs:").type("50\r");
        }
    }

    // From the venue on, the computer playing both and the user changing nothing.
    void typeAfterTheTeams(bool userPlays) {
        // The two programs ask different questions, and the answers have to be queued for just the
        // prompts that come: one left over would make the keysLeft() checks fail.
        if (!fivedays()) t.keys.when("Do you want to play in FAST mode").type("y");
        t.keys.when("Venue:").type("\r");
        if (fivedays()) t.keys.when("HOME TEAM").type("3");
        t.keys.when("PITCH CONDITION").type("2");
        if (fivedays()) t.keys.when("Pitch Condition: ").type(" ");
        if (userPlays) t.keys.when("Do you want to change the team/batting order").type("n");
    }

    bool run() { return setUp(t.app); }

    // Takes the App as a parameter so that a test can pass one with a watched keyboard; run() uses
    // the fixture's own. Both fill the same match and transcripts.
    bool setUp(App& app) {
        return fivedays() ? setUpTestMatch(app, match, transcripts)
                          : setUpOneDayMatch(app, match, transcripts);
    }

    // Looks for control bytes wherever a player's name could have gone: both team sheets, both
    // sets of cards and the two text files written during setup. It needs a setup that succeeded,
    // since a text file that cannot be read fails the check.
    void expectNoNamelessPlayer() {
        for (std::size_t i = 1; i <= kPlayingEleven; ++i) {
            for (const TeamSheet* sheet : {&match.teamSheet1, &match.teamSheet2})
                EXPECT_FALSE(holdsControlByte(trimRight(sheet->players[i].name))) << i;
            EXPECT_FALSE(holdsControlByte(match.battingCards[i].name)) << i;
            EXPECT_FALSE(holdsControlByte(match.bowlingCards[i].shortName)) << i;
        }
        for (const char* name : {"score.txt", "comm.txt"}) {
            std::vector<std::string> lines;
            ASSERT_TRUE(t.workspace.readLines(name, lines).isOk());
            for (const std::string& line : lines)
                EXPECT_FALSE(holdsControlByte(line)) << name;
        }
    }

    // Has to be declared before transcripts, which is built from t.app: members are constructed in
    // the order of their declaration.
    testing::ScriptedApp t{GetParam().program};
    MatchState match;
    Transcripts transcripts{t.app};
};

TEST_P(SetupRefusalTest, PartMadeTeamIsRefusedAndAnotherPicked) {
    typeLength();
    t.keys.when("Do you want to control a team: ").type("n");
    t.keys.when("SELECT TEAM 1").type("HLF\r");
    // The second code is tied to the refusal message, not to the title, so it is typed only if HLF
    // was turned down and the picker is still waiting for a team.
    t.keys.when(std::string(kTooFewPlayers)).type("ENG\r");
    t.keys.when("SELECT TEAM 2").type("AUS\r");
    typeAfterTheTeams(false);
    EXPECT_TRUE(run());
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(match.team1Name, "England");
    EXPECT_EQ(match.teamFileName1, file("ENG"));
    expectNoNamelessPlayer();
}

TEST_P(SetupRefusalTest, PartMadeOpponentIsRefusedAndAnotherPicked) {
    typeLength();
    t.keys.when("Do you want to control a team: ").type("n");
    t.keys.when("SELECT TEAM 1").type("ENG\r");
    // Typed in lower case, the code still finds the part-made team: the refusal expected next is
    // about its players, not about an unknown code.
    t.keys.when("SELECT TEAM 2").type("hlf\r");
    t.keys.when(std::string(kTooFewPlayers)).type("AUS\r");
    typeAfterTheTeams(false);
    EXPECT_TRUE(run());
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(match.team2Name, "Australia");
    EXPECT_EQ(match.teamFileName2, file("AUS"));
    expectNoNamelessPlayer();
}

TEST_P(SetupRefusalTest, RefusalStandsOnRowTwentyThreeUnderTheTitle) {
    typeLength();
    t.keys.when("Do you want to control a team: ").type("y");
    t.keys.when("SELECT YOUR TEAM").type("HLF\r");
    std::vector<std::string> rows;
    // Escape at the refusal gives up the choice of a team, and with it the setup, which then
    // returns false and leaves no score.txt.
    t.keys.when(std::string(kTooFewPlayers)).press(keys::kEscape);
    // The rows are copied while the message is up, because the screen may show something else by
    // the time setUp returns. Row 23 keeps its leading blanks, which the check of the column
    // depends on.
    testing::WatchedKeyboard keyboard(t.keys, [&] {
        if (t.screen.contains(kTooFewPlayers)) rows = {trimmed(t.row(1)), trimmed(t.row(23))};
    });
    App app(t.screen, keyboard, t.clock, t.workspace, t.random, program());
    EXPECT_FALSE(setUp(app));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "SELECT YOUR TEAM");
    // Centred: 41 columns left, halves to the even neighbour, so from column 20.
    EXPECT_EQ(rows[1], std::string(19, ' ') + std::string(kTooFewPlayers));
    EXPECT_FALSE(t.workspace.exists("score.txt"));
}

// A match records its changes in both team files at its end, so a file that cannot be
// rewritten whole is refused when it is picked, with one line naming it, and another is picked.
TEST_P(SetupRefusalTest, TeamFileThatCannotBeRewrittenIsRefusedByNameAndAnotherPicked) {
    for (const char* code : {"IND", "WIN"})
        ASSERT_TRUE(testing::installSampleTeam(t.workspace, program(), code).isOk());
    const std::filesystem::path readOnly = t.workspace.directory() / file("ENG");
    // Takes the write permission from owner, group and others alike, so that the file can be read
    // but not written. The sample file for AUS gets the other fault, 100 bytes too many at its
    // end.
    std::filesystem::permissions(readOnly,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    std::ofstream(t.workspace.directory() / file("AUS"), std::ios::binary | std::ios::app)
        << std::string(100, '\0');
    // Both files are read before and after the setup, to show that a refused file keeps its bytes.
    std::string englandBefore;
    std::string australiaBefore;
    ASSERT_TRUE(t.workspace.readFile(file("ENG"), englandBefore).isOk());
    ASSERT_TRUE(t.workspace.readFile(file("AUS"), australiaBefore).isOk());
    const std::string readOnlyLine = file("ENG") + " is read-only";
    const std::string tooLongLine = file("AUS") + " is longer than a team file";

    std::vector<std::string> refusals;
    typeLength();
    t.keys.when("Do you want to control a team: ").type("n");
    t.keys.when("SELECT TEAM 1").type("ENG\r");
    t.keys.when(readOnlyLine).type("IND\r");
    t.keys.when("SELECT TEAM 2").type("AUS\r");
    t.keys.when(tooLongLine).type("WIN\r");
    typeAfterTheTeams(false);
    testing::WatchedKeyboard keyboard(t.keys, [&] {
        const std::string row = withoutOuterBlanks(t.row(23));
        // The watcher can run more than once while the same line stands, so a line is noted only
        // when it differs from the last one noted. Two refusals then give exactly two entries, in
        // the order they came.
        if ((row == readOnlyLine || row == tooLongLine) &&
            (refusals.empty() || refusals.back() != row)) {
            refusals.push_back(row);
        }
    });
    App app(t.screen, keyboard, t.clock, t.workspace, t.random, program());
    EXPECT_TRUE(setUp(app));
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(refusals, (std::vector<std::string>{readOnlyLine, tooLongLine}));
    EXPECT_EQ(match.teamFileName1, file("IND"));
    EXPECT_EQ(match.teamFileName2, file("WIN"));
    std::string england;
    std::string australia;
    ASSERT_TRUE(t.workspace.readFile(file("ENG"), england).isOk());
    ASSERT_TRUE(t.workspace.readFile(file("AUS"), australia).isOk());
    EXPECT_EQ(england, englandBefore);
    EXPECT_EQ(australia, australiaBefore);
}

// Moving an empty reserve slot into the eleven leaves a place without a player: the user is
// told and changes the order again.
TEST_P(SetupRefusalTest, EmptyReserveMovedIntoTheElevenSendsTheUserBackToTheOrder) {
    // Slots 1 to 14 are filled and 15 is empty, so the team passes when it is picked and can only
    // become unplayable through a change of order.
    testing::writeNumberedTeam(t.workspace, file("NUM"), {15});
    typeLength();
    t.keys.when("Do you want to control a team: ").type("y");
    t.keys.when("SELECT YOUR TEAM").type("NUM\r");
    t.keys.when("SELECT OPPONENT").type("AUS\r");
    if (!fivedays()) t.keys.when("Do you want to play in FAST mode").type("y");
    t.keys.when("Venue:").type("\r");
    if (fivedays()) t.keys.when("HOME TEAM").type("3");
    t.keys.when("PITCH CONDITION").type("2");
    if (fivedays()) t.keys.when("Pitch Condition: ").type(" ");
    // The answers are written out here because typeAfterTheTeams would decline this question.
    // Moving 5 to 15 swaps the two slots, so the empty one lands at 5 and the eleven is refused;
    // moving 15 to 5 swaps them back.
    t.keys.when("Do you want to change the team/batting order").type("y");
    t.keys.when("Player to move:").type("5\r");
    t.keys.when("New Position:").type("15\r");
    t.keys.when("Press any key to return").press(keys::kEscape);
    t.keys.when(std::string(kTooFewPlayers)).type(" ");
    t.keys.when("Player to move:").type("15\r");
    t.keys.when("New Position:").type("5\r");
    t.keys.when("Press any key to return").press(keys::kEscape);
    // Australia call tails, the coin falls heads and the user bats.
    t.random = Random::scripted({0.1f, 0.1f, 0.9f});
    t.keys.when("Bat/Bowl first?").type("t");
    EXPECT_TRUE(run());
    EXPECT_EQ(trimRight(match.teamSheet1.players[5].name), "Batsman Number 5");
    // The team file is checked as well as the sheet in memory, so that no gap is left in the
    // eleven on disk.
    EXPECT_TRUE(elevenCanPlay(t.workspace, file("NUM")));
    expectNoNamelessPlayer();
}

INSTANTIATE_TEST_SUITE_P(Programs, SetupRefusalTest,
                         ::testing::Values(ProgramCase{"Fivedays", Program::kFivedays},
                                           ProgramCase{"Fiftyover", Program::kFiftyover}),
                         [](const auto& info) { return info.param.name; });

// Slots count from 1. Those from 12 on are reserves, so {12, 13, 18} still leaves a team that can
// play, while {11} alone does not.
struct ElevenCase {
    std::string name;
    std::set<int> emptySlots;
    bool canPlay;
};

void PrintTo(const ElevenCase& c, std::ostream* os) {
    *os << c.name;
}

class ElevenTest : public ::testing::TestWithParam<ElevenCase> {};

TEST_P(ElevenTest, ElevenPlayersWithNamesMustStandInTheFirstElevenSlots) {
    const ElevenCase& c = GetParam();
    testing::ScriptedApp t;
    testing::writeNumberedTeam(t.workspace, "NUM.stc", c.emptySlots);
    EXPECT_EQ(elevenCanPlay(t.workspace, "NUM.stc"), c.canPlay);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, ElevenTest,
    ::testing::Values(ElevenCase{"FullTeam", {}, true},
                      ElevenCase{"OnlyReservesMissing", {12, 13, 18}, true},
                      ElevenCase{"EleventhMissing", {11}, false},
                      ElevenCase{"FirstMissing", {1}, false},
                      ElevenCase{"OnlyThreePlayers", {4, 5, 6, 7, 8, 9, 10, 11}, false}),
    [](const auto& info) { return info.param.name; });

TEST(ElevenNamesTest, BlankOrControlBytesAreNoName) {
    struct Case {
        const char* what;
        std::string name;
        bool canPlay;
    };
    // Only player 4 is changed in a full team, so the verdict hangs on that one name. A hex escape
    // runs on for as long as hex digits follow; here the bracket and the blank end it after two.
    // Byte 0x82 lies above the control range and counts as a letter.
    const Case cases[] = {
        {"a name", "Tom Hardwick", true},
        {"blanks", std::string(20, ' '), false},
        {"zeros", std::string(20, '\0'), false},
        {"a control byte", "Tom\x1b[2JHardwick", false},
        {"a letter of code page 437", "Jos\x82 Ruiz", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScriptedApp t;
        testing::writeNumberedTeam(t.workspace, "NUM.stc");
        PlayerRecord player = testing::numberedPlayer(4);
        player.name = c.name;
        ASSERT_TRUE(writeRecord(t.workspace, "NUM.stc", 4, player).isOk());
        EXPECT_EQ(elevenCanPlay(t.workspace, "NUM.stc"), c.canPlay);
    }
}

TEST(ElevenNamesTest, FileThatCannotBeReadIsLeftToTheLoader) {
    testing::ScriptedApp t;
    // True here means only that there is no reason to refuse the team for its players; the missing
    // file is for the loader to report.
    EXPECT_TRUE(elevenCanPlay(t.workspace, "NONE.stc"));
}

TEST(HeaderDateTest, MonthDayAndYearInTwoTwoAndFourDigits) {
    // Date takes month, day and year in that order, and single digits are padded: 6 and 5 become
    // 06-05.
    EXPECT_EQ(headerDate(Date{6, 5, 1996}), "06-05-1996");
    EXPECT_EQ(headerDate(Date{12, 31, 2026}), "12-31-2026");
}

}  // namespace
}  // namespace tv
