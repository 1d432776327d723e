/*
 * Checks how a finished innings, a match start and a match result are added to the career records
 * in two team files. The first tests call addBatting() and addBowling() on single records held in
 * memory. The later ones run countMatchStart() and updateCareers() on real files in a scratch
 * directory, then read the records back. What they guard above all is that the two files change
 * together or not at all, even when the program is killed between the writes. A counting workspace
 * shows how often each file was written.
 */
#include "stats/careers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "killed_workspace.h"
#include "teams/team_csv.h"
#include "teams/team_file.h"

namespace tv {
namespace {

constexpr std::string_view kEngland = "ENG.stc";
constexpr std::string_view kAustralia = "AUS.stc";

// Counts the atomic writes per file name, so a test can tell each file is written once.
class CountingWorkspace : public Workspace {
  public:
    using Workspace::Workspace;
    Status writeFileAtomic(std::string_view name, std::string_view bytes) override {
        // Counted before the write is tried, so a write that fails still shows up. Tests that
        // expect no writes rely on this.
        ++writes[std::string(name)];
        return Workspace::writeFileAtomic(name, bytes);
    }
    Status writeFilesAtomic(std::span<const FileContent> files) override {
        for (const FileContent& file : files)
            ++writes[std::string(file.name)];
        // One call is one change, however many files it carries; the per-file counts are kept
        // separately in writes.
        ++changes;
        return Workspace::writeFilesAtomic(files);
    }
    int changes = 0;
    std::map<std::string, int> writes;
};

// A file that cannot be opened gives an empty string and no error, so the caller has to notice the
// failure.
std::string readSource(const std::string& relative) {
    std::ifstream in(std::string(SOURCE_DIR) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the team from its CSV and commits it under the code plus ".stc". An ASSERT that fails
// here leaves only this helper, not the test that called it.
void addSampleTeam(Workspace& workspace, std::string_view code) {
    TeamFile team = TeamFile::create(std::string(code) + ".stc");
    std::string error;
    ASSERT_TRUE(
        importTeamCsv(readSource("data/teams/" + std::string(code) + ".csv"), team, error).isOk())
        << error;
    ASSERT_TRUE(team.commit(workspace).isOk());
}

// Makes a card with just the fields that addBatting() is tested on; the rest keep their defaults.
BattingCard batted(std::string howOut, int runs, int balls = 0) {
    BattingCard card;
    card.howOut = std::move(howOut);
    card.runs = runs;
    card.balls = balls;
    return card;
}

// Wickets come before runs, so bowled(3, 40) reads like the figures 3/40.
BowlingCard bowled(int wickets, int runs, int balls = 0) {
    BowlingCard card;
    card.wickets = wickets;
    card.runs = runs;
    card.balls = balls;
    return card;
}

// One innings added to a record that already has a highest score. The results are compared as one
// list, so the order of the numbers in after must match the list built in the test.
struct BattingCase {
    std::string what;
    BattingCard card;
    int highestBefore;
    int notOutBefore;
    // innings, notOuts, runs, highestScore, highestNotOut, fifties, hundreds after the innings
    std::vector<int> after;
};

TEST(CareersBatting, AddsTheInningsAndKeepsTheHighestScoreAndItsNotOutMark) {
    // An equal score that is not out still improves the record: 37 not out after 37 out sets the
    // mark. A lower score changes neither the highest nor its mark, and a higher one that is out
    // clears the mark. Fifties run from 50 to 99, and 100 counts as a hundred only, not as a fifty
    // as well. Someone who did not bat gains no innings.
    const std::vector<BattingCase> cases = {
        {"did not bat", batted(kHasNotBatted, 0), 20, 0, {0, 0, 0, 20, 0, 0, 0}},
        {"37 not out equals a highest 37 out",
         batted("not out", 37),
         37,
         0,
         {1, 1, 37, 37, 1, 0, 0}},
        {"36 not out below a highest 37 out",
         batted("not out", 36),
         37,
         0,
         {1, 1, 36, 37, 0, 0, 0}},
        {"36 out below a highest 37 not out", batted("b Lee", 36), 37, 1, {1, 0, 36, 37, 1, 0, 0}},
        {"38 out beats a highest 37 not out",
         batted("c Smith b Lee", 38),
         37,
         1,
         {1, 0, 38, 38, 0, 0, 0}},
        {"run out for 49", batted("run out (Smith)", 49), 0, 0, {1, 0, 49, 49, 0, 0, 0}},
        {"lbw for exactly 50", batted("lbw b Lee", 50), 0, 0, {1, 0, 50, 50, 0, 1, 0}},
        {"99 not out", batted("not out", 99), 0, 0, {1, 1, 99, 99, 1, 1, 0}},
        {"exactly 100", batted("st Healy b Warne", 100), 0, 0, {1, 0, 100, 100, 0, 0, 1}},
        {"a duck", batted("b Lee", 0), 0, 0, {1, 0, 0, 0, 0, 0, 0}},
    };
    for (const BattingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each case: only the highest score and its mark are set beforehand, so
        // the other numbers show what this one innings added.
        PlayerRecord r;
        r.highestScore = static_cast<std::int16_t>(c.highestBefore);
        r.highestNotOut = static_cast<std::int16_t>(c.notOutBefore);
        addBatting(r, c.card);
        EXPECT_EQ((std::vector<int>{r.innings, r.notOuts, r.runs, r.highestScore, r.highestNotOut,
                                    r.fifties, r.hundreds}),
                  c.after);
    }
}

TEST(CareersBatting, SaturatesAtTheFieldWidthsInsteadOfWrapping) {
    PlayerRecord r;
    r.innings = std::numeric_limits<std::int16_t>::max();
    // Only 10 below the limit, so adding 40000 would wrap a plain 32-bit sum. The same 40000 is
    // also beyond the 16-bit highest score, which must stop at 32767.
    r.runs = std::numeric_limits<std::int32_t>::max() - 10;
    r.ballsFaced = std::numeric_limits<std::int32_t>::max();
    r.highestScore = 50;
    BattingCard card = batted("not out", 40000, 30000);
    addBatting(r, card);
    EXPECT_EQ(r.innings, std::numeric_limits<std::int16_t>::max());
    EXPECT_EQ(r.runs, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(r.ballsFaced, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(r.highestScore, std::numeric_limits<std::int16_t>::max());
    // A counter with room left still moves by one, so one full field does not stop the others from
    // being updated.
    EXPECT_EQ(r.notOuts, 1);
}

// matchWickets is the bowler's total for the whole match and is passed beside the card, which
// covers one innings only.
struct BowlingCase {
    std::string what;
    Program program;
    BowlingCard card;
    int matchWickets;
    // fiveWicketInnings, the counter at offset 110, bestWickets, bestRuns after the innings
    std::vector<int> after;
};

TEST(CareersBowling, CountsFiveWicketInningsTheProgramsOwnCounterAndTheBestBowling) {
    using enum Program;
    // More wickets beat fewer whatever the runs, so 4/90 replaces 3/45; with equal wickets only
    // fewer runs do, so 3/45 again changes nothing. tenWicketMatches serves two purposes:
    // fiftyover adds to it for exactly four wickets in an innings, and fivedays for ten in the
    // match. In the last case 2/80 adds one because the match total is 10.
    const std::vector<BowlingCase> cases = {
        {"3/40 beats a best of 3/45", kFivedays, bowled(3, 40), 3, {0, 0, 3, 40}},
        {"3/50 leaves a best of 3/45", kFivedays, bowled(3, 50), 3, {0, 0, 3, 45}},
        {"3/45 again leaves it", kFivedays, bowled(3, 45), 3, {0, 0, 3, 45}},
        {"4/90 beats 3/45", kFivedays, bowled(4, 90), 4, {0, 0, 4, 90}},
        {"fiftyover four wickets", kFiftyover, bowled(4, 30), 4, {0, 1, 4, 30}},
        {"fiftyover five wickets", kFiftyover, bowled(5, 30), 5, {1, 0, 5, 30}},
        {"fivedays four wickets", kFivedays, bowled(4, 30), 4, {0, 0, 4, 30}},
        {"fivedays nine in the match", kFivedays, bowled(5, 30), 9, {1, 0, 5, 30}},
        {"fivedays ten in the match", kFivedays, bowled(2, 80), 10, {0, 1, 3, 45}},
    };
    for (const BowlingCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerRecord r;
        r.bestWickets = 3;
        r.bestRuns = 45;
        addBowling(r, c.program, c.card, c.matchWickets);
        EXPECT_EQ(
            (std::vector<int>{r.fiveWicketInnings, r.tenWicketMatches, r.bestWickets, r.bestRuns}),
            c.after);
    }
}

TEST(CareersBowling, WicketlessInningsNeverReplacesNoBestBowling) {
    PlayerRecord r;
    // Figures of 0/35 must leave the best bowling at 0/0, but the balls and the runs conceded
    // still count.
    addBowling(r, Program::kFivedays, bowled(0, 35, 60), 0);
    EXPECT_EQ(r.bestWickets, 0);
    EXPECT_EQ(r.bestRuns, 0);
    EXPECT_EQ(r.ballsBowled, 60);
    EXPECT_EQ(r.runsConceded, 35);
}

TEST(CareersBowling, AddsFiguresAndFieldingSaturating) {
    PlayerRecord r;
    // One below the limit, so the 5 maidens added later would pass it: 32766 + 5 has to stop at
    // 32767. The runs conceded are set up in the same way.
    r.maidens = std::numeric_limits<std::int16_t>::max() - 1;
    r.runsConceded = std::numeric_limits<std::int32_t>::max() - 1;
    BowlingCard card = bowled(2, 70, 120);
    card.maidens = 5;
    card.catches = 2;
    card.stumpings = 1;
    addBowling(r, Program::kFivedays, card, 2);
    EXPECT_EQ(r.maidens, std::numeric_limits<std::int16_t>::max());
    EXPECT_EQ(r.runsConceded, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(r.ballsBowled, 120);
    EXPECT_EQ(r.wickets, 2);
    EXPECT_EQ(r.catches, 2);
    EXPECT_EQ(r.stumpings, 1);
}

// Gives each test two freshly imported team files and a match in which England bats and Australia
// fields. A test fills in the cards it needs, calls update(), and reads the results back from disk
// through record().
class CareersFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        addSampleTeam(workspace, "ENG");
        addSampleTeam(workspace, "AUS");
        // The commits that made the two files were counted as well; clearing them leaves only the
        // writes of the code under test.
        workspace.writes.clear();
        match.team1Name = "England";
        match.team2Name = "Australia";
        // Names padded as the cards leave them still name the side.
        match.battingTeamName = "England      ";
        match.innings = 2;
    }

    // Records 1 to 11 are the playing eleven, and kTeamRecord selects the team's own record. A
    // failed read marks the test as failed but still returns a default record.
    PlayerRecord record(std::string_view file, int n) {
        PlayerRecord r;
        EXPECT_TRUE(readRecord(workspace, file, n, r).isOk());
        return r;
    }

    // The empty default result names no side, which suits tests that look only at the players'
    // figures.
    Status update(std::string_view resultText = "", Program program = Program::kFivedays) {
        return updateCareers(workspace, program, match, kEngland, kAustralia, resultText);
    }

    void expectEachFileWrittenOnce() {
        // Comparing the whole map also catches a write to any third file. The counts are cleared
        // afterwards so that a test can update again and check again.
        EXPECT_EQ(workspace.writes, (std::map<std::string, int>{{"AUS.stc", 1}, {"ENG.stc", 1}}));
        workspace.writes.clear();
    }
    // A file the update leaves as it was is not written at all; the others once, together.
    void expectChangedFilesWrittenOnce() {
        for (const auto& [name, writes] : workspace.writes) {
            EXPECT_TRUE(name == "AUS.stc" || name == "ENG.stc") << name;
            EXPECT_EQ(writes, 1) << name;
        }
        EXPECT_LE(workspace.changes, 1);
        workspace.writes.clear();
        workspace.changes = 0;
    }

    // The directory must be declared before the workspace, which is built from its path. Members
    // are destroyed in reverse order, so the workspace also goes first.
    ScratchDirectory directory;
    CountingWorkspace workspace{directory.path()};
    MatchState match;
};

TEST_F(CareersFileTest, MatchStartCreditsBothElevensAndBothTeamsInOneWriteEach) {
    ASSERT_TRUE(countMatchStart(workspace, kEngland, kAustralia).isOk());
    expectEachFileWrittenOnce();
    for (std::string_view file : {kEngland, kAustralia}) {
        SCOPED_TRACE(std::string(file));
        for (int n = 1; n <= kPlayingEleven; ++n)
            EXPECT_EQ(record(file, n).matches, 1) << n;
        EXPECT_EQ(record(file, 12).matches, 0) << "reserves did not play";
        // The team's record has the same type as a player's; teamMatches() and its relatives read
        // the team's numbers out of it.
        EXPECT_EQ(teamMatches(record(file, kTeamRecord)), 1);
        EXPECT_TRUE(isValidTeamFile(workspace, Program::kFivedays, file));
    }
}

TEST_F(CareersFileTest, MatchStartWithAMissingFileChangesNeither) {
    ASSERT_TRUE(workspace.remove(kAustralia).isOk());
    // England's file is present and could be updated, yet nothing may be written: both files must
    // be found before either one changes.
    EXPECT_EQ(countMatchStart(workspace, kEngland, kAustralia).code(), Status::Code::kNotFound);
    EXPECT_TRUE(workspace.writes.empty());
    EXPECT_EQ(record(kEngland, 1).matches, 0);
}

TEST_F(CareersFileTest, BattingSideGetsItsBattingAndFieldingSideItsBowlingByCardNumber) {
    // Both cards have number 3 but belong to different sides. England bats, so the batting card
    // goes to England's record 3 and the bowling card to Australia's record 3.
    match.battingCards[3] = batted("c Wollaston b Keane", 77, 120);
    match.bowlingCards[3] = bowled(2, 41, 96);
    match.bowlingCards[3].catches = 1;
    ASSERT_TRUE(update().isOk());
    expectEachFileWrittenOnce();

    PlayerRecord batsman = record(kEngland, 3);
    EXPECT_EQ(batsman.innings, 1);
    EXPECT_EQ(batsman.runs, 77);
    EXPECT_EQ(batsman.ballsFaced, 120);
    EXPECT_EQ(batsman.fifties, 1);
    EXPECT_EQ(batsman.ballsBowled, 0);
    EXPECT_EQ(record(kEngland, 4).innings, 0) << "card 4 did not bat";

    PlayerRecord bowler = record(kAustralia, 3);
    EXPECT_EQ(bowler.ballsBowled, 96);
    EXPECT_EQ(bowler.wickets, 2);
    EXPECT_EQ(bowler.catches, 1);
    EXPECT_EQ(bowler.innings, 0);
}

TEST_F(CareersFileTest, TenWicketMatchCountedAfterTheSecondFieldingInningsFromTheOwnSheet) {
    match.battingTeamName = "Australia";
    match.bowlingCards[4] = bowled(6, 50);
    // Six wickets are short of ten, while the 12 on the other sheet would be enough. Reading the
    // wrong sheet would therefore show up as a counted match.
    match.teamSheet1.players[4].matchWickets = 6;
    // The other side's sheet must not count for England's bowler.
    match.teamSheet2.players[4].matchWickets = 12;
    ASSERT_TRUE(update().isOk());
    expectChangedFilesWrittenOnce();
    EXPECT_EQ(record(kEngland, 4).tenWicketMatches, 0);
    EXPECT_EQ(record(kEngland, 4).fiveWicketInnings, 1);

    match.innings = 4;
    match.bowlingCards[4] = bowled(5, 60);
    // The total is 6 + 5 = 11, so this update counts the match. The best bowling stays at 6/50,
    // because five wickets do not beat six.
    match.teamSheet1.players[4].matchWickets = 11;
    ASSERT_TRUE(update().isOk());
    expectChangedFilesWrittenOnce();
    PlayerRecord bowler = record(kEngland, 4);
    EXPECT_EQ(bowler.tenWicketMatches, 1);
    EXPECT_EQ(bowler.fiveWicketInnings, 2);
    EXPECT_EQ(bowler.wickets, 11);
    EXPECT_EQ(bowler.bestWickets, 6);
    EXPECT_EQ(bowler.bestRuns, 50);
}

// The match state and the result text given to one update, with the team counts expected after it.
// For a fivedays match that has played all four innings, innings is 5, one past the last.
struct ResultCase {
    std::string what;
    Program program;
    int innings;
    int inningsVictory;
    int timeExpired;
    int quitRequested;
    std::string resultText;
    // won, lost, tied, undecided of England, then of Australia
    std::vector<int> after;
};

TEST_F(CareersFileTest, TeamRecordsCountTheResultOnceTheMatchIsDecided) {
    using enum Program;
    // A quit outranks everything else: even with a winner named and innings at 5, both teams get
    // an undecided match. Expired time does the same in fivedays, even over an innings victory,
    // but fiftyover takes no notice of it. Otherwise the result counts only once the match is far
    // enough on, and the name must match in case, though not in trailing blanks.
    const std::vector<ResultCase> cases = {
        {"England win after four innings",
         kFivedays,
         5,
         0,
         0,
         0,
         "England",
         {1, 0, 0, 0, 0, 1, 0, 0}},
        {"tie adds to both", kFivedays, 5, 0, 0, 0, "tied", {0, 0, 1, 0, 0, 0, 1, 0}},
        {"draw adds to neither, undecided to both",
         kFivedays,
         4,
         0,
         1,
         0,
         "drawn",
         {0, 0, 0, 1, 0, 0, 0, 1}},
        {"innings victory", kFivedays, 4, 1, 0, 0, "Australia", {0, 1, 0, 0, 1, 0, 0, 0}},
        {"innings victory with time expired is no decision",
         kFivedays,
         4,
         1,
         1,
         0,
         "Australia",
         {0, 0, 0, 1, 0, 0, 0, 1}},
        {"not decided before the last innings",
         kFivedays,
         3,
         0,
         0,
         0,
         "England",
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"quit", kFivedays, 2, 0, 0, 1, "England", {0, 0, 0, 1, 0, 0, 0, 1}},
        {"quit in the fourth innings records no result",
         kFivedays,
         5,
         0,
         0,
         1,
         "England",
         {0, 0, 0, 1, 0, 0, 0, 1}},
        {"quit in the third innings while behind records no result",
         kFivedays,
         4,
         1,
         0,
         1,
         "Australia",
         {0, 0, 0, 1, 0, 0, 0, 1}},
        {"names compare with case", kFivedays, 5, 0, 0, 0, "england", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"result with trailing blanks",
         kFivedays,
         5,
         0,
         0,
         0,
         "England  ",
         {1, 0, 0, 0, 0, 1, 0, 0}},
        {"fiftyover second innings", kFiftyover, 2, 0, 0, 0, "Australia", {0, 1, 0, 0, 1, 0, 0, 0}},
        {"fiftyover first innings", kFiftyover, 1, 0, 0, 0, "Australia", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"fiftyover ignores time", kFiftyover, 1, 0, 1, 0, "", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"fiftyover quit", kFiftyover, 1, 0, 0, 1, "", {0, 0, 0, 1, 0, 0, 0, 1}},
        {"fiftyover quit in the second innings records no result",
         kFiftyover,
         2,
         0,
         0,
         1,
         "Australia",
         {0, 0, 0, 1, 0, 0, 0, 1}},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Called again to write both team files afresh. Without it the counts would add up from
        // case to case and the expected numbers would fit only the first.
        SetUp();
        match.innings = c.innings;
        match.inningsVictory = c.inningsVictory;
        match.timeExpired = c.timeExpired;
        match.quitRequested = c.quitRequested;
        ASSERT_TRUE(update(c.resultText, c.program).isOk());
        expectChangedFilesWrittenOnce();
        std::vector<int> after;
        // England is read first and Australia second, four numbers each, as the lists in the cases
        // are laid out.
        for (std::string_view file : {kEngland, kAustralia}) {
            PlayerRecord team = record(file, kTeamRecord);
            after.insert(after.end(),
                         {teamWon(team), teamLost(team), teamTied(team), teamUndecided(team)});
        }
        EXPECT_EQ(after, c.after);
    }
}

TEST_F(CareersFileTest, KillDuringTheMatchCountLeavesBothTeamsAgreeingAfterTheNextStart) {
    for (const testing::KillPoint& kill : testing::kTwoFileKillPoints) {
        SCOPED_TRACE(kill.what);
        // Works on the same directory as the fixture's workspace but stops partway through the
        // change, at the point this case names.
        testing::KilledWorkspace killed(directory.path(), kill.point, kill.renamed);
        // Read anew in each round, since the files are not reset and a finished change from one
        // round carries into the next.
        const int before = teamMatches(record(kEngland, kTeamRecord));
        EXPECT_FALSE(countMatchStart(killed, kEngland, kAustralia).isOk());
        ASSERT_TRUE(killed.killed());

        // Stands for the next start of the program: a new workspace settles whatever the killed
        // one left behind.
        ASSERT_TRUE(Workspace(directory.path()).recover().isOk());

        // kill.finished tells which way recovery must go: the change is carried through in both
        // files or dropped from both. One team ahead of the other would fail for either value.
        const int expected = before + (kill.finished ? 1 : 0);
        for (std::string_view file : {kEngland, kAustralia}) {
            EXPECT_EQ(teamMatches(record(file, kTeamRecord)), expected) << file;
            // The last of the eleven is compared with the same number as the team, so a file
            // holding only part of the change would be noticed.
            EXPECT_EQ(record(file, 11).matches, expected) << file;
            EXPECT_TRUE(isValidTeamFile(workspace, Program::kFivedays, file));
        }
        // Only the two team files may remain; anything left over from the interrupted write would
        // appear in this list.
        EXPECT_EQ(workspace.list(""), (std::vector<std::string>{"AUS.stc", "ENG.stc"}));
    }
}

TEST_F(CareersFileTest, KillDuringTheCareersUpdateLeavesBothTeamsAgreeingAfterTheNextStart) {
    match.battingCards[1] = batted("not out", 10);
    match.bowlingCards[1] = bowled(1, 20, 30);
    for (const testing::KillPoint& kill : testing::kTwoFileKillPoints) {
        SCOPED_TRACE(kill.what);
        testing::KilledWorkspace killed(directory.path(), kill.point, kill.renamed);
        const int runsBefore = record(kEngland, 1).runs;
        const int wicketsBefore = record(kAustralia, 1).wickets;
        EXPECT_FALSE(
            updateCareers(killed, Program::kFivedays, match, kEngland, kAustralia, "").isOk());
        ASSERT_TRUE(killed.killed());

        ASSERT_TRUE(Workspace(directory.path()).recover().isOk());

        // Turns the outcome into a factor: a finished change adds 10 runs and 1 wicket, a dropped
        // one adds 0 to both.
        const int step = kill.finished ? 1 : 0;
        EXPECT_EQ(record(kEngland, 1).runs, runsBefore + 10 * step);
        EXPECT_EQ(record(kAustralia, 1).wickets, wicketsBefore + step);
        EXPECT_EQ(workspace.list(""), (std::vector<std::string>{"AUS.stc", "ENG.stc"}));
    }
}

TEST_F(CareersFileTest, ReadOnlyTeamFileLeavesBothUnchanged) {
    // Replacing a file by renaming another over it needs no write permission on the old file, so
    // the refusal has to come from a check of its own, made before England's file is touched.
    std::filesystem::permissions(directory.path() / kAustralia, std::filesystem::perms(0444));
    EXPECT_EQ(countMatchStart(workspace, kEngland, kAustralia).message(),
              "Cannot write AUS.stc: Permission denied");
    EXPECT_EQ(record(kEngland, 1).matches, 0);
    EXPECT_EQ(record(kAustralia, 1).matches, 0);
}

TEST_F(CareersFileTest, UpdateWithAMissingFileChangesNeither) {
    ASSERT_TRUE(workspace.remove(kAustralia).isOk());
    // Gives England something to record, so that zero runs at the end prove the update was held
    // back and not merely empty.
    match.battingCards[1] = batted("not out", 10);
    EXPECT_FALSE(update().isOk());
    EXPECT_TRUE(workspace.writes.empty());
    EXPECT_EQ(record(kEngland, 1).runs, 0);
}

}  // namespace
}  // namespace tv
