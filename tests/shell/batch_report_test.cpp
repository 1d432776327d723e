/*
 * Checks what a batch report writes in its text, CSV and JSON forms, from hand-made matches and
 * without playing any. Small builders make one England win, vary its decision and string the
 * results into a series, and the tests pass these to a BatchReport and search the text it wrote. A
 * report takes its matches through add, then possibly a final, and finish writes the table and the
 * closing words. Two sides make a series and three a league, which decides whether those words
 * speak of a series, a final or nothing.
 */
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
    // The figures give round quotients for the table: 250 for 8 is 31.25 runs a wicket, and 200
    // for 10 is 20.00. The innings hold no batsmen or bowlers, so a test that needs them adds its
    // own.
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
    // The codes and names passed here settle which sides the table has; the matches added later
    // refer to them by code.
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

// GoogleTest finds this function through the namespace of its argument, so it must stay beside
// TableCase. Failure messages then name the program instead of dumping the bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* out) {
    *out << testing::programCaseName(c.program);
}

class BatchReportTableTest : public ::testing::TestWithParam<TableCase> {};

// Every column of the table holds a figure: a one-day table has no wins by an innings and no
// draws, and its legend explains only the columns it has.
TEST_P(BatchReportTableTest, TextTableHasAFigureInEveryColumnItsLegendExplains) {
    const std::vector<std::string> lines =
        splitLines(reportOf(GetParam().program, ReportFormat::kText));
    // Lines for the matches come before the table, so its heading has to be searched for.
    std::size_t heading = 0;
    while (heading < lines.size() && !lines[heading].starts_with("Pos "))
        ++heading;
    // If no heading was found, heading equals the number of lines, and this stops the test before
    // the loop indexes past them.
    ASSERT_LE(heading + GetParam().table.size(), lines.size());
    for (std::size_t i = 0; i < GetParam().table.size(); ++i)
        EXPECT_EQ(lines[heading + i], GetParam().table[i]);
}

// Both tables describe the same match, so the figures agree and just the Inns and D columns, with
// their words in the legend, are absent from the one-day form. Australia's 200 has no wickets
// after it because the side was all out.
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
        // The case has no name of its own; the program tells the two apart and gives a name that
        // GoogleTest accepts.
        return testing::programCaseName(info.param.program);
    });

// Other programs read the CSV and JSON forms of either program with one set of fields: a
// one-day table gives its wins by an innings and its draws as 0.
TEST(BatchReportFieldsTest, BothProgramsGiveTheTableTheSameFields) {
    // The heading is compared whole, so a field added, dropped or moved for one of the programs
    // fails here.
    const std::string heading =
        "position,code,team,played,won,won_by_innings,won_by_runs,won_by_wickets,lost,drawn,tied,"
        "points,runs,wickets_lost,runs_per_wicket,highest,highest_match";
    for (Program program : {Program::kFivedays, Program::kFiftyover}) {
        SCOPED_TRACE(testing::programCaseName(program));
        const std::vector<std::string> lines = splitLines(reportOf(program, ReportFormat::kCsv));
        std::size_t at = 0;
        while (at < lines.size() && lines[at] != heading)
            ++at;
        // Asks for a line after the heading too, since the next check reads it.
        ASSERT_LT(at + 1, lines.size());
        // Read against the heading: played 1, won 1, by an innings 0, by runs 1, by wickets 0,
        // lost, drawn and tied 0, points 2, then 250 runs for 8 wickets, 31.25 a wicket, and the
        // highest score with the number of its match.
        EXPECT_EQ(lines[at + 1], "1,ENG,England,1,1,0,1,0,0,0,0,2,250,8,31.25,250/8,1");
    }
}

