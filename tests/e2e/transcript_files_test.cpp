// The two match transcripts as files: their blocks in order, an abandoned match, golden copies
// of one seeded match so that any change to a line, a column or a rule shows in review, and
// matches that end at the close of a day.
//
// To regenerate the golden copies after a deliberate change: `make golden`, then read the diff
// of tests/e2e/golden/ before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "commentary_lines.h"
#include "golden.h"
#include "match_driver.h"
#include "scripted_app.h"
#include "shell/program.h"

namespace tv {
namespace {

using testing::ScriptedApp;

using testing::kGoldenSeed;

// A failed read is recorded with the file's name but does not stop the test: the function returns
// a value, and gtest's ASSERT macros need a void one. The caller then compares whatever bytes it
// got.
std::string fileBytes(const Workspace& workspace, const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(workspace.readFile(name, bytes).isOk()) << name;
    return bytes;
}

class TranscriptFilesTest : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so no match starts without both team
    // files.
    void SetUp() override {
        ASSERT_TRUE(testing::installSampleTeam(t.workspace, Program::kFivedays, "ENG").isOk());
        ASSERT_TRUE(testing::installSampleTeam(t.workspace, Program::kFivedays, "AUS").isOk());
    }

    // Needs every answer scripted before runProgram, which takes the match from the menu to the
    // end in one call. The empty key queue afterwards shows that each scripted prompt really
    // appeared. A failed ASSERT leaves only this helper, not the test that called it.
    void playToTheEnd() {
        t.keys.when("MAIN OPTIONS MENU").type("1\r");
        testing::scriptComputerTestMatch(t.keys, "ENG", "AUS", "LORDS");
        ASSERT_EQ(runProgram(t.app, ""), 0);
        ASSERT_EQ(t.keys.keysLeft(), 0u) << t.screen.dump();
    }

    std::vector<std::string> lines(const std::string& name) {
        return testing::fileLines(t.workspace, name);
    }

