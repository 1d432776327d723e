/*
 * Checks how a batch learns what happened in a match: the innings cards come from the score
 * transcript, the sides, scores and result line from the rows of the final screen, and the
 * decision from the team files' counts together with that line. The decision tests build a made-up
 * screen, let readFinalScreen fill the match, and then give settleDecision the team records from
 * before and after. That order is needed, because the margin comes from the result line already
 * stored in the match.
 */
#include "shell/batch_match.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "golden.h"

namespace tv {
namespace {

std::vector<std::string> goldenScoreLines() {
    // Binary mode hands the stored line ends to splitLines unchanged, whatever the platform's text
    // mode would do to them.
    std::ifstream in(testing::kGoldenDirectory + "score.txt", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return testing::splitLines(bytes.str());
}

TEST(BatchMatchTest, ReadsEveryInningsCardOfAScoreTranscript) {
    const auto cards =
        readInningsCards(goldenScoreLines(), Program::kFivedays, {"England", "Australia"});
    // An ASSERT, because the checks below index the cards and would read past the end of a shorter
    // list.
    ASSERT_EQ(cards.size(), 4u);
    // Sides count from 1 in the order of the names passed in, so 2 is Australia here, the side
    // that batted first.
    EXPECT_EQ(cards[0].side, 2);
    EXPECT_EQ(cards[0].total, 452);
    EXPECT_EQ(cards[0].wickets, 8);
    EXPECT_TRUE(cards[0].declared);
    ASSERT_EQ(cards[0].batsmen.size(), 10u) << "the eleventh man did not bat";
    EXPECT_EQ(cards[0].batsmen[0].name, "Jack Wollaston");
    EXPECT_EQ(cards[0].batsmen[0].runs, 136);
    EXPECT_FALSE(cards[0].batsmen[0].notOut);
    EXPECT_TRUE(cards[0].batsmen[7].notOut);
    ASSERT_EQ(cards[0].bowlers.size(), 7u);
    EXPECT_EQ(cards[0].bowlers[4].name, "Rory Pemberton");
    EXPECT_EQ(cards[0].bowlers[4].wickets, 3);
    EXPECT_EQ(cards[0].bowlers[4].runs, 106);
    EXPECT_EQ(cards[1].side, 1);
    EXPECT_EQ(cards[1].total, 289);
    EXPECT_EQ(cards[1].wickets, 10);
    EXPECT_FALSE(cards[1].declared);
    // A bowler's wickets may add up to fewer than the innings lost, so the check is an upper bound
    // and not an equality.
    for (const SideInnings& card : cards) {
        int wickets = 0;
        for (const BowlerInnings& bowler : card.bowlers)
            wickets += bowler.wickets;
        EXPECT_LE(wickets, card.wickets) << "run outs are no bowler's";
    }
}

TEST(BatchMatchTest, ReadsNoCardOfAnotherSide) {
    EXPECT_TRUE(
        readInningsCards(goldenScoreLines(), Program::kFivedays, {"India", "Pakistan"}).empty());
}

std::vector<std::string> finalScreen(const std::string& first, const std::string& second,
                                     const std::string& result, const std::string& mom) {
    // The screen is 25 rows of 80 columns, and put counts both from 1: row 13, column 40 is
    // rows[12] from index 39. Replacing as many characters as the text holds keeps the row 80
    // long, provided the text fits in it.
    std::vector<std::string> rows(25, std::string(80, ' '));
    auto put = [&](int row, std::size_t column, const std::string& text) {
        rows[static_cast<std::size_t>(row - 1)].replace(column - 1, text.size(), text);
    };
    // The bar in the argument separates the side's name from its scores and is not written to the
    // screen.
    put(13, 20, first.substr(0, first.find('|')));
    put(13, 40, first.substr(first.find('|') + 1));
    put(14, 20, second.substr(0, second.find('|')));
    put(14, 40, second.substr(second.find('|') + 1));
    put(16, 20, result);
    put(18, 20, "Man of the match: " + mom);
    return rows;
}

TEST(BatchMatchTest, RowsOfTheFinalScreenAreWrittenInTurnAndCutAtTheEndOfTheRow) {
    // The name has 25 characters and covers columns 20 to 44. The score written after it starts at
    // column 40, so the name's first 20 characters are left.
    const std::vector<std::string> rows = rowsOf({{13, 20, "A NAME LONGER THAN TWENTY"},
                                                  {13, 40, "245/4 & 10"},
                                                  {16, 75, "runs over"},
                                                  {0, 1, "off the screen"},
                                                  {26, 1, "below it"}});
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[12],
              std::string(19, ' ') + "A NAME LONGER THAN T" + "245/4 & 10" + std::string(31, ' '));
    // Column 75 leaves room for six characters, so "runs over" ends as "runs o".
    EXPECT_EQ(rows[15], std::string(74, ' ') + "runs o");
    // Rows 0 and 26 must be dropped, not moved to the nearest edge, so the first and last rows
    // stay blank.
    for (int row : {1, 14, 25})
        EXPECT_EQ(rows[static_cast<std::size_t>(row - 1)], std::string(80, ' ')) << row;
}

struct DecisionCase {
    const char* name;
    const char* result;
    int wonCountMoved;  // 0 none, 1 team 1, 2 team 2
    bool tiedCountMoved;
    Decision decision;
    int winner;
    Margin margin;
    int figure;
};

class BatchDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(BatchDecisionTest, TeamFilesDecideAndTheResultLineGivesTheMargin) {
    const DecisionCase& c = GetParam();
    PlayedMatch match;
    match.names = {"England", "Australia"};
    // The gap inside Australia's scores and the spaces after the player's name stand for screen
    // padding; the checks below expect one space and none.
    readFinalScreen(finalScreen("Australia|452/8d            & 278/4d", "England|368 & 171/3",
                                c.result, "Jack Wollaston      "),
                    match);
    EXPECT_EQ(match.lineSides[0], "Australia");
    EXPECT_EQ(match.lineScores[0], "452/8d & 278/4d");
    EXPECT_EQ(match.resultLine, c.result);
    EXPECT_EQ(match.manOfTheMatch, "Jack Wollaston");

