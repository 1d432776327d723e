// Several programs at once on the team files of one directory: every match that a program
// reports is in both files, and the two files agree.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "match_driver.h"
#include "process_runner.h"
#include "program_case_name.h"
#include "shell/program.h"
#include "teams/team_file.h"

namespace tv {
namespace {

struct TeamCounts {
    int played = 0;
    int won = 0;
    int lost = 0;
    int tied = 0;
};

class ConcurrentProgramsTest : public ::testing::TestWithParam<Program> {
  protected:
    void SetUp() override {
        for (const char* code : {"ENG", "AUS"})
            ASSERT_TRUE(testing::installSampleTeam(workspace, GetParam(), code).isOk());
        before = {counts("ENG"), counts("AUS")};
    }

    std::string fileOf(const std::string& code) const { return teamFileName(GetParam(), code); }

    TeamCounts counts(const std::string& code) const {
        PlayerRecord team;
        EXPECT_TRUE(readRecord(workspace, fileOf(code), kTeamRecord, team).isOk());
        return TeamCounts{team.matches, teamWon(team), teamLost(team),
                          static_cast<int>(teamTied(team))};
    }

    // A batch of the real program in the directory (this test's own by default); its output
    // and exit status.
    std::future<testing::ProcessResult> startBatch(int matches, const char* seed,
                                                   const ScratchDirectory* in = nullptr) const {
        const bool fivedays = GetParam() == Program::kFivedays;
        std::vector<std::string> argv = {fivedays ? FIVEDAYS_BINARY : FIFTYOVER_BINARY,
                                         "--auto",
                                         std::to_string(matches),
                                         "ENG",
                                         "AUS",
                                         "--seed",
                                         seed,
                                         "--format",
                                         "csv"};
        // Three-day Tests and 25-over games keep the run short; they commit as any other.
        if (fivedays) {
            argv.insert(argv.end(), {"--days", "3"});
        } else {
            argv.insert(argv.end(), {"--overs", "25"});
        }
        const std::string directoryPath = (in != nullptr ? *in : directory).path().string();
        return std::async(std::launch::async, [argv, directoryPath] {
            return testing::runProcess(argv, {}, directoryPath);
        });
    }

    // Each side's gain over the test: played by `matches` more, and the results of one side's
    // file the mirror of the other's. Every record of both files stays a valid one.
    void expectBothFilesCount(int matches) const {
        const TeamCounts england = counts("ENG");
        const TeamCounts australia = counts("AUS");
        EXPECT_EQ(england.played - before[0].played, matches);
        EXPECT_EQ(australia.played - before[1].played, matches);
        EXPECT_EQ(england.won - before[0].won, australia.lost - before[1].lost);
        EXPECT_EQ(england.lost - before[0].lost, australia.won - before[1].won);
        EXPECT_EQ(england.tied - before[0].tied, australia.tied - before[1].tied);
        for (const char* code : {"ENG", "AUS"}) {
            SCOPED_TRACE(code);
            const TeamCounts team = counts(code);
            EXPECT_LE(team.won + team.lost + team.tied, team.played);
            EXPECT_TRUE(isValidTeamFile(workspace, GetParam(), fileOf(code)));
            for (int n = 1; n <= kPlayingEleven; ++n) {
                PlayerRecord player;
                ASSERT_TRUE(readRecord(workspace, fileOf(code), n, player).isOk());
                EXPECT_EQ(player.matches, team.played) << "player " << n;
                EXPECT_LE(player.notOuts, player.innings) << "player " << n;
                EXPECT_LE(player.hundreds + player.fifties, player.innings) << "player " << n;
            }
        }
    }

    // The matches a batch reports in its CSV form: the lines after the header of the matches,
    // up to the blank line before the table.
    static int reportedMatches(const std::string& out) {
        std::istringstream lines(out);
        int matches = 0;
        bool inMatches = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("match,")) {
                inMatches = true;
            } else if (line.empty()) {
                inMatches = false;
            } else if (inMatches) {
                ++matches;
            }
        }
        return matches;
    }

    ScratchDirectory directory;
    Workspace workspace{directory.path()};
    std::array<TeamCounts, 2> before;
};