// What a resumed batch keeps of each match is the reported part, and a report given it writes the
// same lines and summary. Equal figures keep the first one met, in each innings and across them.
TEST(BatchReportedPartTest, ReportGivenThePartWritesWhatTheWholeMatchGives) {
    // The figures are chosen to be equal or nearly so. Tail's 120 not out beats Keeper's 120, and
    // Captain's equal score in the second innings comes too late. Spinner's 4 for 70 stands
    // against Seamer's equal figures and beats 4 for 71.
    PlayedMatch first = englandWinByRuns();
    first.innings[0].batsmen = {{"Opener", 88, false}, {"Keeper", 120, false}, {"Tail", 120, true}};
    first.innings[0].bowlers = {{"Quick", 3, 60}, {"Spinner", 4, 70}};
    first.innings[1].batsmen = {{"Captain", 120, true}, {"Number 3", 12, false}};
    first.innings[1].bowlers = {{"Seamer", 4, 70}, {"Part-timer", 4, 71}};
    // The second match has another 120 not out, which must not displace Tail, and 4 for 69, which
    // is better than Spinner's 4 for 70 by one run.
    PlayedMatch second = englandWinByRuns();
    second.number = 2;
    second.innings[0].batsmen = {{"Later", 120, true}};
    second.innings[1].bowlers = {{"Later", 4, 69}};
    for (ReportFormat format : {ReportFormat::kText, ReportFormat::kCsv, ReportFormat::kJson}) {
        std::ostringstream whole;
        std::ostringstream part;
        // Two reports run side by side, one given whole matches and one their reported parts.
        // Neither calls begin, so the comparison covers what add and finish write.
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
        // Equal texts would also result if both reports left the best innings out, so the expected
        // batsman is looked for as well.
        EXPECT_NE(whole.str().find("Tail"), std::string::npos) << whole.str();
    }
    const PlayedMatch kept = reportedPart(first);
    // Both innings stay in the part, because the table still needs their totals; an innings
    // without a best performance just has empty lists.
    ASSERT_EQ(kept.innings.size(), 2u);
    EXPECT_EQ(kept.innings[0].batsmen.size(), 1u);
    EXPECT_EQ(kept.innings[0].batsmen[0].name, "Tail");
    EXPECT_TRUE(kept.innings[1].batsmen.empty());
    EXPECT_EQ(kept.innings[0].bowlers.size(), 1u);
    EXPECT_EQ(kept.innings[0].bowlers[0].name, "Spinner");
    EXPECT_TRUE(kept.innings[1].bowlers.empty());
}

// Keeps winner and margin in step with the decision: without a win, the winner is 0 and the margin
// none, whatever was passed. The innings and the margin figure stay those of England's win, even
// when Australia is made the winner, so use it where the decision matters and not the scores.
PlayedMatch decided(long number, Decision decision, int winner) {
    PlayedMatch match = englandWinByRuns();
    match.number = number;
    match.decision = decision;
    match.winner = decision == Decision::kWon ? winner : 0;
    match.margin = decision == Decision::kWon ? Margin::kRuns : Margin::kNone;
    return match;
}

// Each match of a series: 1 England won, 2 Australia won, D drawn, T tied.
std::vector<PlayedMatch> seriesOf(std::string_view results) {
    // Matches are numbered from 1 by their place in the list, and '2' becomes side 2 by
    // subtracting '0'. A character other than 1, 2, D and T adds no match and takes no number.
    std::vector<PlayedMatch> matches;
    for (char c : results) {
        const long number = static_cast<long>(matches.size()) + 1;
        if (c == 'D') matches.push_back(decided(number, Decision::kDrawn, 0));
        if (c == 'T') matches.push_back(decided(number, Decision::kTied, 0));
        if (c == '1' || c == '2') matches.push_back(decided(number, Decision::kWon, c - '0'));
    }
    return matches;
}

// The report is built for two sides, which makes it a series. The interrupted flag goes on to
// finish and changes the wording from a series won to one still being led.
std::string seriesReport(ReportFormat format, std::string_view results, bool interrupted) {
    std::ostringstream out;
    BatchReport report(format, Program::kFivedays, {{"ENG", "England"}, {"AUS", "Australia"}}, out);
    report.begin();
    for (const PlayedMatch& match : seriesOf(results))
        report.add(match);
    report.finish(7, interrupted);
    return out.str();
}

