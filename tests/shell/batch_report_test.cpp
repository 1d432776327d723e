#include "shell/batch_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/workspace.h"
#include "program_case_name.h"

namespace tv {
namespace {

// England beat Australia by 50 runs: 250/8 against 200 all out.
PlayedMatch englandWinByRuns() {
    PlayedMatch match;
    match.number = 1;
    match.codes = {"ENG", "AUS"};
    match.names = {"England", "Australia"};
    match.decision = Decision::kWon;
    match.winner = 1;
    match.margin = Margin::kRuns;
    match.marginFigure = 50;
    SideInnings first;
    first.side = 1;
    first.total = 250;
    first.wickets = 8;
    SideInnings second;
    second.side = 2;
    second.total = 200;
    second.wickets = 10;
    match.innings = {first, second};
    return match;
}

std::string reportOf(Program program, ReportFormat format) {
    std::ostringstream out;
    BatchReport report(format, program, {{"ENG", "England"}, {"AUS", "Australia"}}, out);
    report.begin();
    report.add(englandWinByRuns());
    report.finish(7, false);
    return out.str();
}

struct TableCase {
    Program program;
    std::vector<std::string> table;  // the heading, the rows and the legend
};

void PrintTo(const TableCase& c, std::ostream* out) {
    *out << testing::programCaseName(c.program);
}

class BatchReportTableTest : public ::testing::TestWithParam<TableCase> {};

// Every column of the table holds a figure: a one-day table has no wins by an innings and no
// draws, and its legend explains only the columns it has.
TEST_P(BatchReportTableTest, TextTableHasAFigureInEveryColumnItsLegendExplains) {
    const std::vector<std::string> lines =
        splitLines(reportOf(GetParam().program, ReportFormat::kText));
    std::size_t heading = 0;
    while (heading < lines.size() && !lines[heading].starts_with("Pos "))
        ++heading;
    ASSERT_LE(heading + GetParam().table.size(), lines.size());
    for (std::size_t i = 0; i < GetParam().table.size(); ++i)
        EXPECT_EQ(lines[heading + i], GetParam().table[i]);
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, BatchReportTableTest,
    ::testing::Values(
        TableCase{Program::kFivedays,
                  {"Pos Team                 Code     P     W  Inns  Runs  Wkts     L     D     T"
                   "   Pts  Runs/wkt  Highest",
                   "  1 England              ENG      1     1     0     1     0     0     0     0"
                   "     2     31.25  250/8",
                   "  2 Australia            AUS      1     0     0     0     0     1     0     0"
                   "     0     20.00  200",
                   "W: won; Inns, Runs, Wkts: won by an innings, by runs, by wickets; points 2 a "
                   "win, 1 a draw or tie"}},
        TableCase{Program::kFiftyover,
                  {"Pos Team                 Code     P     W  Runs  Wkts     L     T   Pts  "
                   "Runs/wkt  Highest",
                   "  1 England              ENG      1     1     1     0     0     0     2     "
                   "31.25  250/8",
                   "  2 Australia            AUS      1     0     0     0     1     0     0     "
                   "20.00  200",
                   "W: won; Runs, Wkts: won by runs, by wickets; points 2 a win, 1 a tie"}}),
    [](const ::testing::TestParamInfo<TableCase>& info) {
        return testing::programCaseName(info.param.program);
    });

// Other programs read the CSV and JSON forms of either program with one set of fields: a
// one-day table gives its wins by an innings and its draws as 0.
TEST(BatchReportFieldsTest, BothProgramsGiveTheTableTheSameFields) {
    const std::string heading =
        "position,code,team,played,won,won_by_innings,won_by_runs,won_by_wickets,lost,drawn,tied,"
        "points,runs,wickets_lost,runs_per_wicket,highest,highest_match";
    for (Program program : {Program::kFivedays, Program::kFiftyover}) {
        SCOPED_TRACE(testing::programCaseName(program));
        const std::vector<std::string> lines = splitLines(reportOf(program, ReportFormat::kCsv));
        std::size_t at = 0;
        while (at < lines.size() && lines[at] != heading)
            ++at;
        ASSERT_LT(at + 1, lines.size());
        EXPECT_EQ(lines[at + 1], "1,ENG,England,1,1,0,1,0,0,0,0,2,250,8,31.25,250/8,1");
    }
}

// What a resumed batch keeps of each match is the reported part, and a report given it writes the
// same lines and summary. Equal figures keep the first one met, in each innings and across them.
TEST(BatchReportedPartTest, ReportGivenThePartWritesWhatTheWholeMatchGives) {
    PlayedMatch first = englandWinByRuns();
    first.innings[0].batsmen = {{"Opener", 88, false}, {"Keeper", 120, false}, {"Tail", 120, true}};
    first.innings[0].bowlers = {{"Quick", 3, 60}, {"Spinner", 4, 70}};
    first.innings[1].batsmen = {{"Captain", 120, true}, {"Number 3", 12, false}};
    first.innings[1].bowlers = {{"Seamer", 4, 70}, {"Part-timer", 4, 71}};
    PlayedMatch second = englandWinByRuns();
    second.number = 2;
    second.innings[0].batsmen = {{"Later", 120, true}};
    second.innings[1].bowlers = {{"Later", 4, 69}};
    for (ReportFormat format : {ReportFormat::kText, ReportFormat::kCsv, ReportFormat::kJson}) {
        std::ostringstream whole;
        std::ostringstream part;
        BatchReport fromWhole(format, Program::kFivedays,
                              {{"ENG", "England"}, {"AUS", "Australia"}}, whole);
        BatchReport fromPart(format, Program::kFivedays, {{"ENG", "England"}, {"AUS", "Australia"}},
                             part);
        for (const PlayedMatch& match : {first, second}) {
            fromWhole.add(match);
            fromPart.add(reportedPart(match));
        }
        fromWhole.finish(7, false);
        fromPart.finish(7, false);
        EXPECT_EQ(part.str(), whole.str());
        EXPECT_NE(whole.str().find("Tail"), std::string::npos) << whole.str();
    }
    const PlayedMatch kept = reportedPart(first);
    ASSERT_EQ(kept.innings.size(), 2u);
    EXPECT_EQ(kept.innings[0].batsmen.size(), 1u);
    EXPECT_EQ(kept.innings[0].batsmen[0].name, "Tail");
    EXPECT_TRUE(kept.innings[1].batsmen.empty());
    EXPECT_EQ(kept.innings[0].bowlers.size(), 1u);
    EXPECT_EQ(kept.innings[0].bowlers[0].name, "Spinner");
    EXPECT_TRUE(kept.innings[1].bowlers.empty());
}

}  // namespace
}  // namespace tv
