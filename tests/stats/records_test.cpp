/*
 * Feeds players to a RecordBook and checks the records page it writes: which records appear, in
 * what order, with which figures and holders. The book takes each player with a team code through
 * consider, keeps the best figures so far, and puts them on the screen in writePage, so players
 * must be counted before the page is written. The program given to the book decides whether the
 * page has wickets per match (fivedays) or economy (fiftyover). Small builders make players that
 * carry just the figures a record is worked out from, and a table of cases covers ties, better
 * figures and missing divisors.
 */
#include "stats/records.h"

#include <gtest/gtest.h>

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

struct Entry {
    PlayerRecord player;
    std::string code;
};

// The trailing blanks belong to the labels: the figure follows straight on, so the label's length
// fixes the column where the figure ends.
constexpr std::string_view kMostRuns = "Highest no of runs scored   ";
constexpr std::string_view kBattingAverage = "Highest batting average     ";
constexpr std::string_view kStrikeRate = "Highest batting strike rate ";
constexpr std::string_view kHighestScore = "Highest individual score    ";
constexpr std::string_view kCenturies = "Most centuries scored       ";
constexpr std::string_view kMostWickets = "Highest number of wickets   ";
constexpr std::string_view kEconomy = "Lowest Economy Rate         ";
constexpr std::string_view kBowlingAverage = "Lowest Bowling Average      ";
// One column longer than the average labels, as its figure is one shorter: 29 + 6 for "  3.00" and
// 28 + 7 for "  60.00" both end on column 35.
constexpr std::string_view kWicketsPerMatch = "Most no of wickets/match     ";
constexpr std::string_view kBestBowling = "Best Bowling Effort           ";
constexpr std::string_view kFiveWicketHauls = "Most five wicket hauls      ";

class RecordsPageTest : public ::testing::TestWithParam<Program> {
  protected:
    // The records page after counting the players in order.
    void writePage(const std::vector<Entry>& entries) {
        RecordBook book(GetParam());
        for (const Entry& e : entries)
            book.consider(e.player, e.code);
        book.writePage(t.app);
    }
    // The row that starts with the label, or an empty text.
    std::string lineOf(std::string_view label) const {
        for (int r = 1; r <= Screen::kRows; ++r)
            if (t.row(r).starts_with(label)) return t.row(r);
        // An empty text equals no expected row, so a label that is not on the page fails the
        // comparison.
        return "";
    }
    int rowOfLabel(std::string_view label) const {
        for (int r = 1; r <= Screen::kRows; ++r)
            if (t.row(r).starts_with(label)) return r;
        // Rows count from 1, which leaves 0 free to mean that the page lacks the label.
        return 0;
    }
    bool isFivedays() const { return GetParam() == Program::kFivedays; }

    testing::ScriptedApp t{GetParam()};
};

// Holders start at column 40 whatever the label and figure take up; with no holders the rest of
// the row must be blank.
std::string line(std::string_view label, const std::string& value, const std::string& holders) {
    return rowOf({{1, std::string(label) + value}, {40, holders}});
}

TEST_P(RecordsPageTest, RecordsStandInTheirOrderWithAnEmptyLineBeforeTheBowling) {
    writePage({});

    EXPECT_EQ(t.row(1), blankRow());
    EXPECT_EQ(t.row(2), rowOf({{1, "BEST INDIVIDUAL PERFORMANCES"}}));
    EXPECT_EQ(t.row(3), blankRow());
    std::vector<std::string_view> expected = {kMostRuns, kBattingAverage, kStrikeRate,
                                              kHighestScore, kCenturies};
    if (isFivedays()) {
        expected.insert(expected.end(), {kMostWickets, kBowlingAverage, kWicketsPerMatch,
                                         kBestBowling, kFiveWicketHauls});
    } else {
        expected.insert(expected.end(),
                        {kMostWickets, kEconomy, kBowlingAverage, kBestBowling, kFiveWicketHauls});
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The five batting records take rows 4 to 8 and the empty line row 9, so index 5, the
        // first bowling record, lands on 4 + 5 + 1 = 10.
        const int row = 4 + static_cast<int>(i) + (i >= 5 ? 1 : 0);
        EXPECT_TRUE(t.row(row).starts_with(expected[i])) << row << ": " << t.row(row);
    }
    EXPECT_EQ(t.row(9), blankRow());
}