struct SeriesWordsCase {
    const char* name;
    // One character a match, as seriesOf reads them.
    const char* results;
    bool interrupted;
    const char* words;
};

class BatchReportSeriesWordsTest : public ::testing::TestWithParam<SeriesWordsCase> {};

// The text form ends with the words, CSV gives them as the series table's last field and JSON as
// the summary's field.
TEST_P(BatchReportSeriesWordsTest, EndEveryFormWithTheScoreOfWins) {
    const SeriesWordsCase& c = GetParam();
    const std::vector<std::string> text =
        splitLines(seriesReport(ReportFormat::kText, c.results, c.interrupted));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), c.words);
    // The series table comes last in CSV: its heading is the line before the end and its row the
    // final line. The expected words hold no comma, so the field stands unquoted at the end of the
    // row.
    const std::vector<std::string> csv =
        splitLines(seriesReport(ReportFormat::kCsv, c.results, c.interrupted));
    ASSERT_GE(csv.size(), 2u);
    EXPECT_TRUE(csv[csv.size() - 2].ends_with(",result")) << csv[csv.size() - 2];
    EXPECT_TRUE(csv.back().ends_with("," + std::string(c.words))) << csv.back();
    const std::vector<std::string> json =
        splitLines(seriesReport(ReportFormat::kJson, c.results, c.interrupted));
    ASSERT_FALSE(json.empty());
    // The JSON summary is the last line, so a result given on a match's line would not satisfy
    // this.
    EXPECT_NE(json.back().find("\"result\":\"" + std::string(c.words) + "\""), std::string::npos)
        << json.back();
}

// The score counts wins alone and gives the leader's first: "D22" ends 2-0 for Australia, and
// "1D2" is level at 1-1 although three matches were played.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchReportSeriesWordsTest,
    ::testing::Values(
        SeriesWordsCase{"FirstSideWins", "1211", false, "England won the series 3-1"},
        SeriesWordsCase{"SecondSideWins", "D22", false, "Australia won the series 2-0"},
        SeriesWordsCase{"EqualWins", "1212", false, "The series was drawn 2-2"},
        SeriesWordsCase{"DrawsAndTiesCountForNeither", "1D2", false, "The series was drawn 1-1"},
        SeriesWordsCase{"TiesAndDrawsAlone", "TDD", false, "The series was drawn 0-0"},
        SeriesWordsCase{"ATieDoesNotDecideIt", "T1D", false, "England won the series 1-0"},
        SeriesWordsCase{"CutShortIsLed", "22", true, "Australia lead the series 2-0"},
        SeriesWordsCase{"CutShortIsLevel", "12", true, "The series is level 1-1"}),
    [](const ::testing::TestParamInfo<SeriesWordsCase>& info) { return info.param.name; });

// The third side turns the same single match into a league, so neither form of closing words
// applies, and resultWords is an empty string.
TEST(BatchReportSeriesWordsTest, LeagueWithoutAFinalHasNone) {
    for (ReportFormat format : {ReportFormat::kText, ReportFormat::kCsv, ReportFormat::kJson}) {
        std::ostringstream out;
        BatchReport report(format, Program::kFivedays,
                           {{"ENG", "England"}, {"AUS", "Australia"}, {"IND", "India"}}, out);
        report.add(englandWinByRuns());
        report.finish(7, false);
        EXPECT_EQ(out.str().find("series"), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find("final"), std::string::npos) << out.str();
        EXPECT_EQ(report.resultWords(false), "");
    }
}

struct FinalCase {
    const char* name;
    Decision decision;
    int winner;
    // When set, the test calls finalAbandoned and the match built from decision and winner is not
    // passed to the report.
    bool abandoned;
    const char* words;
};

class BatchReportFinalTest : public ::testing::TestWithParam<FinalCase> {};