    // gtest builds a new fixture for each test, so every test begins with its own workspace and
    // the same seed. Only a test that plays twice sees files left by an earlier match.
    ScriptedApp t{Program::kFivedays, kGoldenSeed};
};

TEST_F(TranscriptFilesTest, CompletedMatchWritesEveryBlockInOrder) {
    playToTheEnd();
    const auto score = lines("score.txt");
    const auto comm = lines("comm.txt");

    const std::size_t cardEnd = testing::findLine(score, "Man of the match: ");
    ASSERT_LT(cardEnd, score.size());
    // Being last also rules out an earlier result line, since the search runs from the top.
    EXPECT_EQ(cardEnd, score.size() - 1) << "the result block ends the score transcript";
    // The header's rule, then three rules to each innings card.
    const std::size_t innings = testing::countLines(score, "Fall of Wickets");
    EXPECT_GE(innings, 2u);
    // Two innings need 1 + 3 * 2 = 7 rules, four need 13.
    EXPECT_EQ(testing::countLines(score, "-X-"), 1 + 3 * innings);
    EXPECT_EQ(testing::countLines(comm, "End of innings"), innings);

    const std::size_t lastInnings = testing::findLine(comm, "End of innings");
    const std::size_t endOfMatch = testing::findLine(comm, "END OF MATCH");
    // findLine gives comm.size() when nothing matches, so the strict comparisons below check
    // presence as well as order: a missing "END OF MATCH" would put both indexes at comm.size()
    // and fail.
    const std::size_t result = testing::findLine(comm, "Man of the match: ", endOfMatch);
    ASSERT_LT(lastInnings, endOfMatch);
    ASSERT_LT(endOfMatch, result);
    EXPECT_LT(result + 1, comm.size());
    EXPECT_EQ(testing::findLine(comm, "End of over", endOfMatch), comm.size());
    EXPECT_LT(testing::findLine(comm, " from LORDS", endOfMatch), result);
    EXPECT_EQ(testing::findLine(comm, "MATCH ABANDONED"), comm.size());
}

TEST_F(TranscriptFilesTest, AbandonedMatchEndsBothFilesAndHasNoSummary) {
    t.keys.when("MAIN OPTIONS MENU").type("1\r");
    testing::scriptComputerTestMatchSetup(t.keys, "ENG", "AUS", "LORDS");
    // Escape is tied to a count of keyboard polls, not to a prompt, so that it lands in the middle
    // of play. Code that polls more or less often moves the moment of quitting.
    t.keys.pressAtPoll(400, keys::kEscape);
    t.keys.when("Do you really want to quit").type("y");
    EXPECT_EQ(runProgram(t.app, ""), 0);

    const auto score = lines("score.txt");
    const auto comm = lines("comm.txt");
    ASSERT_FALSE(score.empty());
    EXPECT_EQ(score.back(), "MATCH ABANDONED");
    EXPECT_EQ(testing::findLine(score, "Man of the match: "), score.size());
    ASSERT_GE(comm.size(), 2u);
    // The commentary has one more line after the phrase, whereas the score transcript ends with
    // it.
    EXPECT_EQ(comm[comm.size() - 2], "MATCH ABANDONED");
    EXPECT_LT(testing::findLine(comm, "END OF MATCH"), comm.size());
    EXPECT_EQ(testing::findLine(comm, " from LORDS"), comm.size())
        << "an abandoned match has no summary";
    EXPECT_EQ(testing::findLine(comm, "Man of the match: "), comm.size());
}

TEST_F(TranscriptFilesTest, NextMatchReplacesBothFilesAndLeavesAKeptCopy) {
    playToTheEnd();
    ASSERT_TRUE(t.workspace.copy("score.txt", "KEPT.sct").isOk());
    const std::string kept = fileBytes(t.workspace, "KEPT.sct");

    playToTheEnd();
    EXPECT_EQ(fileBytes(t.workspace, "KEPT.sct"), kept);
    const auto score = lines("score.txt");
    const auto comm = lines("comm.txt");
    // Each match writes one dated header, so a second match appended to the first would count 2.
    EXPECT_EQ(testing::countLines(score, "Date: "), 1u);
    EXPECT_EQ(testing::countLines(comm, "Date: "), 1u);
    EXPECT_EQ(testing::countLines(comm, "END OF MATCH"), 1u);
}

// The bytes depend on the seed, the two sample teams and the scripted answers alike; changing any
// of them in the fixture changes the golden copies too.
TEST_F(TranscriptFilesTest, SeededMatchMatchesTheGoldenTranscripts) {
    playToTheEnd();
    for (const std::string name : {"score.txt", "comm.txt"})
        testing::expectGolden(name, fileBytes(t.workspace, name));
}

struct ResultAtTheClose {
    const char* team1;
    const char* team2;
    // The scheduled length, not the day of the result: the five-day match below closes on day 4.
    int days;
    const char* seed;
    const char* venue;
    const char* close;    // the day and time on the last card
    const char* endLine;  // the summary's first words
};

// Plays from a BatchRequest instead of scripted keys, so the result comes from run() and any error
// text from err.
class ResultAtTheCloseTest : public testing::BatchFixture,
                             public ::testing::WithParamInterface<ResultAtTheClose> {};

// The last wicket falls with the last ball of a day: the card closes the innings on that day,
// and the summary speaks of the same day.
TEST_P(ResultAtTheCloseTest, SummaryNamesTheDayOfTheLastCard) {
    const ResultAtTheClose& c = GetParam();
    install({c.team1, c.team2});
    BatchRequest r = request({c.team1, c.team2}, 1, c.seed);
    r.days = c.days;
    r.venue = c.venue;
    ASSERT_EQ(run(r), 0) << err.str();

    const auto score = testing::fileLines(workspace, "score.txt");
    const auto comm = testing::fileLines(workspace, "comm.txt");
    std::string close;
    // There is no break, so the last card's line wins. Its 29 leading blanks are cut, leaving for
    // example "Day 4  5:01 PM" with both inner blanks; without any such line, close stays empty
    // and the comparison fails.
    for (const std::string& line : score) {
        if (line.starts_with(std::string(29, ' ') + "Day ")) close = line.substr(29);
    }
    EXPECT_EQ(close, c.close);
    const std::size_t endOfMatch = testing::findLine(comm, "END OF MATCH");
    // Guards the index below, and also fails when "END OF MATCH" is absent, as endOfMatch is then
    // comm.size().
    ASSERT_LT(endOfMatch + 3, comm.size());
    EXPECT_EQ(comm[endOfMatch + 3], c.endLine);
    testing::expectSummaryDayAsTheCard(comm, testing::lastCardDay(score));
}

// Each row holds only while its seed still plays the same match; a change to the rules or to the
// order of random draws can move the last wicket away from the close.
INSTANTIATE_TEST_SUITE_P(
    Matches, ResultAtTheCloseTest,
    ::testing::Values(ResultAtTheClose{"ENG", "PAK", 5, "5001", "Eden Gardens", "Day 4  5:01 PM",
                                       "The match ends in less than 4 days"},
                      ResultAtTheClose{"PAK", "NZL", 4, "5242", "Sabina Park", "Day 3  5:01 PM",
                                       "We have a result in just 3 days"}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names, and they must be
        // unique. The first row gives "ENGPAKSeed5001"; the venue is left out because it contains
        // a blank.
        return std::string(info.param.team1) + info.param.team2 + "Seed" + info.param.seed;
    });

}  // namespace
}  // namespace tv