    // Both sets of records start at zero, so the counts changed below are the whole difference
    // that settleDecision sees.
    std::array<PlayerRecord, 2> before{};
    std::array<PlayerRecord, 2> after{};
    if (c.wonCountMoved) teamWon(after[static_cast<std::size_t>(c.wonCountMoved - 1)]) = 1;
    if (c.tiedCountMoved) teamTied(after[0]) = teamTied(after[1]) = 1;
    settleDecision(before, after, match);
    EXPECT_EQ(match.decision, c.decision);
    EXPECT_EQ(match.winner, c.winner);
    EXPECT_EQ(match.margin, c.margin);
    EXPECT_EQ(match.marginFigure, c.figure);
}

// Two cases need both sources. A tie has the same line as a draw, and just the tied counts tell
// them apart. In CountAtItsLimit no count moves, so the win and its side must come from the line.
INSTANTIATE_TEST_SUITE_P(
    Table, BatchDecisionTest,
    ::testing::Values(DecisionCase{"ByWickets", "England won by 7 wickets", 1, false,
                                   Decision::kWon, 1, Margin::kWickets, 7},
                      DecisionCase{"ByRuns", "Australia won by 53 runs", 2, false, Decision::kWon,
                                   2, Margin::kRuns, 53},
                      DecisionCase{"ByAnInnings", "Australia won by an innings and 12 runs", 2,
                                   false, Decision::kWon, 2, Margin::kInnings, 12},
                      DecisionCase{"OneDayScreenLine", "ENGLAND WIN BY 3 WICKETS", 1, false,
                                   Decision::kWon, 1, Margin::kWickets, 3},
                      DecisionCase{"Drawn", "England draw with Australia", 0, false,
                                   Decision::kDrawn, 0, Margin::kNone, 0},
                      DecisionCase{"TiedReadsAsADrawOnTheScreen", "England draw with Australia", 0,
                                   true, Decision::kTied, 0, Margin::kNone, 0},
                      DecisionCase{"CountAtItsLimit", "Australia won by 4 wickets", 0, false,
                                   Decision::kWon, 2, Margin::kWickets, 4}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tv