// The final is reported, in each form, apart from the league: not in the table, its line marked
// as the final's, and its result the summary's last words.
TEST_P(BatchReportFinalTest, IsReportedApartFromTheLeagueWithItsResultInWords) {
    const FinalCase& c = GetParam();
    // Team 1 is Australia here, the opposite of the league match, so winner 1 has to be read
    // through the final's own order of sides. The result line is text that no case expects, so the
    // closing words cannot have been copied from it.
    PlayedMatch theFinal = decided(2, c.decision, c.winner);
    theFinal.codes = {"AUS", "ENG"};
    theFinal.names = {"Australia", "England"};
    theFinal.resultLine = "THE FINAL'S RESULT";
    for (ReportFormat format : {ReportFormat::kText, ReportFormat::kCsv, ReportFormat::kJson}) {
        std::ostringstream out;
        BatchReport report(format, Program::kFivedays,
                           {{"ENG", "England"}, {"AUS", "Australia"}, {"IND", "India"}}, out);
        // The final goes in after the league match and before finish, which needs its outcome for
        // the closing words.
        report.begin();
        report.add(englandWinByRuns());
        if (c.abandoned) {
            report.finalAbandoned("AUS", "ENG");
        } else {
            report.addFinal(theFinal);
        }
        report.finish(7, false);
        // One league match was added, and the count and England's row must still say 1 once the
        // final is in.
        EXPECT_EQ(report.matches(), 1);
        EXPECT_EQ(report.table()[0].played, 1);
        const std::string text = out.str();
        const std::vector<std::string> lines = splitLines(text);
        switch (format) {
            case ReportFormat::kText:
                EXPECT_EQ(lines.back(), c.words);
                // Compares two truths: the line must be there when the final was played and must
                // not be there when it was abandoned.
                EXPECT_EQ(text.find("Final: ") != std::string::npos, !c.abandoned) << text;
                break;
            case ReportFormat::kCsv:
                // A fourth table: the final's match row after the series table.
                if (!c.abandoned) {
                    ASSERT_GE(lines.size(), 3u);
                    EXPECT_EQ(lines[lines.size() - 3], "");
                    EXPECT_TRUE(lines[lines.size() - 2].starts_with("match,seed,team1,team2"));
                    // The row starts with the final's number, 2, and the seed, which is 0 because
                    // the builder does not set one.
                    EXPECT_TRUE(lines.back().starts_with("2,0,AUS,ENG,")) << lines.back();
                } else {
                    EXPECT_TRUE(lines.back().ends_with("," + std::string(c.words)));
                }
                // The words are the series table's last field whether or not the final's own table
                // follows, so they are searched for up to the line end.
                EXPECT_NE(text.find("," + std::string(c.words) + "\n"), std::string::npos);
                break;
            case ReportFormat::kJson:
                EXPECT_EQ(text.find("{\"type\":\"final\",\"match\":2,") != std::string::npos,
                          !c.abandoned)
                    << text;
                EXPECT_NE(lines.back().find("\"result\":\"" + std::string(c.words) + "\""),
                          std::string::npos);
                break;
        }
    }
}

// An abandoned final is reported with codes alone, so the full names in its words come from the
// list of sides the report was built with.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchReportFinalTest,
    ::testing::Values(FinalCase{"WonByTeamOne", Decision::kWon, 1, false,
                                "Australia won the final"},
                      FinalCase{"WonByTeamTwo", Decision::kWon, 2, false, "England won the final"},
                      FinalCase{"Drawn", Decision::kDrawn, 0, false,
                                "The final was drawn: Australia and England share the title"},
                      FinalCase{"Tied", Decision::kTied, 0, false,
                                "The final was tied: Australia and England share the title"},
                      FinalCase{"Abandoned", Decision::kDrawn, 0, true,
                                "The final was abandoned: Australia and England share the title"}),
    [](const ::testing::TestParamInfo<FinalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tv
