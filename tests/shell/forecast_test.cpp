/*
 * Plays forecasts in the fixture's workspace and checks them against other ways of getting the
 * same figures: other thread counts, single batches on the same seeds, and merged parts. A test
 * first installs team files, then builds a request with forecastOf and runs it through forecast,
 * which returns the status and leaves the text in the shared out and err streams. forecastFigures
 * goes a step further and reads the JSON line back into a tally that can be added and compared.
 * The remaining tests cover the interval for a share of wins, and the requests, part files and
 * command lines that must be refused.
 */
#include "shell/forecast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "batch_fixture.h"
#include "program_case_name.h"
#include "shell/command_line.h"
#include "shell/forecast_json.h"
#include "shell/forecast_report.h"
#include "teams/team_file.h"

namespace tv {
namespace {

using testing::BatchFixture;

class ForecastTest : public BatchFixture {
  protected:
    // A forecast of short matches: three days, or 25 overs a side.
    static BatchRequest forecastOf(Program program, long matches, const char* seed = "20261231") {
        BatchRequest r = requestOf({"ENG", "AUS"}, matches, seed);
        r.program = program;
        // The request arrives with a number of days, which has no meaning in a one-day match, so
        // it is cleared before the overs are set.
        if (program == Program::kFiftyover) {
            r.days.reset();
            r.overs = 25;
        }
        r.forecast = true;
        return r;
    }

    // Empties both streams first, so that they hold the output of this run alone. A test that
    // compares two runs must therefore copy out.str() before it calls this again.
    int forecast(const BatchRequest& request) {
        out.str("");
        err.str("");
        return runForecast(request, workspace, out, err);
    }

    // readForecastLine returns an empty text on success and otherwise says what is wrong. This
    // uses EXPECT because ASSERT needs a function that returns void; after a failure the figures
    // still come back, but mean nothing.
    ForecastFigures figuresOf(const std::string& line) {
        ForecastFigures figures;
        EXPECT_EQ(readForecastLine(line, figures), "") << line;
        return figures;
    }