// Each batch also reports what it reports alone: a match never depends on the careers, and
// what a batch reads back of its own match is its own, whatever the other writes meanwhile.
TEST_P(ConcurrentProgramsTest, TwoBatchesAtOnceKeepEveryMatchOfBoth) {
    const int each = GetParam() == Program::kFivedays ? 60 : 150;
    std::array<std::string, 2> alone;
    const char* seeds[] = {"11", "5003"};
    for (std::size_t i = 0; i < alone.size(); ++i) {
        ScratchDirectory own;
        Workspace ownWorkspace(own.path());
        for (const char* code : {"ENG", "AUS"})
            ASSERT_TRUE(testing::installSampleTeam(ownWorkspace, GetParam(), code).isOk());
        alone[i] = startBatch(each, seeds[i], &own).get().out;
    }
    auto first = startBatch(each, seeds[0]);
    auto second = startBatch(each, seeds[1]);
    const testing::ProcessResult one = first.get();
    const testing::ProcessResult two = second.get();
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(one.err, "");
    EXPECT_EQ(two.err, "");
    EXPECT_EQ(reportedMatches(one.out), each) << one.out;
    EXPECT_EQ(one.out, alone[0]);
    EXPECT_EQ(two.out, alone[1]);
    expectBothFilesCount(2 * each);
}

// Matches played through the menu, as a user plays them, one after another while a batch runs
// in the same directory.
TEST_P(ConcurrentProgramsTest, MatchesFromTheMenuBesideABatchAreAllCounted) {
    const int batchMatches = GetParam() == Program::kFivedays ? 80 : 200;
    auto batch = startBatch(batchMatches, "42");
    int menuMatches = 0;
    constexpr int kLeastMenuMatches = 10;
    constexpr int kMostMenuMatches = 40;
    while (menuMatches < kLeastMenuMatches ||
           (menuMatches < kMostMenuMatches &&
            batch.wait_for(std::chrono::seconds(0)) != std::future_status::ready)) {
        Screen screen;
        ScriptedKeyboard keys(screen);
        ScriptedClock clock(keys);
        Workspace here(directory.path());
        Random random(1000 + static_cast<std::uint64_t>(menuMatches));
        App app(screen, keys, clock, here, random, GetParam());
        keys.when("MAIN OPTIONS MENU").type("1\r");
        if (GetParam() == Program::kFivedays) {
            testing::scriptComputerTestMatch(keys, "ENG", "AUS", "LORDS", 3);
        } else {
            testing::scriptComputerOneDayMatch(keys, "ENG", "AUS", "LORDS", 25);
        }
        ASSERT_EQ(runProgram(app, ""), 0);
        ASSERT_EQ(keys.keysLeft(), 0u) << screen.dump();
        ++menuMatches;
    }
    const testing::ProcessResult result = batch.get();
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(reportedMatches(result.out), batchMatches);
    expectBothFilesCount(batchMatches + menuMatches);
}

// A batch killed at whatever moment the kill finds it, between two of its group commits or in
// one: the next batch finishes what a journal names, and the files then count the same whole
// number of matches, and the next batch's match on top. They hold no more matches than the
// killed batch reported, and the one it was about to report.
TEST_P(ConcurrentProgramsTest, BatchKilledAtAnyMomentLeavesWholeMatchesTheNextBatchGoesOnFrom) {
    const bool fivedays = GetParam() == Program::kFivedays;
    const testing::ProcessResult killed = testing::runProcess(
        {"timeout", "-s", "KILL", "1.5", fivedays ? FIVEDAYS_BINARY : FIFTYOVER_BINARY, "--auto",
         "100000", "ENG", "AUS", "--seed", "7", "--format", "csv"},
        {}, directory.path().string());
    ASSERT_EQ(killed.status, -1) << "killed before its end: " << killed.err;
    auto next = startBatch(1, "9");
    const testing::ProcessResult after = next.get();
    ASSERT_EQ(after.status, 0) << after.err;
    const int kept = counts("ENG").played - before[0].played - 1;
    EXPECT_GE(kept, 0);
    EXPECT_LE(kept, reportedMatches(killed.out) + 1);
    expectBothFilesCount(kept + 1);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ConcurrentProgramsTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