// Records where more is better start at 0 and those where less is better at 9999, a figure that a
// real one can easily beat. Best bowling joins the two: 0 wickets for 9999 runs.
TEST_P(RecordsPageTest, UnheldRecordsShowTheirStartingFigures) {
    writePage({});

    EXPECT_EQ(lineOf(kMostRuns), line(kMostRuns, "   0", ""));
    EXPECT_EQ(lineOf(kBattingAverage), line(kBattingAverage, "   0.00", ""));
    EXPECT_EQ(lineOf(kHighestScore), line(kHighestScore, "   0", ""));
    EXPECT_EQ(lineOf(kBowlingAverage), line(kBowlingAverage, "9999.00", ""));
    EXPECT_EQ(lineOf(kBestBowling), line(kBestBowling, " 0/9999", ""));
    if (!isFivedays()) {
        EXPECT_EQ(lineOf(kEconomy), line(kEconomy, "9999.00", ""));
    }
}

// One situation for one record: the entries are counted in order, then the row with the label must
// show this value and these holders. The name serves failure messages only.
struct RecordCase {
    const char* name;
    std::string_view label;
    std::vector<Entry> entries;
    std::string value;
    std::string holders;
};

// Runs, innings and not outs make the average, runs and balls the strike rate. Counts that are
// cast must fit in 16 bits, or another number would be stored.
PlayerRecord batsman(int slot, const std::string& name, int runs, int innings, int notOuts,
                     int balls) {
    return playedPlayer(slot, name, [=](PlayerRecord& p) {
        p.runs = runs;
        p.innings = static_cast<std::int16_t>(innings);
        p.notOuts = static_cast<std::int16_t>(notOuts);
        p.ballsFaced = balls;
    });
}

PlayerRecord scorer(int slot, const std::string& name, int score, bool notOut) {
    return playedPlayer(slot, name, [=](PlayerRecord& p) {
        p.highestScore = static_cast<std::int16_t>(score);
        p.highestNotOut = notOut ? 1 : 0;
    });
}

PlayerRecord bowler(int slot, const std::string& name, int wickets, int runs, int balls,
                    int bestWickets, int bestRuns) {
    return playedPlayer(slot, name, [=](PlayerRecord& p) {
        p.wickets = static_cast<std::int16_t>(wickets);
        p.runsConceded = runs;
        p.ballsBowled = balls;
        p.bestWickets = static_cast<std::int16_t>(bestWickets);
        p.bestRuns = static_cast<std::int16_t>(bestRuns);
    });
}

// Takes the record by value, so counts can be added to the result of another builder without
// changing the caller's copy.
PlayerRecord withCounts(PlayerRecord p, int matches, int hundreds, int fives) {
    p.matches = static_cast<std::int16_t>(matches);
    p.hundreds = static_cast<std::int16_t>(hundreds);
    p.fiveWicketInnings = static_cast<std::int16_t>(fives);
    return p;
}

