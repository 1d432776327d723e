/*
 * Plays the questions asked before a test match, from the number of days to the toss, and checks
 * the match state, the team files, the transcripts and the screens that result. Helpers queue key
 * strokes, mostly tied to the prompt that must appear first, and nothing happens until
 * setUpTestMatch runs, usually through run(). The helpers build on one another, so a test queues
 * the common answers and then adds its own. Scripted random draws fix the toss where its outcome
 * matters, and a count of keys or draws left over shows whether everything queued was used.
 */
#include "engine_test/match_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "match_setup_fixture.h"
#include "scripted_app.h"
#include "teams/team_csv.h"
#include "teams/team_file.h"

namespace tv {
namespace {

// The keys wait for this text, so its spelling has to match the message on the screen.
constexpr std::string_view kSameTeam = "YOU CANNOT SELECT THE SAME TEAM AS YOURS AND OPPONENT   ";

// Reads in binary so that line ends reach the importer unchanged. A file that cannot be opened
// gives an empty string, not an error.
std::string readSource(const std::string& relative) {
    std::ifstream in(std::string(SOURCE_DIR) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the user answers from the days to the squads.
struct Answers {
    // The defaults make a complete set of answers: the computer plays both sides, team 1 is at
    // home and the pitch is normal. A test names only the fields it changes, in the order declared
    // here, as designated initialisers require.
    bool userPlays = false;
    std::string team1 = "ENG";
    std::string team2 = "AUS";
    std::string venue = "Lord's";
    std::string home = "1";
    std::string pitch = "2";
};

class MatchSetupTest : public testing::MatchSetupFixture {
  protected:
    MatchSetupTest() : MatchSetupFixture(Program::kFivedays, setUpTestMatch) {}

    // Imports a sample team and saves it under a chosen file name, which allows two files to hold
    // the same team. ASSERT_TRUE returns only from this helper, so a failure is recorded but the
    // calling test continues; the method has to return void for the same reason.
    void addTeam(const std::string& sample, const std::string& fileName) {
        TeamFile team = TeamFile::create(fileName);
        std::string error;
        ASSERT_TRUE(importTeamCsv(readSource("data/teams/" + sample + ".csv"), team, error).isOk())
            << error;
        ASSERT_TRUE(team.commit(t.workspace).isOk());
    }

    void typeDays(std::string_view days = "5") {
        t.keys.when("Days:").type(std::string(days) + "\r");
    }

    void typeUpToVenue(const Answers& a) {
        typeDays();
        // This answer decides the next two prompts. With a user the teams are called his and the
        // opponent's, otherwise team 1 and team 2, so waiting for the wrong wording would leave
        // the keys unused.
        t.keys.when("Do you want to control a team: ").type(a.userPlays ? "y" : "n");
        t.keys.when(a.userPlays ? "SELECT YOUR TEAM" : "SELECT TEAM 1").type(a.team1 + "\r");
        t.keys.when(a.userPlays ? "SELECT OPPONENT" : "SELECT TEAM 2").type(a.team2 + "\r");
    }

    void typeUpToToss(const Answers& a) {
        typeUpToVenue(a);
        t.keys.when("Venue:").type(a.venue + "\r");
        t.keys.when("HOME TEAM").type(a.home);
        t.keys.when("PITCH CONDITION").type(a.pitch);
        t.keys.when("Pitch Condition: ").type(" ");
        // The question about the batting order comes only when a user controls a side; queued for
        // a computer match, this key would never be taken.
        if (a.userPlays) t.keys.when("Do you want to change the team/batting order").type("n");
    }
};

TEST_F(MatchSetupTest, TooFewDaysAreRefusedAndAskedAgain) {
    // 2 is refused and 3 accepted, so 3 is the smallest number of days. Escape at the first team
    // then ends the setup, leaving the 3 in the state but no match counted in the team file.
    t.keys.when("Days:").type("2\r");
    t.keys.when("A first class match must be of at least 3 days").type("3\r");
    t.keys.when("Do you want to control a team: ").type("n");
    t.keys.when("SELECT TEAM 1").press(keys::kEscape);
    EXPECT_FALSE(run());
    EXPECT_EQ(match.matchDays, 3);
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(matchesOf("ENG.stc"), 0);
}

TEST_F(MatchSetupTest, NoDaysLeavesAtOnce) {
    // 0 is not treated as too few days: it leaves the setup before any other question is put.
    typeDays("0");
    EXPECT_FALSE(run());
    EXPECT_EQ(match.matchDays, 0);
    EXPECT_FALSE(t.screen.contains("control a team"));
}

TEST_F(MatchSetupTest, EscapeAtTheVenueLeavesWithoutCountingTheMatch) {
    typeUpToVenue(Answers{});
    // Escape drops the half-typed venue as well. Both teams are chosen by now, yet neither the
    // match count nor score.txt has been touched.
    t.keys.when("Venue:").type("Oval").press(keys::kEscape);
    EXPECT_FALSE(run());
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(matchesOf("ENG.stc"), 0);
    EXPECT_FALSE(t.workspace.exists("score.txt"));
}

TEST_F(MatchSetupTest, OpponentMustBeAnotherTeam) {
    // The opponent differs from the first team only in letter case, and it is still refused, so
    // the comparison cannot depend on case.
    Answers answers{.userPlays = true, .team1 = "ENG", .team2 = "eng"};
    typeUpToVenue(answers);
    t.keys.when(std::string(kSameTeam)).type("AUS\r");
    // Seeing both team names shows that the second answer was accepted. The setup is then left,
    // and the state keeps the full file names made from the typed codes.
    t.keys.when("ENGLAND VS AUSTRALIA").press(keys::kEscape);
    run();
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(match.teamFileName1, "ENG.stc");
    EXPECT_EQ(match.teamFileName2, "AUS.stc");
    EXPECT_EQ(match.team2Name, "Australia");
}

TEST_F(MatchSetupTest, TwoFilesOfTheSameTeamEndTheSetup) {
    // EN2 holds England under another file name. The check on typed codes lets it through, and the
    // duplicate is found only by the name or code inside the files.
    addTeam("ENG", "EN2.stc");
    typeUpToVenue(Answers{.team1 = "ENG", .team2 = "EN2"});
    t.keys.when("Please restart the game with different teams").type(" ");
    EXPECT_FALSE(run());
    EXPECT_TRUE(t.screen.contains("Team names or codes are the same"));
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST_F(MatchSetupTest, QuickStartLoadsTheTeamsBeforeTheFirstQuestion) {
    struct Case {
        int days;
        std::string code2;
        bool loaded;
    };
    // Teams are loaded early only for 5 days and when both files can be found. A lower-case code
    // works. With XYZ as the second code not even England is loaded, although its file exists.
    for (const Case& c : {Case{5, "aus", true}, Case{3, "AUS", false}, Case{5, "XYZ", false}}) {
        SCOPED_TRACE(std::to_string(c.days) + " " + c.code2);
        MatchState quick;
        quick.matchDays = c.days;
        quick.teamFileName1 = "ENG";
        quick.teamFileName2 = c.code2;
        // Answering 0 days ends the setup at its first question, so teams present afterwards must
        // have been loaded before it.
        typeDays("0");
        // Called directly because run() works on the fixture's own match, while each case here
        // needs its own preset state.
        setUpTestMatch(t.app, quick, transcripts);
        EXPECT_EQ(quick.teamSheet1.teamName, c.loaded ? "England" : "");
        EXPECT_EQ(quick.team2Name, c.loaded ? "Australia" : "");
        EXPECT_EQ(quick.teamSheet2.players[1].name.substr(0, 14), c.loaded ? "Jack Wollaston" : "");
    }
}

TEST_F(MatchSetupTest, QuickStartStillAsksEveryQuestion) {
    match.matchDays = 5;
    match.teamFileName1 = "ENG";
    match.teamFileName2 = "AUS";
    // The answers are the preset teams the other way round, so the result shows that what the user
    // selects replaces what was preset.
    typeUpToToss(Answers{.team1 = "AUS", .team2 = "ENG"});
    run();
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(match.team1Name, "Australia");
    EXPECT_EQ(match.teamFileName1, "AUS.stc");
    EXPECT_EQ(match.teamFileName2, "ENG.stc");
}

TEST_F(MatchSetupTest, HomeSideAndPitchAreShownAsChosen) {
    struct Case {
        std::string home;
        int homeTeam;
        std::string homeRow;
        std::string pitch;
        int pitchValue;
        std::string secondLine;
        std::string headerLine;
    };
    // Pitch keys 1, 2 and 3 are stored as 1, 0 and -1, so a higher value is a better batting
    // pitch. The home side is stored as the key itself, with 3 for neutral.
    const std::vector<Case> cases = {
        {"1", 1, "HOME TEAM ENGLAND", "1", 1, "This looks like a paradise for the batsmen ",
         "Pitch Condition: Excellent"},
        {"2", 2, "HOME TEAM AUSTRALIA", "2", 0, "This is a pretty good pitch. ",
         "Pitch Condition: Normal"},
        {"3", 3, "NEUTRAL VENUE", "3", -1, "This is a very poorly prepared pitch. ",
         "Pitch Condition: Poor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.homeRow);
        MatchState fresh;
        // One match object serves all the cases, so it is reset to keep the answers of the
        // previous case out of this one.
        match = fresh;
        typeUpToVenue(Answers{});
        // An empty venue is accepted, and the header then leaves out the " at ..." part.
        t.keys.when("Venue:").type("\r");
        // Keys that are no choice are passed over.
        t.keys.when("3. Neutral").type("x" + c.home);
        // The 0 is no pitch choice and is skipped like the x before it. Waiting for the home row
        // also proves that the home side is shown before the pitch is chosen.
        t.keys.when(c.homeRow).type("0" + c.pitch);
        t.keys.when(c.secondLine).type(" ");
        run();
        EXPECT_EQ(match.homeTeam, c.homeTeam);
        EXPECT_EQ(match.pitch, c.pitchValue);
        std::vector<std::string> header = transcriptLines("score.txt");
        ASSERT_GE(header.size(), 5u);
        EXPECT_EQ(header[2], "ENGLAND vs AUSTRALIA") << "no venue given";
        // The pitch differs from case to case, so this line also shows that score.txt starts
        // afresh with each setup.
        EXPECT_EQ(header[4], c.headerLine);
    }
}

// One toss: the draws to feed in, the user's keys, the start of certain screen rows by row number,
// and the outcome. The name becomes part of the test's name.
struct TossCase {
    std::string name;
    bool userPlays;
    std::vector<float> draws;
    std::string keys;
    std::vector<std::pair<int, std::string>> rows;
    std::string tossText;
    int firstBattingTeam;
};

const TossCase kTossCases[] = {
    {"ComputerTeamTwoChoosesTailsAndTeamOneWinsOnHeads",
     false,
     {0.9f, 0.9f, 0.9f, 0.2f},
     "",
     {{3, "Australia chooses tails"}, {5, "Heads"}},
     "ENGLAND WON THE TOSS AND ELECTED TO BAT FIRST",
     1},
    {"ComputerTeamOneWinsAndBowls",
     false,
     {0.1f, 0.9f, 0.9f, 0.9f},
     "",
     {{3, "Australia chooses tails"}, {5, "Heads"}},
     "ENGLAND WON THE TOSS AND ELECTED TO BOWL FIRST",
     2},
    {"ComputerTeamTwoWinsOnTailsAndBowls",
     false,
     {0.9f, 0.9f, 0.1f, 0.9f},
     "",
     {{3, "Australia chooses tails"}, {5, "Tails"}},
     "AUSTRALIA WON THE TOSS AND ELECTED TO BOWL FIRST",
     1},
    {"UserCallsWinsAndBowlsWithL",
     true,
     {0.9f, 0.9f, 0.9f},
     "hl\r",
     {{3, "Toss Heads/Tails: heads"},
      {5, "Heads"},
      {7, "You won the toss"},
      {9, "Bat/Bowl first? l"}},
     "ENGLAND WON THE TOSS AND ELECTED TO BOWL FIRST",
     2},
    {"UserPressesHButTheCallDrawnIsTails",
     true,
     {0.9f, 0.1f, 0.9f, 0.2f},
     "H\r",
     {{3, "Toss Heads/Tails: tails"}, {5, "Heads"}},
     "AUSTRALIA WON THE TOSS AND ELECTED TO BAT FIRST",
     2},
    {"TeamTwoCallsHeadsAgainstTheUserAndWins",
     true,
     {0.1f, 0.9f, 0.9f, 0.9f},
     "",
     {{3, "Australia chooses heads"}, {5, "Heads"}},
     "AUSTRALIA WON THE TOSS AND ELECTED TO BOWL FIRST",
     1},
    {"TeamTwoCallsTailsAndTheUserBatsWithCapitalT",
     true,
     {0.1f, 0.1f, 0.9f},
     "T",
     {{3, "Australia chooses tails"}, {5, "Heads"}, {9, "Bat/Bowl first? t"}},
     "ENGLAND WON THE TOSS AND ELECTED TO BAT FIRST",
     1},
};

class TossTest : public MatchSetupTest, public ::testing::WithParamInterface<TossCase> {};

// The toss screen is replaced as the setup goes on, so the checks use the copy taken at the third
// long pause.
TEST_P(TossTest, ShowsTheCallTheCoinAndTheChoice) {
    const TossCase& c = GetParam();
    // The script has to be in place before run(). It also fixes the number of draws, since the
    // last check requires that none remain.
    t.random = Random::scripted(c.draws);
    typeUpToToss(Answers{.userPlays = c.userPlays});
    // An ENTER left after the toss keys is for the bowler choice when the user fields first.
    t.keys.type(c.keys);
    run();
    // Indexing the third screen below is valid only if it was recorded, so a different count ends
    // the test here.
    ASSERT_EQ(screensAtLongPauses.size(), 3u);
    const Screen& toss = screensAtLongPauses[2];
    EXPECT_EQ(toss.rowText(1).substr(0, 4), "TOSS");
    for (const auto& [row, text] : c.rows)
        EXPECT_EQ(toss.rowText(row).substr(0, text.size()), text) << "row " << row;
    EXPECT_TRUE(toss.contains(c.tossText));
    EXPECT_EQ(match.tossText, c.tossText);
    EXPECT_EQ(match.firstBattingTeam, c.firstBattingTeam);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
}

// The test framework accepts only letters, digits and underscores in these names, and they must be
// unique.
INSTANTIATE_TEST_SUITE_P(Cases, TossTest, ::testing::ValuesIn(kTossCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(MatchSetupTest, UsersCallShowsItsKeysHighlighted) {
    // The coin falls tails and Australia still win: the call comes from the second draw, 0.9 for
    // heads, and not from the t pressed below.
    t.random = Random::scripted({0.9f, 0.9f, 0.1f, 0.2f});
    typeUpToToss(Answers{.userPlays = true});
    t.keys.type("t");
    // Australia win the toss and bat, so the user picks his opening bowler.
    t.keys.when("Pick Next Bowler No:").type("\r");
    run();
    const Screen& toss = screensAtLongPauses.at(2);
    // In "Toss Heads/Tails" column 6 is the H and column 12 the T, the two keys offered. Column 7,
    // the e, is checked for normal colours, so the highlight covers single letters.
    for (int column : {6, 12}) {
        EXPECT_EQ(toss.cell(3, column).fg, 10) << column;
        EXPECT_EQ(toss.cell(3, column).bg, 8) << column;
    }
    EXPECT_EQ(toss.cell(3, 7).fg, 7);
    EXPECT_EQ(toss.cell(3, 7).bg, 0);
}

TEST_F(MatchSetupTest, TranscriptsStartWithTheSameHeaderAndTheOldCommentaryIsGone) {
    // Both files are given old contents first; otherwise a setup that appended to them would pass
    // unnoticed.
    ASSERT_TRUE(t.workspace.writeFileAtomic("comm.txt", "an old match\r\n").isOk());
    ASSERT_TRUE(t.workspace.writeFileAtomic("score.txt", "an old score\r\n").isOk());
    t.random = Random::scripted({0.9f, 0.9f, 0.9f, 0.2f});
    typeUpToToss(Answers{});
    run();
    const std::vector<std::string> header = {
        "Date: 06-15-1996",
        "  ",
        "ENGLAND vs AUSTRALIA at Lord's",
        "5 day match",
        "Pitch Condition: Normal",
        " ",
        "ENGLAND WON THE TOSS AND ELECTED TO BAT FIRST",
        "  ",
        std::string(37, ' ') + "-X-",
        "   ",
    };
    EXPECT_EQ(transcriptLines("score.txt"), header);
    EXPECT_EQ(transcriptLines("comm.txt"), header);
    std::string score;
    ASSERT_TRUE(t.workspace.readFile("score.txt", score).isOk());
    // The raw bytes are checked too, because the exact ending decides where the next line written
    // will start.
    EXPECT_TRUE(score.ends_with("-X-\r\n   \r\n"));

    // The commentary goes on after the copied header.
    transcripts.comm.line("0.1  first ball");
    // The line must be on disk before the file is read back.
    transcripts.comm.flush();
    std::vector<std::string> comm = transcriptLines("comm.txt");
    ASSERT_EQ(comm.size(), header.size() + 1);
    EXPECT_EQ(comm.back(), "0.1  first ball");
}

// Team files that cannot be written, as in a read-only team directory; transcripts still can.
class ReadOnlyTeams : public Workspace {
  public:
    using Workspace::Workspace;
    // Refuses by file ending, so transcripts still go through to the real workspace. The message
    // is the one the test looks for on the screen.
    Status writeFileAtomic(std::string_view name, std::string_view bytes) override {
        if (name.ends_with(".stc")) return Status::ioError("Cannot write " + std::string(name));
        return Workspace::writeFileAtomic(name, bytes);
    }
    Status writeFilesAtomic(std::span<const FileContent> files) override {
        for (const FileContent& file : files) {
            // One team file in a batch refuses the whole batch before anything is written. Going
            // through writeFileAtomic gives the same message as a single write.
            if (file.name.ends_with(".stc")) return writeFileAtomic(file.name, file.bytes);
        }
        return Workspace::writeFilesAtomic(files);
    }
};

TEST_F(MatchSetupTest, MatchCountThatCannotBeWrittenIsToldAndTheMatchGoesOn) {
    // Uses the fixture's own directory, so matchesOf and transcriptLines still look at the files
    // this setup works with.
    ReadOnlyTeams readOnly(t.directory.path());
    // The fixture's app is tied to the ordinary workspace, so a second one is built around the
    // refusing workspace. It shares the screen, keys, clock and random source, so the queued
    // answers still reach it.
    App app(t.screen, t.keys, t.clock, readOnly, t.random, Program::kFivedays);
    Transcripts ownTranscripts(app);
    std::vector<std::string> noticeRows;
    // The notice does not have to last until the end, so row 24 is copied at each pause and
    // searched afterwards.
    t.clock.onPause = [&](double) { noticeRows.push_back(t.row(24)); };
    typeUpToToss(Answers{});
    EXPECT_TRUE(setUpTestMatch(app, match, ownTranscripts));
    EXPECT_NE(std::find_if(noticeRows.begin(), noticeRows.end(),
                           [](const std::string& row) {
                               return row.find("Cannot write ENG.stc") != std::string::npos;
                           }),
              noticeRows.end());
    EXPECT_EQ(matchesOf("ENG.stc"), 0);
    // The ten header lines are complete, so the failed count did not cut the setup short.
    EXPECT_EQ(transcriptLines("comm.txt").size(), 10u);
}

TEST_F(MatchSetupTest, FinishedSetupHandsTheMatchOver) {
    // No draws are scripted, so the side batting first is left open and the checks below hold for
    // either.
    typeUpToToss(Answers{});
    EXPECT_TRUE(run());
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(match.matchDays, 5);
    EXPECT_EQ(match.innings, 1);
    EXPECT_EQ(match.userControl, -1);
    EXPECT_EQ(match.teamFileName1, "ENG.stc");
    EXPECT_EQ(match.teamFileName2, "AUS.stc");
    EXPECT_EQ(match.team1Code, "ENG");
    EXPECT_EQ(match.team2Name, "Australia");
    EXPECT_EQ(match.venue, "Lord's");
    EXPECT_EQ(match.homeTeam, 1);
    EXPECT_EQ(match.bowlerQuota, 32566);
    // Numbers 1 and 2 open the batting, and their cards already read "not out" before the first
    // ball.
    EXPECT_EQ(match.striker, 1);
    EXPECT_EQ(match.nonStriker, 2);
    EXPECT_EQ(match.battingCards[1].howOut, "not out");
    EXPECT_EQ(match.battingCards[2].howOut, "not out");
    EXPECT_EQ(match.teamSheet1.players[11].name.substr(0, 4), "Sam ");
    // The match is counted in both team files once the setup is finished; the tests that leave
    // early find a count of 0.
    EXPECT_EQ(matchesOf("ENG.stc"), 1);
    EXPECT_EQ(matchesOf("AUS.stc"), 1);
    EXPECT_TRUE(t.screen.contains("5 day match"));
}

}  // namespace
}  // namespace tv