    // The JSON line of a forecast, its figures read back.
    ForecastFigures forecastFigures(BatchRequest request) {
        // The request is a copy, so switching it to JSON does not change the caller's format.
        request.format = "json";
        EXPECT_EQ(forecast(request), 0) << err.str();
        return figuresOf(out.str());
    }
};

// Adds the program as a parameter to the common fixture, so tests without a parameter can go on
// using ForecastTest directly.
class ForecastOfBothProgramsTest : public ForecastTest,
                                   public ::testing::WithParamInterface<Program> {};

// The two text files are given contents beforehand, so that overwriting them would show up just as
// a new file would. score.txt is where a batch leaves its innings cards, as a later test reads
// them. Three threads share the six matches, so the check covers the threaded path too.
TEST_P(ForecastOfBothProgramsTest, LeavesEveryFileOfTheDirectoryAsItWas) {
    install({"ENG", "AUS"}, GetParam());
    ASSERT_TRUE(workspace.writeFileAtomic("score.txt", "the last match\r\n").isOk());
    ASSERT_TRUE(workspace.writeFileAtomic("comm.txt", "its commentary\r\n").isOk());
    const auto before = testing::directorySnapshot(workspace);
    BatchRequest r = forecastOf(GetParam(), 6);
    r.jobs = 3;
    EXPECT_EQ(forecast(r), 0) << err.str();
    EXPECT_NE(out.str().find("Forecast of 6 matches"), std::string::npos) << out.str();
    EXPECT_EQ(testing::directorySnapshot(workspace), before);
}

// The comparison is of the whole text, byte for byte. Matches finish in a different order with
// eight threads than with one, so a figure that depended on the order of finishing could differ
// here.
TEST_P(ForecastOfBothProgramsTest, WritesTheSameWhateverTheNumberOfThreads) {
    install({"ENG", "AUS"}, GetParam());
    for (const char* format : {"text", "csv", "json"}) {
        BatchRequest r = forecastOf(GetParam(), 24);
        r.format = format;
        r.jobs = 1;
        ASSERT_EQ(forecast(r), 0) << err.str();
        // Copied because the next forecast empties the stream.
        const std::string alone = out.str();
        r.jobs = 8;
        ASSERT_EQ(forecast(r), 0) << err.str();
        EXPECT_EQ(out.str(), alone) << format;
    }
}

// Counts the matches and adds the shares over the rows of the results table; each of the 30
// matches must fall in exactly one row for both sums to come out.
TEST_P(ForecastOfBothProgramsTest, TheSharesOfTheResultsAddUpToOne) {
    install({"ENG", "AUS"}, GetParam());
    BatchRequest r = forecastOf(GetParam(), 30);
    r.format = "csv";
    ASSERT_EQ(forecast(r), 0) << err.str();
    // The results table: decision, winner, matches, share, ...
    long matches = 0;
    double shares = 0;
    int rows = 0;
    for (const std::string& line : splitLines(out.str())) {
        // The output has other lines than the results, so rows are picked by the decision in their
        // first field.
        if (!line.starts_with("won,") && !line.starts_with("drawn,") && !line.starts_with("tied,"))
            continue;
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string field; std::getline(fields, field, ',');)
            row.push_back(field);
        // Guards the reads of fields 2 and 3 below.
        ASSERT_GE(row.size(), 4u) << line;
        matches += std::stol(row[2]);
        shares += std::stod(row[3]);
        ++rows;
    }
    // Four rows are expected for both programs, whatever the 30 matches brought. The tolerance
    // below follows from that: four roundings of at most 0.00005 each make 0.0002.
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(matches, 30);
    // Four shares rounded to four decimals.
    EXPECT_NEAR(shares, 1.0, 4 * 0.00005);
}

// Match k of a forecast is the match a one-match batch plays from seed S + k - 1, on the same
// team files: the same result, innings and careers.
TEST_P(ForecastOfBothProgramsTest, EachMatchIsTheOneMatchBatchOfItsSeed) {
    const Program program = GetParam();
    install({"ENG", "AUS"}, program);
    // The same number as the text in the next request; the two must be changed together, or the
    // single matches would be played from other seeds than the whole.
    const std::uint64_t first = 20261231;
    BatchRequest whole = forecastOf(program, 4, "20261231");
    whole.jobs = 2;
    const ForecastTally all = forecastFigures(whole).tally;

    // Starts as an empty tally and collects the four single forecasts, on seeds 20261231 to
    // 20261234. At the end it must equal the tally of the one forecast of four.
    ForecastTally added(program);
    for (std::uint64_t k = 0; k < 4; ++k) {
        const std::string seed = std::to_string(first + k);
        const ForecastFigures one = forecastFigures(forecastOf(program, 1, seed.c_str()));
        added.add(one.tally);

        // The batch writes its files, which the next forecast must not see: they go back after.
        const auto files = testing::directorySnapshot(workspace);
        // The same request with the forecast flag off is an ordinary batch. It plays the match for
        // real and writes the score and the team files, which gives an independent record to
        // compare the tally with.
        BatchRequest batch = forecastOf(program, 1, seed.c_str());
        batch.forecast = false;
        batch.format = "json";
        ASSERT_EQ(run(batch), 0) << err.str();
        // Cuts the result text out of the JSON line: the search finds the key with its opening
        // quote, and the text runs from there to the next quote. With one match in the batch, the
        // first find is the right one.
        const std::string result = "\"result\":\"";
        const std::size_t at = out.str().find(result);
        ASSERT_NE(at, std::string::npos);
        const std::string line = out.str().substr(
            at + result.size(), out.str().find('"', at + result.size()) - at - result.size());
        // No margin is recorded when nobody won, so then neither side may have a win. Otherwise
        // the single entry carries the result in the same words as the batch.
        if (one.tally.margins.empty()) {
            EXPECT_EQ(one.tally.won[0] + one.tally.won[1], 0) << line;
        } else {
            EXPECT_EQ(one.tally.margins.begin()->second.result, line);
        }
        std::array<std::string, 2> names = one.fixture.names;
        const std::vector<SideInnings> cards =
            readInningsCards(testing::fileLines(workspace, "score.txt"), program, names);
        // The tally can have more innings than this match needed. An innings with a card must
        // count one match and have the same total; one beyond the last card must count none.
        for (std::size_t i = 0; i < one.tally.innings.size(); ++i) {
            EXPECT_EQ(one.tally.innings[i].matches, i < cards.size() ? 1 : 0) << seed;
            if (i < cards.size()) {
                EXPECT_EQ(one.tally.innings[i].sum, cards[i].total) << seed;
            }
        }
        // Side 0 is ENG and side 1 is AUS, in the order of the codes in the request. "was" comes
        // from the snapshot taken before the batch and "now" from the disk, so their difference is
        // what this one match added to a career.
        for (std::size_t side = 0; side < 2; ++side) {
            TeamFile was =
                TeamFile::fromBytes("", files.at(teamFileName(program, side ? "AUS" : "ENG")));
            TeamFile now;
            ASSERT_TRUE(
                TeamFile::open(workspace, teamFileName(program, side ? "AUS" : "ENG"), now).isOk());
            for (int n = 1; n <= kPlayingEleven; ++n) {
                // Players are numbered from 1 in the team file but from 0 in the tally, so player
                // 1 is in slot 0.
                const auto slot = static_cast<std::size_t>(n - 1);
                EXPECT_EQ(one.tally.players[side][slot].runs, now.read(n).runs - was.read(n).runs);
                EXPECT_EQ(one.tally.players[side][slot].wickets,
                          now.read(n).wickets - was.read(n).wickets);
            }
        }
        // The forecast of four played all its matches from the installed team files. Without this
        // step the next seed would start from careers that already contain this match, and could
        // play out differently.
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(workspace.writeFileAtomic(name, bytes).isOk());
    }
    EXPECT_EQ(added, all);
}

// Seven matches from seed 500 use 500 to 506, and five from 507 use 507 to 511. Together they are
// the twelve matches of one forecast from seed 500, so the merged report must be identical to it.
TEST_P(ForecastOfBothProgramsTest, MergingTwoHalvesGivesTheWhole) {
    install({"ENG", "AUS"}, GetParam());
    // Keeps the part files out of the workspace, where the forecasts read their teams.
    ScratchDirectory parts;
    const std::vector<std::pair<long, const char*>> halves = {{7, "500"}, {5, "507"}};
    std::vector<std::string> files;
    for (const auto& [matches, seed] : halves) {
        BatchRequest r = forecastOf(GetParam(), matches, seed);
        r.format = "json";
        ASSERT_EQ(forecast(r), 0) << err.str();
        files.push_back((parts.path() / (std::string(seed) + ".jsonl")).string());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the merge reads it.
        std::ofstream(files.back()) << out.str();
    }
    // The parts are stored as JSON, yet the text and CSV reports made from them must match as
    // well. So the JSON line has to carry every figure those reports need, without loss from
    // rounding.
    for (const char* format : {"json", "text", "csv"}) {
        BatchRequest whole = forecastOf(GetParam(), 12, "500");
        whole.format = format;
        ASSERT_EQ(forecast(whole), 0) << err.str();
        const std::string expected = out.str();
        std::ostringstream merged;
        std::ostringstream problems;
        // In the other order, too: the seeds say which part comes first.
        EXPECT_EQ(
            runMerge(MergeRequest{GetParam(), {files[1], files[0]}, format}, merged, problems), 0)
            << problems.str();
        EXPECT_EQ(merged.str(), expected) << format;
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ForecastOfBothProgramsTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

// Two sides with the same players at a neutral ground win as often as each other: the 95 %
// interval of one side's share of the decided matches holds a half in about 95 % of forecasts.
// Forty forecasts of a hundred matches on seeds that do not overlap; at least 34 of them (85 %)
// must cover it, which a sound interval misses with a chance of about 1 in 300.
TEST_F(ForecastTest, TheIntervalOfACoinFlipHoldsAHalfNineteenTimesInTwenty) {
    // Makes the second side by copying the first team's file and changing just the team record:
    // its name, and the code ENH that the file name also bears. The players stay identical, so
    // neither side is stronger.
    install({"ENG"}, Program::kFiftyover);
    TeamFile copy;
    ASSERT_TRUE(TeamFile::open(workspace, "ENG.src", copy).isOk());
    PlayerRecord team = copy.read(kTeamRecord);
    team.name = "Other England";
    team.battingStyle = "ENH";
    copy.write(kTeamRecord, team);
    ASSERT_TRUE(TeamFile::fromBytes("ENH.src", std::string(copy.bytes())).commit(workspace).isOk());

    int covered = 0;
    constexpr int kForecasts = 40;
    constexpr long kMatches = 100;
    // Each forecast starts 100 seeds after the one before: 1000 to 1099, then 1100 to 1199, up to
    // 4900 to 4999. Shared seeds would repeat matches and make the forty results depend on each
    // other.
    for (int i = 0; i < kForecasts; ++i) {
        BatchRequest r =
            requestOf({"ENG", "ENH"}, kMatches, std::to_string(1000 + i * kMatches).c_str());
        r.program = Program::kFiftyover;
        r.days.reset();
        r.overs = 25;
        r.forecast = true;
        // Saves time and does not affect the figures, as the test on the number of threads shows.
        r.jobs = 8;
        const ForecastTally tally = forecastFigures(r).tally;
        // The number of trials is the matches that somebody won. Ties are left out, since they
        // would pull the share of either side below a half.
        const auto [low, high] = wilsonInterval(tally.won[0], tally.won[0] + tally.won[1]);
        // The condition counts as 1 or 0. At 95 % about 38 of the 40 are expected to hold the
        // half, so the limit of 34 leaves room for chance.
        covered += low <= 0.5 && 0.5 <= high;
    }
    EXPECT_GE(covered, 34) << covered << " of " << kForecasts;
}

// The extreme cases show that the interval stays within 0 and 1. For 0 of 10 the upper end is
// z²/(n + z²), with z² about 3.84 for 95 %: 3.84 / 13.84 = 0.2775. The case 10 of 10 mirrors it,
// as 1 - 0.2775 = 0.7225.
TEST(WilsonIntervalTest, MatchesTheScoreIntervalOfKnownCases) {
    struct Case {
        long k, n;
        double low, high;
    };
    for (const Case& c : {Case{0, 10, 0.0, 0.2775}, Case{5, 10, 0.2366, 0.7634},
                          Case{10, 10, 0.7225, 1.0}, Case{412, 1000, 0.3818, 0.4427}}) {
        const auto [low, high] = wilsonInterval(c.k, c.n);
        EXPECT_NEAR(low, c.low, 0.0001) << c.k << "/" << c.n;
        EXPECT_NEAR(high, c.high, 0.0001) << c.k << "/" << c.n;
    }
}

// One row: a change that spoils a good request in one respect, and a piece of text that the error
// message must contain.
struct BadForecast {
    const char* name;
    std::function<void(BatchRequest&)> change;
    const char* named;
};

class ForecastBadArgumentsTest : public ForecastTest,
                                 public ::testing::WithParamInterface<BadForecast> {};

// Starts from a request that would run, so the row's change is the sole reason for a refusal. IND
// is installed so that the row with three teams fails for being a league and not for a missing
// file; NZL is left out for the row that needs it missing.
TEST_P(ForecastBadArgumentsTest, OneLineNamesTheProblemAndNoFileChanges) {
    install({"ENG", "AUS", "IND"});
    const auto before = testing::directorySnapshot(workspace);
    BatchRequest r = forecastOf(Program::kFivedays, 4);
    GetParam().change(r);
    EXPECT_EQ(forecast(r), kBatchBadArguments);
    const std::string message = err.str();
    // Exactly one line break means one problem on one line, and that the line is finished.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(GetParam().named), std::string::npos) << message;
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(testing::directorySnapshot(workspace), before);
}

// The values 0 and 5000 lie on either side of the 1 to 1024 threads that the command line allows.
// runForecast has to check this itself, because a request built in code, as here, does not pass
// through the parser.
INSTANTIATE_TEST_SUITE_P(
    Table, ForecastBadArgumentsTest,
    ::testing::Values(BadForecast{"League",
                                  [](BatchRequest& r) {
                                      r.codes = {"ENG", "AUS", "IND"};
                                  },
                                  "league"},
                      BadForecast{"Resume", [](BatchRequest& r) { r.resume = true; }, "--resume"},
                      BadForecast{"NoJobs", [](BatchRequest& r) { r.jobs = 0; }, "--jobs"},
                      BadForecast{"TooManyJobs", [](BatchRequest& r) { r.jobs = 5000; }, "--jobs"},
                      BadForecast{"MissingTeam",
                                  [](BatchRequest& r) {
                                      r.codes = {"ENG", "NZL"};
                                  },
                                  "NZL"},
                      BadForecast{"BadDays", [](BatchRequest& r) { r.days = 2; }, "--days"}),
    [](const auto& info) { return std::string(info.param.name); });

class MergeRefusalTest : public ForecastTest {
  protected:
    // Plays a forecast and stores its JSON line under the given name in the parts directory, then
    // returns the full path for a merge request. Tests need a different name for every part, or a
    // later one replaces an earlier one.
    std::string partFile(BatchRequest r, const std::string& name) {
        r.format = "json";
        EXPECT_EQ(forecast(r), 0) << err.str();
        const std::string file = (parts.path() / name).string();
        std::ofstream(file) << out.str();
        return file;
    }

    ScratchDirectory parts;
};

// The first part uses seeds 10 to 12 and the overlapping one 12 to 14, so the match of seed 12
// would be counted twice. The part at another venue starts at 20 to keep clear of both, which
// leaves the venue as its one reason for refusal.
TEST_F(MergeRefusalTest, RefusesOtherForecastsOverlappingSeedsAndOtherLines) {
    install({"ENG", "AUS"}, Program::kFiftyover);
    const std::string first = partFile(forecastOf(Program::kFiftyover, 3, "10"), "first");
    const std::string overlapping = partFile(forecastOf(Program::kFiftyover, 3, "12"), "overlap");
    BatchRequest elsewhere = forecastOf(Program::kFiftyover, 3, "20");
    elsewhere.venue = "LORDS";
    const std::string other = partFile(elsewhere, "other");
    const std::string notOne = (parts.path() / "batch").string();
    // Well-formed JSON, but of the type a summary has, so the refusal must come from the contents
    // and not from a failed read.
    std::ofstream(notOne) << "{\"type\":\"summary\",\"matches\":3}\n";
    struct Refusal {
        std::vector<std::string> files;
        Program program;
        const char* named;
    };
    // In most rows the good part comes first, so the merge must look beyond the first file. The
    // row with a single file is sound in itself but is asked for by the wrong program.
    for (const Refusal& c :
         {Refusal{{first, overlapping}, Program::kFiftyover, "overlap"},
          Refusal{{first, other}, Program::kFiftyover, "another forecast"},
          Refusal{{first, notOne}, Program::kFiftyover, "not a forecast"},
          Refusal{{first}, Program::kFivedays, "a forecast of fiftyover"},
          Refusal{{first, "/no/such/file"}, Program::kFiftyover, "cannot be read"}}) {
        std::ostringstream merged;
        std::ostringstream problems;
        EXPECT_EQ(runMerge(MergeRequest{c.program, c.files, "text"}, merged, problems),
                  kBatchBadArguments);
        const std::string message = problems.str();
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
        // Nothing may be written before all the parts are accepted, even when the first one was
        // good.
        EXPECT_EQ(merged.str(), "");
    }
}

struct ForecastWords {
    const char* name;
    Program program;
    std::vector<std::string> words;
    std::string err;
};

class ForecastCommandLineTest : public ::testing::TestWithParam<ForecastWords> {};

// Builds the arguments by hand: the name goes in before the pointers are taken, since inserting
// would invalidate them.
TEST_P(ForecastCommandLineTest, AMisfitIsOneLineAndStatusTwo) {
    std::vector<std::string> words = GetParam().words;
    words.insert(words.begin(), std::string(programName(GetParam().program)));
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    GameOptions options;
    GameCommandLine commandLine(GetParam().program, options);
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> ended =
        commandLine.parse(static_cast<int>(argv.size()), argv.data(), out, err);
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(*ended, 2);
    EXPECT_EQ(err.str(), GetParam().err);
    EXPECT_EQ(out.str(), "");
}

// The parser itself checks the range of --jobs, so 0 is refused here although it is a well-formed
// number. --merge plays nothing, which is why it cannot be combined with --auto.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForecastCommandLineTest,
    ::testing::Values(
        ForecastWords{"ForecastWithoutAuto",
                      Program::kFivedays,
                      {"--forecast"},
                      "fivedays: --forecast goes with --auto; try 'fivedays --help'\n"},
        ForecastWords{"JobsWithoutAuto",
                      Program::kFiftyover,
                      {"--jobs", "4"},
                      "fiftyover: --jobs goes with --auto; try 'fiftyover --help'\n"},
        ForecastWords{"NoJobs",
                      Program::kFivedays,
                      {"--auto", "3", "ENG", "AUS", "--forecast", "--jobs", "0"},
                      "fivedays: --jobs takes 1 to 1024 threads, not 0; try 'fivedays --help'\n"},
        ForecastWords{"JobsNotANumber",
                      Program::kFivedays,
                      {"--auto", "3", "ENG", "AUS", "--forecast", "--jobs", "many"},
                      "fivedays: --jobs: \"many\" is not a number in plain decimal digits; try "
                      "'fivedays --help'\n"},
        ForecastWords{"MergeWithAuto",
                      Program::kFiftyover,
                      {"--auto", "3", "ENG", "AUS", "--merge", "a.jsonl"},
                      "fiftyover: --merge adds up forecasts already played; it takes no --auto; "
                      "try 'fiftyover --help'\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The words after --merge are its files up to the next option. --format normally needs --auto, but
// --merge is enough for it too. The files are just names at this point and need not exist. The
// table above is registered with its prefix, as Cases/ForecastCommandLineTest, so this plain test
// can use the same suite name.
TEST(ForecastCommandLineTest, MergeTakesItsFilesAndTheFormat) {
    const char* argv[] = {"fivedays", "--merge", "a.jsonl", "b.jsonl", "--format", "csv"};
    GameOptions options;
    GameCommandLine commandLine(Program::kFivedays, options);
    std::ostringstream out;
    std::ostringstream err;
    // The 6 counts the program's name as well as the five words, and must follow any change to the
    // array.
    EXPECT_FALSE(commandLine.parse(6, argv, out, err).has_value()) << err.str();
    ASSERT_TRUE(options.merge.has_value());
    EXPECT_EQ(options.merge->files, (std::vector<std::string>{"a.jsonl", "b.jsonl"}));
    EXPECT_EQ(options.merge->format, "csv");
    EXPECT_FALSE(options.batch.has_value());
}

}  // namespace
}  // namespace tv