// The cases run for both programs, so they use only labels found on both pages. Equal figures are
// joined in the order counted, while a better one replaces the holders: 500 and 500 share until
// 501 comes. Players with a zero divisor are passed over: 900 runs without a dismissal lose to 120
// / (3 - 1) = 60.00, and 60 runs off no balls to 30 * 100 / 40 = 75.00.
const std::vector<RecordCase>& recordCases() {
    // Best bowling compares wickets first and runs second: 6/40 beats 5/10, and 6/35 beats 6/40.
    // For the bowling average, 100 / 4 and 50 / 2 share 25.00 while 60 / 2 = 30.00 drops out.
    // Blanks after a name are cut before the team code is added. The list is built on the first
    // call and lives until the program ends, so the returned reference stays valid.
    static const std::vector<RecordCase> cases = {
        {"EqualRunsAreJoined",
         kMostRuns,
         {{batsman(1, "Al Ames", 500, 10, 0, 900), "ENG"},
          {batsman(2, "Bo Bell", 300, 10, 0, 900), "ENG"},
          {batsman(1, "Cy Cork      ", 500, 10, 0, 900), "AUS"}},
         " 500",
         "Al Ames ENG, Cy Cork AUS"},
        {"HigherRunsTakeTheRecordAlone",
         kMostRuns,
         {{batsman(1, "Al Ames", 500, 10, 0, 900), "ENG"},
          {batsman(2, "Bo Bell", 500, 10, 0, 900), "ENG"},
          {batsman(3, "Cy Cork", 501, 10, 0, 900), "AUS"}},
         " 501",
         "Cy Cork AUS"},
        {"AverageCountsOnlyInningsWhereHeWasOut",
         kBattingAverage,
         {{batsman(1, "Al Ames", 900, 2, 2, 900), "ENG"},
          {batsman(2, "Bo Bell", 120, 3, 1, 900), "ENG"}},
         "  60.00",
         "Bo Bell ENG"},
        {"StrikeRateIsRunsPerHundredBalls",
         kStrikeRate,
         {{batsman(1, "Al Ames", 60, 2, 0, 0), "ENG"},
          {batsman(2, "Bo Bell", 30, 2, 0, 40), "ENG"},
          {batsman(3, "Cy Cork", 60, 2, 0, 80), "AUS"}},
         "  75.00",
         "Bo Bell ENG, Cy Cork AUS"},
        {"EqualScoreNotOutTakesTheRecordWithAStar",
         kHighestScore,
         {{scorer(1, "Al Ames", 150, false), "ENG"},
          {scorer(2, "Bo Bell", 150, true), "AUS"},
          {scorer(3, "Cy Cork", 150, false), "AUS"}},
         " 150*",
         "Bo Bell AUS"},
        {"EqualScoresNotOutAreJoined",
         kHighestScore,
         {{scorer(1, "Al Ames", 150, true), "ENG"},
          {scorer(2, "Bo Bell", 150, true), "AUS"},
          {scorer(3, "Cy Cork", 149, true), "AUS"}},
         " 150*",
         "Al Ames ENG, Bo Bell AUS"},
        {"HigherScoreOutBeatsALowerOneNotOut",
         kHighestScore,
         {{scorer(1, "Al Ames", 150, true), "ENG"}, {scorer(2, "Bo Bell", 151, false), "AUS"}},
         " 151",
         "Bo Bell AUS"},
        {"NoHundredsHoldNoRecord",
         kCenturies,
         {{withCounts(playedPlayer(1, "Al Ames"), 1, 0, 0), "ENG"}},
         "   0",
         ""},
        {"EqualWicketsAreJoined",
         kMostWickets,
         {{bowler(1, "Al Ames", 20, 500, 1200, 5, 50), "ENG"},
          {bowler(2, "Bo Bell", 20, 600, 1200, 5, 50), "AUS"}},
         "  20",
         "Al Ames ENG, Bo Bell AUS"},
        {"LowestAverageOfThoseWithWickets",
         kBowlingAverage,
         {{bowler(1, "Al Ames", 0, 10, 60, 0, 0), "ENG"},
          {bowler(2, "Bo Bell", 4, 100, 600, 2, 30), "ENG"},
          {bowler(3, "Cy Cork", 2, 50, 300, 1, 20), "AUS"},
          {bowler(4, "Di Dent", 2, 60, 300, 1, 20), "AUS"}},
         "  25.00",
         "Bo Bell ENG, Cy Cork AUS"},
        {"MoreWicketsMakeTheBestBowling",
         kBestBowling,
         {{bowler(1, "Al Ames", 9, 200, 600, 5, 10), "ENG"},
          {bowler(2, "Bo Bell", 9, 200, 600, 6, 40), "ENG"},
          {bowler(3, "Cy Cork", 9, 200, 600, 4, 5), "AUS"}},
         " 6/40",
         "Bo Bell ENG"},
        {"EqualWicketsForFewerRunsMakeTheBestBowling",
         kBestBowling,
         {{bowler(1, "Al Ames", 9, 200, 600, 6, 40), "ENG"},
          {bowler(2, "Bo Bell", 9, 200, 600, 6, 35), "ENG"},
          {bowler(3, "Cy Cork", 9, 200, 600, 6, 36), "AUS"},
          {bowler(4, "Di Dent", 9, 200, 600, 6, 35), "AUS"}},
         " 6/35",
         "Bo Bell ENG, Di Dent AUS"},
        {"NoWicketsMakeNoBestBowling",
         kBestBowling,
         {{bowler(1, "Al Ames", 0, 20, 60, 0, 0), "ENG"}},
         " 0/9999",
         ""},
        {"MostFiveWicketHauls",
         kFiveWicketHauls,
         {{withCounts(playedPlayer(1, "Al Ames"), 1, 0, 2), "ENG"},
          {withCounts(playedPlayer(2, "Bo Bell"), 1, 0, 3), "AUS"}},
         "   3",
         "Bo Bell AUS"},
    };
    return cases;
}

TEST_P(RecordsPageTest, RecordHoldersAndTheirFigures) {
    for (const RecordCase& c : recordCases()) {
        testing::ScriptedApp session(GetParam());
        // A book carries its best figures along, so each case needs a new one, or an earlier
        // case's record could stand in its way.
        RecordBook book(GetParam());
        for (const Entry& e : c.entries)
            book.consider(e.player, e.code);
        book.writePage(session.app);
        int row = 0;
        for (int r = 1; r <= Screen::kRows && row == 0; ++r)
            if (session.row(r).starts_with(c.label)) row = r;
        // Fatal, because there is no row 0 to read below; it ends the whole test, so later cases
        // are not tried.
        ASSERT_NE(row, 0) << c.name;
        EXPECT_EQ(session.row(row), line(c.label, c.value, c.holders)) << c.name;
    }
}

TEST_P(RecordsPageTest, WicketsPerMatchInFivedaysAndEconomyInFiftyover) {
    // 20 wickets in 10 matches are 2.00 a match and 6 in 2 are 3.00, so the bowler with fewer
    // wickets leads.
    PlayerRecord twoPerMatch = withCounts(bowler(1, "Al Ames", 20, 800, 1200, 5, 50), 10, 0, 0);
    PlayerRecord cheap = withCounts(bowler(2, "Bo Bell", 6, 100, 300, 2, 20), 2, 0, 0);
    // No ball bowled means no economy rate; taken as 0.00 it would beat both real ones.
    PlayerRecord notBowled = bowler(3, "Cy Cork", 0, 0, 0, 0, 0);
    writePage({{twoPerMatch, "ENG"}, {cheap, "AUS"}, {notBowled, "AUS"}});

    if (isFivedays()) {
        EXPECT_EQ(lineOf(kWicketsPerMatch), line(kWicketsPerMatch, "  3.00", "Bo Bell AUS"));
        EXPECT_EQ(rowOfLabel(kEconomy), 0);
    } else {
        // 100 runs in 300 balls is 2 an over; 800 in 1200 is 4.
        EXPECT_EQ(lineOf(kEconomy), line(kEconomy, "   2.00", "Bo Bell AUS"));
        EXPECT_EQ(rowOfLabel(kWicketsPerMatch), 0);
    }
}

// Players who only match a record's starting figure hold nothing: a side of bowlers without a
// wicket and batsmen out for nothing leave the record unheld.
TEST_P(RecordsPageTest, FiguresNoBetterThanTheStartHoldNoRecord) {
    std::vector<Entry> entries;
    // Each is out once for 0 off 3 balls, so the average 0 / 1 and the strike rate 0 * 100 / 3 are
    // real figures that merely equal the start, not ones passed over for a zero divisor.
    for (int n = 1; n <= 11; ++n)
        entries.push_back({batsman(n, "Player " + std::to_string(n), 0, 1, 0, 3), "ENG"});
    writePage(entries);

    EXPECT_EQ(lineOf(kBattingAverage), line(kBattingAverage, "   0.00", ""));
    EXPECT_EQ(lineOf(kStrikeRate), line(kStrikeRate, "   0.00", ""));
    if (isFivedays()) {
        EXPECT_EQ(lineOf(kWicketsPerMatch), line(kWicketsPerMatch, "  0.00", ""));
    }
}

TEST_P(RecordsPageTest, HoldersOfCenturiesAndHaulsWrapUnderTheFirst) {
    // The first row's last word ends on column 80 itself; the next one starts a new row.
    std::vector<Entry> entries;
    int slot = 0;
    // Each of these names takes 13 columns with its code, comma and blank, so three fill columns
    // 40 to 78 and Di takes 79 and 80. Lines break between words, which may part a first name from
    // its surname.
    for (const char* name : {"Al Ames", "Bo Bell", "Cy Cork", "Di Dent"})
        entries.push_back({withCounts(playedPlayer(++slot, name), 1, 1, 1), "ENG"});
    entries.push_back({withCounts(playedPlayer(++slot, "Ed Eyre"), 1, 1, 1), "AUS"});

    writePage(entries);

    for (std::string_view label : {kCenturies, kFiveWicketHauls}) {
        const int row = rowOfLabel(label);
        ASSERT_NE(row, 0);
        EXPECT_EQ(t.row(row), line(label, "   1", "Al Ames ENG, Bo Bell ENG, Cy Cork ENG, Di"));
        EXPECT_EQ(t.row(row + 1), rowOf({{40, "Dent ENG, Ed Eyre AUS"}}));
    }
    // Centuries is the last batting record, so its second row falls on row 9 and moves the empty
    // line and the bowling records down by one.
    EXPECT_EQ(rowOfLabel(kCenturies), 8);
    EXPECT_EQ(t.row(10), blankRow()) << "the empty line before the bowling records";
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, RecordsPageTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
