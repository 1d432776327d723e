/*
 * Runs whole batches in scratch directories and checks what they print, which status they return
 * and what they leave in the team files. The first tests need no match: they cover the schedule,
 * the seed, the options, and the requests and sides a batch turns down before it plays. The rest
 * play real matches with fixed seeds and step in through the afterMatch hook or a Workspace
 * subclass, to raise a signal, spoil a file or act as another program at a chosen moment. A match
 * changes both team files together, and the changes reach the disk in groups, so many checks
 * compare the directory with its state before the run.
 */
#include "shell/batch.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "batch_fixture.h"
#include "child_process.h"
#include "killed_workspace.h"
#include "teams/team_file.h"

namespace tv {
namespace {

using testing::BatchFixture;

// The words of the table row of a side in the text summary, from its code on.
std::vector<std::string> tableRow(const std::string& text, const std::string& code) {
    // A table row is told from other lines by its first word, which starts with a digit, and by
    // holding the code. Starting the result at the code keeps the indexes the same for team names
    // of one or several words: 0 is the code, 1 played, 2 won, 6 lost, 7 drawn, 8 tied and 9
    // points.
    for (const std::string& line : splitLines(text)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string word; words >> word;)
            row.push_back(word);
        const auto at = std::find(row.begin(), row.end(), code);
        // The size is tested first, because a blank line gives no words and row[0][0] would then
        // read past the end.
        if (row.size() > 2 && std::isdigit(static_cast<unsigned char>(row[0][0])) &&
            at != row.end())
            return std::vector<std::string>(at, row.end());
    }
    return {};
}

// Counts the meetings of two sides in either order, so it does not say who was at home.
int countOf(const std::vector<Fixture>& fixtures, const std::string& a, const std::string& b) {
    int n = 0;
    for (const Fixture& f : fixtures)
        n += (f.team1 == a && f.team2 == b) || (f.team1 == b && f.team2 == a);
    return n;
}

TEST(BatchScheduleTest, SeriesChangesOverHomeAndAwayWithoutHome) {
    // The lower-case codes must come out in capitals. With no home given, the sides swap places
    // from match to match, and key 1 puts each match at the home of whoever is team 1.
    BatchRequest request;
    request.matches = 3;
    request.codes = {"eng", "aus"};
    const std::vector<Fixture> fixtures = scheduleFixtures(request);
    ASSERT_EQ(fixtures.size(), 3u);
    EXPECT_EQ(fixtures[0].team1, "ENG");
    EXPECT_EQ(fixtures[1].team1, "AUS");
    EXPECT_EQ(fixtures[2].team1, "ENG");
    for (const Fixture& f : fixtures)
        EXPECT_EQ(f.homeKey, 1);
}

TEST(BatchScheduleTest, HomeGivenKeepsTheOrderAndTheHomeSide) {
    BatchRequest request;
    request.matches = 2;
    request.codes = {"ENG", "AUS"};
    // Naming a home side stops the swapping: England stays team 1 throughout, and key 2 makes team
    // 2 the home side. The value matches the code although its case differs, and so does NEUTRAL,
    // which gives key 3.
    request.home = "aus";
    for (const Fixture& f : scheduleFixtures(request)) {
        EXPECT_EQ(f.team1, "ENG");
        EXPECT_EQ(f.homeKey, 2);
    }
    request.home = "NEUTRAL";
    for (const Fixture& f : scheduleFixtures(request))
        EXPECT_EQ(f.homeKey, 3);
}

TEST(BatchScheduleTest, LeagueMeetsEveryPairNTimesHomeAndAwayInTurn) {
    BatchRequest request;
    request.matches = 4;
    request.codes = {"ENG", "AUS", "IND", "NZL"};
    const std::vector<Fixture> fixtures = scheduleFixtures(request);
    // Four sides make six pairs, and four meetings of each give 24 fixtures.
    ASSERT_EQ(fixtures.size(), 4u * 6u);
    const std::vector<std::string> codes = {"ENG", "AUS", "IND", "NZL"};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        for (std::size_t j = i + 1; j < codes.size(); ++j) {
            EXPECT_EQ(countOf(fixtures, codes[i], codes[j]), 4) << codes[i] << codes[j];
            // Counts just the meetings where the earlier side is team 1. Two of the four means the
            // other two were played the other way round.
            int atHome = 0;
            for (const Fixture& f : fixtures)
                atHome += f.team1 == codes[i] && f.team2 == codes[j];
            EXPECT_EQ(atHome, 2) << codes[i] << " at home to " << codes[j];
        }
    }
}

TEST(BatchSeedTest, ReadsWholeNumbersUpToTheLargestSixtyFourBitValue) {
    // The largest accepted value is 2 to the power 64, less 1. One more must be turned down and
    // not wrap round to 0, and a sign, a leading space, trailing letters or an exponent make the
    // text no seed at all.
    EXPECT_EQ(parseSeed("0"), 0u);
    EXPECT_EQ(parseSeed("20261231"), 20261231u);
    EXPECT_EQ(parseSeed("18446744073709551615"), UINT64_MAX);
    for (const char* bad : {"", "-1", "12a", " 5", "18446744073709551616", "1e9"})
        EXPECT_FALSE(parseSeed(bad).has_value()) << bad;
}

TEST(BatchOptionsTest, EveryOptionHasAValueAndAHelpLine) {
    std::set<std::string_view> names;
    for (const BatchOption& option : kBatchOptions) {
        EXPECT_TRUE(option.name.starts_with("--"));
        // Compares two truths, so it fails both when a switch takes a value and when another
        // option lacks one.
        EXPECT_EQ(option.value.empty(), option.name == "--resume" || option.name == "--final")
            << option.name;
        EXPECT_FALSE(option.help.empty()) << option.name;
        names.insert(option.name);
    }
    // Says that these options must exist, not that there are no others, so a new option does not
    // fail here.
    for (const char* name : {"--auto", "--days", "--overs", "--venue", "--pitch", "--home",
                             "--format", "--seed", "--resume", "--final"})
        EXPECT_TRUE(names.count(name)) << name;
}

struct BadArguments {
    const char* name;
    // Applied to a request that is otherwise good, so the message can be put down to this one
    // change.
    std::function<void(BatchRequest&)> change;
    const char* named;  // a word the message must hold
    Program program = Program::kFivedays;
};

class BatchBadArgumentsTest : public BatchFixture,
                              public ::testing::WithParamInterface<BadArguments> {};

TEST_P(BatchBadArgumentsTest, OneLineNamesTheProblemAndNoFileChanges) {
    const BadArguments& c = GetParam();
    install({"ENG", "AUS", "IND"}, c.program);
    // These files are there to be left alone: one that has the name of a team file but not its
    // contents, and a score transcript that a batch would replace if it started to play.
    ASSERT_TRUE(workspace.writeFileAtomic("XYZ.stc", "not a team file").isOk());
    ASSERT_TRUE(workspace.writeFileAtomic("score.txt", "the last match\r\n").isOk());
    // A second file of England under another code: the same team twice.
    ASSERT_TRUE(
        workspace.copy(teamFileName(c.program, "ENG"), teamFileName(c.program, "ENH")).isOk());
    // Taken after the setup, so a difference later on is the batch's doing.
    const auto before = testing::directorySnapshot(workspace);

    BatchRequest r = request({"ENG", "AUS"}, 2);
    r.program = c.program;
    // The one-day program refuses a number of days, so the request's own value is taken out. This
    // must come before the change, or the case that sets days for a one-day match would lose its
    // fault.
    if (c.program == Program::kFiftyover) r.days.reset();
    c.change(r);
    EXPECT_EQ(run(r), kBatchBadArguments);
    const std::string message = err.str();
    // One line break in all and one at the end mean a single finished line. The ASSERT also makes
    // sure the message is not empty before the check below steps back from its end.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    ASSERT_TRUE(message.ends_with("\n"));
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
    EXPECT_TRUE(std::all_of(message.begin(), message.end() - 1, [](char ch) {
        return ch >= ' ' && ch <= '~';
    })) << "no control byte of the arguments reaches the terminal";
    EXPECT_TRUE(out.str().empty()) << out.str();
    EXPECT_EQ(testing::directorySnapshot(workspace), before);
}

// Each case names a word that its message must contain, which shows that the batch stopped for the
// intended reason and not for an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Table, BatchBadArgumentsTest,
    ::testing::Values(
        BadArguments{"NoMatches", [](BatchRequest& r) { r.matches = 0; }, "positive"},
        BadArguments{"NegativeMatches", [](BatchRequest& r) { r.matches = -3; }, "-3"},
        BadArguments{"TooManyMatches", [](BatchRequest& r) { r.matches = 1000001; }, "at most"},
        BadArguments{"OneCode", [](BatchRequest& r) { r.codes = {"ENG"}; }, "two team codes"},
        BadArguments{"UnknownCode",
                     [](BatchRequest& r) {
                         // A well-formed code, but install did not put a file there for it.
                         r.codes = {"ENG", "NZL"};
                     },
                     "team NZL: NZL.stc is missing"},
        BadArguments{"NotATeamFile",
                     [](BatchRequest& r) {
                         // The file exists, so this gets past the check that UnknownCode fails and
                         // stops at the contents.
                         r.codes = {"XYZ", "ENG"};
                     },
                     "XYZ.stc"},
        BadArguments{"LongCode",
                     [](BatchRequest& r) {
                         r.codes = {"ENGL", "AUS"};
                     },
                     "ENGL"},
        BadArguments{"PathAsCode",
                     [](BatchRequest& r) {
                         r.codes = {"../E", "AUS"};
                     },
                     "../E"},
        BadArguments{"CodeWithAControlKey",
                     [](BatchRequest& r) {
                         // Byte 1b is the escape character. Echoing it as it stands would fail the
                         // test's check for printable characters. A hex escape takes in every hex
                         // digit after it, so it is best kept at the end of the literal.
                         r.codes = {"E\x1b", "AUS"};
                     },
                     "team code"},
        BadArguments{"SameCodeTwice",
                     [](BatchRequest& r) {
                         // The codes differ in case alone and must be compared after both are put
                         // in capitals.
                         r.codes = {"ENG", "eng"};
                     },
                     "twice"},
        BadArguments{"SameTeamTwice",
                     [](BatchRequest& r) {
                         // The codes differ and both files are valid, so just a look at what the
                         // files contain can show that this is one team.
                         r.codes = {"ENG", "ENH"};
                     },
                     "same team"},
        BadArguments{"SameTeamInALeague",
                     [](BatchRequest& r) {
                         // The two files of England are not next to each other in the list, so
                         // comparing neighbours would not be enough.
                         r.codes = {"AUS", "ENG", "IND", "ENH"};
                     },
                     "same team"},
        BadArguments{"TwoDays", [](BatchRequest& r) { r.days = 2; }, "--days"},
        BadArguments{"TenDays", [](BatchRequest& r) { r.days = 10; }, "--days"},
        BadArguments{"OversForATestMatch", [](BatchRequest& r) { r.overs = 50; }, "--overs"},
        BadArguments{"UnknownPitch", [](BatchRequest& r) { r.pitch = "wet"; }, "--pitch"},
        BadArguments{"UnknownFormat", [](BatchRequest& r) { r.format = "xml"; }, "--format"},
        BadArguments{"HomeOfNoSide", [](BatchRequest& r) { r.home = "IND"; }, "--home"},
        BadArguments{"HomeSideInALeague",
                     [](BatchRequest& r) {
                         // England does play in this league and is still refused as its home side.
                         // A neutral venue is accepted for a league, as the final's tests show.
                         r.codes = {"ENG", "AUS", "IND"};
                         r.home = "ENG";
                     },
                     "--home"},
        BadArguments{"LongVenue", [](BatchRequest& r) { r.venue = "THE OVAL KENNINGTON"; },
                     "--venue"},
        BadArguments{"VenueWithAControlKey", [](BatchRequest& r) { r.venue = "LORDS\x1b"; },
                     "--venue"},
        BadArguments{"SeedNotANumber", [](BatchRequest& r) { r.seed = "abc"; }, "--seed"},
        BadArguments{"FinalOfASeries", [](BatchRequest& r) { r.playFinal = true; }, "--final"},
        BadArguments{"NoThreads",
                     [](BatchRequest& r) {
                         r.codes = {"ENG", "AUS", "IND"};
                         r.jobs = 0;
                     },
                     "--jobs"},
        BadArguments{"TwentyFourOvers", [](BatchRequest& r) { r.overs = 24; }, "--overs",
                     Program::kFiftyover},
        BadArguments{"FiftyOneOvers", [](BatchRequest& r) { r.overs = 51; }, "--overs",
                     Program::kFiftyover},
        BadArguments{"DaysForAOneDayMatch", [](BatchRequest& r) { r.days = 5; }, "--days",
                     Program::kFiftyover},
        BadArguments{"HomeForAOneDayMatch", [](BatchRequest& r) { r.home = "neutral"; }, "--home",
                     Program::kFiftyover}),
    [](const ::testing::TestParamInfo<BadArguments>& info) { return info.param.name; });

// A side the setup would refuse: the batch names it in one line before its first match, and
// touches nothing.
struct SideThatCannotPlay {
    const char* name;
    // Gets the file name because it differs between the programs, AUS.stc for one and AUS.src for
    // the other.
    std::function<void(Workspace&, const std::string& fileName)> damage;
    std::string err;
    Program program = Program::kFivedays;
};

class BatchSideCannotPlayTest : public BatchFixture,
                                public ::testing::WithParamInterface<SideThatCannotPlay> {};

TEST_P(BatchSideCannotPlayTest, StopsBeforeTheFirstMatchWithOneLine) {
    const SideThatCannotPlay& c = GetParam();
    install({"ENG", "AUS"}, c.program);
    // The damage is done before the snapshot, so the snapshot holds the damaged file and the test
    // shows that the batch neither repairs nor replaces it.
    c.damage(workspace, teamFileName(c.program, "AUS"));
    const auto before = testing::directorySnapshot(workspace);
    BatchRequest r = request({"ENG", "AUS"}, 2);
    r.program = c.program;
    if (c.program == Program::kFiftyover) r.days.reset();

    // The status is that of a stopped batch and not of bad arguments: the request is in order, and
    // it is the side that cannot play.
    EXPECT_EQ(run(r), kBatchStopped);
    EXPECT_EQ(err.str(), c.err);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(testing::directorySnapshot(workspace), before);
}

// Puts an empty record in place of player 5, leaving a valid file with too few players. An ASSERT
// in a helper like this ends the helper and not the test, which then goes on with the failure
// recorded.
void withoutPlayerFive(Workspace& workspace, const std::string& fileName) {
    TeamFile file;
    ASSERT_TRUE(TeamFile::open(workspace, fileName, file).isOk());
    file.write(5, PlayerRecord{});
    ASSERT_TRUE(file.commit(workspace).isOk());
}

void readOnly(Workspace& workspace, const std::string& fileName) {
    // Takes the write permission from owner, group and others and leaves the rest, so the file can
    // still be read.
    std::filesystem::permissions(workspace.directory() / fileName,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
}

void hundredZerosAfterIt(Workspace& workspace, const std::string& fileName) {
    // Appending leaves the valid contents in front untouched, so the length is the one thing wrong
    // with the file.
    std::ofstream(workspace.directory() / fileName, std::ios::binary | std::ios::app)
        << std::string(100, '\0');
}

// The texts are compared whole, with the program's name in front and the line break at the end.
// The one-day cases show that the name and the file's ending follow the program.
INSTANTIATE_TEST_SUITE_P(
    Table, BatchSideCannotPlayTest,
    ::testing::Values(
        SideThatCannotPlay{"FewerThanEleven", withoutPlayerFive,
                           "fivedays: team AUS cannot play: That team has fewer than eleven "
                           "players\n"},
        SideThatCannotPlay{"FewerThanElevenOneDay", withoutPlayerFive,
                           "fiftyover: team AUS cannot play: That team has fewer than eleven "
                           "players\n",
                           Program::kFiftyover},
        SideThatCannotPlay{"ReadOnly", readOnly,
                           "fivedays: team AUS cannot play: AUS.stc is read-only\n"},
        SideThatCannotPlay{"ReadOnlyOneDay", readOnly,
                           "fiftyover: team AUS cannot play: AUS.src is read-only\n",
                           Program::kFiftyover},
        SideThatCannotPlay{"LongerThanATeamFile", hundredZerosAfterIt,
                           "fivedays: team AUS cannot play: AUS.stc is longer than a team "
                           "file\n"}),
    [](const ::testing::TestParamInfo<SideThatCannotPlay>& info) { return info.param.name; });

// The sample teams of an installed copy, for a batch started where there are none.
class BatchSampleTeamsTest : public BatchFixture {
  protected:
    void SetUp() override {
        // The samples lie in a directory of their own, with the teams of both programs, so a copy
        // that ignored the program would be noticed.
        Workspace shared(samples.path());
        for (const char* code : {"ENG", "AUS"}) {
            ASSERT_TRUE(testing::installSampleTeam(shared, Program::kFivedays, code).isOk());
            ASSERT_TRUE(testing::installSampleTeam(shared, Program::kFiftyover, code).isOk());
        }
        options.sampleTeams = samples.path();
    }

    // The expected notice gives the number of teams of one program, 2, although the directory
    // holds four files.
    std::string copiedLine(const char* program) const {
        return std::string(program) + ": no teams here yet, so the 2 sample teams of " +
               samples.path().string() + " were copied in\n";
    }

    ScratchDirectory samples;
    BatchOptions options;
};

TEST_F(BatchSampleTeamsTest, AreCopiedIntoADirectoryWithoutTeamsOfTheProgram) {
    // A one-day team does not count as a team for the other program, so the directory still needs
    // the samples, and IND.src must come through unchanged.
    install({"IND"}, Program::kFiftyover);
    ASSERT_EQ(run(request({"ENG", "AUS"}, 1), options), 0) << err.str();
    EXPECT_EQ(err.str(), copiedLine("fivedays"));
    EXPECT_EQ(workspace.list(".stc"), (std::vector<std::string>{"AUS.stc", "ENG.stc"}));
    EXPECT_EQ(workspace.list(".src"), std::vector<std::string>{"IND.src"});
    EXPECT_TRUE(out.str().starts_with("Match 1: ")) << out.str();
}

TEST_F(BatchSampleTeamsTest, AreNotCopiedBesideTeamsOfTheProgramNorForAWrongCommandLine) {
    // Asks for 0 matches in a directory without teams. The arguments have to be judged before the
    // copying, or a mistyped command would leave files behind.
    BatchRequest oneDay = request({"ENG", "AUS"}, 0);
    oneDay.program = Program::kFiftyover;
    oneDay.days.reset();
    EXPECT_EQ(run(oneDay, options), kBatchBadArguments);
    EXPECT_TRUE(workspace.list(".src").empty()) << "no file is touched";

    // With one team of the program present the samples are no longer offered, so a side without a
    // file is reported by name instead of being supplied.
    install({"IND"}, Program::kFiftyover);
    oneDay.matches = 1;
    EXPECT_EQ(run(oneDay, options), kBatchBadArguments);
    EXPECT_EQ(err.str(), "fiftyover: team ENG: ENG.src is missing\n");
    EXPECT_EQ(workspace.list(".src"), std::vector<std::string>{"IND.src"});
}

class BatchRunTest : public BatchFixture {};

TEST_F(BatchRunTest, ProgramsEntryPlaysInTheCurrentDirectory) {
    install({"ENG", "AUS"});
    // The current directory belongs to the whole process, so it is put back before the checks and
    // the tests that follow are not affected.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(directory.path());
    ::testing::internal::CaptureStdout();
    // This entry takes no streams and prints to standard output, which is why the output is
    // captured around it.
    const int status = runBatchInCurrentDirectory(request({"ENG", "AUS"}, 1));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    std::filesystem::current_path(before);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(printed.starts_with("Match 1: ")) << printed;
    EXPECT_TRUE(workspace.exists("score.txt"));
}

// The team files take a batch's matches a group at a time, so a batch that drew its own seed
// says it before anything else, and match k is the one that seed + k - 1 plays.
TEST_F(BatchRunTest, SeedNotGivenIsSaidFirstAndEachMatchHasTheSeedItNames) {
    install({"ENG", "AUS"});
    BatchRequest drawn = request({"ENG", "AUS"}, 2);
    // Without a seed in the request the batch has to draw one, so the test reads it from the
    // message.
    drawn.seed.reset();
    drawn.format = "json";
    ASSERT_EQ(run(drawn), 0) << err.str();
    const std::string said = err.str();
    const std::string prefix = "fivedays: seed ";
    ASSERT_TRUE(said.starts_with(prefix)) << said;
    // The number runs from the end of the prefix to the next space. The whole message is then
    // rebuilt from it, which checks the wording and both places where the seed appears.
    const std::string seed =
        said.substr(prefix.size(), said.find(' ', prefix.size()) - prefix.size());
    EXPECT_EQ(said, prefix + seed + " (match k replays with --seed " + seed + " + k - 1)\n");
    const std::uint64_t first = *parseSeed(seed);
    const auto lines = splitLines(out.str());
    // Two matches and the summary, one JSON line for each.
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_NE(lines[0].find("\"seed\":\"" + std::to_string(first) + "\""), std::string::npos)
        << lines[0];
    // The second match has the next seed: if the batch said 100, match 1 has 100 and match 2 has
    // 101. JSON gives the seed as a string, hence the quotes in the search.
    EXPECT_NE(lines[1].find("\"seed\":\"" + std::to_string(first + 1) + "\""), std::string::npos)
        << lines[1];

    ASSERT_EQ(run(request({"ENG", "AUS"}, 1)), 0);
    EXPECT_EQ(err.str(), "") << "a seed on the command line is the user's own";
}

TEST_F(BatchRunTest, LeagueOfThreePlaysEachPairAndItsTableAddsUp) {
    install({"ENG", "AUS", "IND"});
    // The counts from before the batch are kept, so the checks below measure what it added and do
    // not rely on the files starting at zero.
    std::map<std::string, PlayerRecord> before;
    for (const char* code : {"ENG", "AUS", "IND"})
        ASSERT_TRUE(
            readRecord(workspace, teamFileName(Program::kFivedays, code), kTeamRecord, before[code])
                .isOk());
    BatchRequest league = request({"ENG", "AUS", "IND"}, 1);
    // Five days, so that most of these matches come to a decision.
    league.days = 5;
    ASSERT_EQ(run(league), 0) << err.str();

    const auto lines = splitLines(out.str());
    ASSERT_GE(lines.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(
            lines[static_cast<std::size_t>(n - 1)].starts_with("Match " + std::to_string(n) + ":"));
    }
    EXPECT_NE(out.str().find("League of 3 matches, seed 20261231"), std::string::npos);

    int won = 0;
    int lost = 0;
    int points = 0;
    for (const char* code : {"ENG", "AUS", "IND"}) {
        const std::vector<std::string> row = tableRow(out.str(), code);
        // The code, nine counts, the runs a wicket and the highest score make twelve words. The
        // ASSERT comes before the indexing that relies on them.
        ASSERT_EQ(row.size(), 12u) << code << "\n" << out.str();
        const int played = std::stoi(row[1]);
        const int w = std::stoi(row[2]);
        const int byInnings = std::stoi(row[3]);
        const int byRuns = std::stoi(row[4]);
        const int byWickets = std::stoi(row[5]);
        const int l = std::stoi(row[6]);
        const int d = std::stoi(row[7]);
        const int t = std::stoi(row[8]);
        const int pts = std::stoi(row[9]);
        // Each side meets the two others once.
        EXPECT_EQ(played, 2) << code;
        // The ways to end a match must add up to those played, and the three kinds of win to the
        // wins, so a match counted in two columns or in none shows up.
        EXPECT_EQ(w + l + d + t, played) << code;
        EXPECT_EQ(byInnings + byRuns + byWickets, w) << code;
        EXPECT_EQ(pts, 2 * w + d + t) << code;
        won += w;
        lost += l;
        points += pts;

        // The team file counted the same.
        PlayerRecord after;
        ASSERT_TRUE(
            readRecord(workspace, teamFileName(Program::kFivedays, code), kTeamRecord, after)
                .isOk());
        EXPECT_EQ(teamMatches(after) - teamMatches(before[code]), played) << code;
        EXPECT_EQ(teamWon(after) - teamWon(before[code]), w) << code;
        EXPECT_EQ(teamLost(after) - teamLost(before[code]), l) << code;
        EXPECT_EQ(teamTied(after) - teamTied(before[code]), t) << code;
    }
    // A win for one side is a loss for another, so the totals agree over the league though not for
    // a single side.
    EXPECT_EQ(won, lost);
    // A match hands out two points however it ends, 2 and 0 or 1 and 1, so three matches give 6.
    EXPECT_EQ(points, 2 * 3);
}

TEST_F(BatchRunTest, ProgressBarOnlyWhenAsked) {
    install({"ENG", "AUS"});
    BatchOptions options;
    options.showProgress = true;
    ASSERT_EQ(run(request({"ENG", "AUS"}, 1), options), 0) << err.str();
    // The bar goes to the error stream, which leaves the report on the output stream free of it.
    EXPECT_NE(err.str().find("1/1"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("matches/s"), std::string::npos);
    EXPECT_NE(err.str().find("left"), std::string::npos);

    ASSERT_EQ(run(request({"ENG", "AUS"}, 1)), 0);
    EXPECT_TRUE(err.str().empty()) << err.str();
}

bool interruptBlocked() {
    sigset_t mask;
    // Given no new set, the call changes nothing and just returns the mask of the calling thread.
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, SIGINT) == 1;
}

// Raises SIGINT at the careers update after the first innings of the second match, so that
// Ctrl+C comes in the middle of a match, as a user's would.
class InterruptingWorkspace : public Workspace {
  public:
    using Workspace::Workspace;
    // The two team files of a match change together: the match count first, then the careers.
    Status updateFiles(std::span<const std::string> names, FilesUpdate update,
                       std::size_t most) override {
        // Counting starts when armed is set, so match 1 is left out: the first counted update is
        // match 2's match count and the second its careers after an innings. The signal is blocked
        // by then, so raise leaves it waiting and the update still goes through.
        if (armed && ++teamCommits == 2) raise(SIGINT);
        return Workspace::updateFiles(names, std::move(update), most);
    }
    bool armed = false;
    int teamCommits = 0;
};

TEST_F(BatchRunTest, InterruptAbandonsTheMatchInPlayAndSummarisesTheCompleted) {
    InterruptingWorkspace interrupting(directory.path());
    ASSERT_TRUE(testing::installSampleTeam(interrupting, Program::kFivedays, "ENG").isOk());
    ASSERT_TRUE(testing::installSampleTeam(interrupting, Program::kFivedays, "AUS").isOk());
    // Without this, a mask that was blocked from the start would make the checks during and after
    // the batch mean nothing.
    ASSERT_FALSE(interruptBlocked());
    BatchOptions options;
    // Runs after match 1 and arms the workspace, so the signal falls within match 2 and not
    // between matches.
    options.afterMatch = [&](long) {
        EXPECT_TRUE(interruptBlocked()) << "Ctrl+C is held back during the batch";
        interrupting.armed = true;
    };
    PlayerRecord before;
    ASSERT_TRUE(readRecord(interrupting, "ENG.stc", kTeamRecord, before).isOk());

    EXPECT_EQ(runBatch(request({"ENG", "AUS"}, 3), interrupting, out, err, options),
              kBatchInterrupted);
    EXPECT_FALSE(interruptBlocked()) << "the signal mask is put back";
    // The batch has to take the waiting signal off before it puts the mask back, because the
    // default action of SIGINT would otherwise end the test process.
    sigset_t waiting;
    sigpending(&waiting);
    EXPECT_EQ(sigismember(&waiting, SIGINT), 0) << "the interruption was taken off the queue";

    EXPECT_NE(out.str().find("Series of 1 match (interrupted)"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("Match 2:"), std::string::npos);
    EXPECT_NE(err.str().find("match 2 abandoned"), std::string::npos) << err.str();
    // Match 2 was set up and counted, played into its second innings and abandoned through the
    // quit path: both transcripts end as after a quit, and the team files are whole.
    const auto score = testing::fileLines(interrupting, "score.txt");
    ASSERT_FALSE(score.empty());
    EXPECT_EQ(score.back(), "MATCH ABANDONED");
    // The heading appears once for each side's first innings, so two of them show that the second
    // innings had begun.
    EXPECT_EQ(testing::countLines(score, "1st innings"), 2u) << "abandoned in the second innings";
    const auto comm = testing::fileLines(interrupting, "comm.txt");
    EXPECT_LT(testing::findLine(comm, "MATCH ABANDONED"), comm.size());
    for (const char* file : {"ENG.stc", "AUS.stc"})
        EXPECT_TRUE(isValidTeamFile(interrupting, Program::kFivedays, file)) << file;
    PlayerRecord after;
    ASSERT_TRUE(readRecord(interrupting, "ENG.stc", kTeamRecord, after).isOk());
    // The match count goes into the files when a match is set up, so the abandoned one is included
    // and the rise is 2, although the summary speaks of one match.
    EXPECT_EQ(teamMatches(after) - teamMatches(before), 2);
    // Word 7 of the row is the draws. If match 1 was drawn, undecided rises by 2, otherwise by 1
    // for the abandoned match alone.
    const int drawnFirst = std::stoi(tableRow(out.str(), "ENG")[7]);
    EXPECT_EQ(teamUndecided(after) - teamUndecided(before), drawnFirst + 1)
        << "the abandoned match counts as undecided, as a quit does";
}

TEST_F(BatchRunTest, TeamFileThatTurnsInvalidStopsTheBatchAndIsNotOverwritten) {
    install({"ENG", "AUS"});
    const std::string garbage(2560, 'x');
    BatchOptions options;
    // Spoils the file between matches 1 and 2. The batch must look at the files again before each
    // match and not rely on its first check.
    options.afterMatch = [&](long done) {
        if (done == 1) {
            ASSERT_TRUE(workspace.writeFileAtomic("AUS.stc", garbage).isOk());
        }
    };
    EXPECT_EQ(run(request({"ENG", "AUS"}, 3), options), kBatchStopped);
    EXPECT_NE(err.str().find("AUS.stc is no longer a valid team file"), std::string::npos)
        << err.str();
    EXPECT_EQ(bytesOf("AUS.stc"), garbage);
    // The comma matters: an interrupted batch has a bracket there, while this one stopped on an
    // error and still sums up the match it finished.
    EXPECT_NE(out.str().find("Series of 1 match,"), std::string::npos) << out.str();
    EXPECT_TRUE(isValidTeamFile(workspace, Program::kFivedays, "ENG.stc"));
}

// A transcript the batch cannot write stops it after the match, as any failed write does: one
// line naming the file and the cause, exit status 1, and the thing in the way left as it is.
TEST_F(BatchRunTest, TranscriptThatCannotBeWrittenStopsTheBatchWithItsCause) {
    struct Case {
        const char* what;
        const char* directoryName;
        const char* line;
    };
    const Case cases[] = {
        {"commentary", "comm.txt",
         "fivedays: match 1: comm.txt is a directory, not a regular file\n"},
        {"score", "score.txt", "fivedays: match 1: score.txt is a directory, not a regular file\n"},
    };
    install({"ENG", "AUS"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = directory.path() / c.directoryName;
        // A run may have left an ordinary transcript under this name, and a directory cannot be
        // created over a file. Removing a name that is not there does no harm.
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        EXPECT_EQ(run(request({"ENG", "AUS"}, 2)), kBatchStopped);
        EXPECT_EQ(err.str(), c.line);
        // The match was played, but with a transcript lost it must not be reported as a finished
        // one.
        EXPECT_EQ(out.str().find("Match 1:"), std::string::npos) << out.str();
        EXPECT_TRUE(std::filesystem::is_directory(path));
        // Clears the way for the next case, so that it meets its own obstacle alone. This removes
        // an empty directory and fails on a full one, so it also notices anything the batch put
        // inside.
        std::filesystem::remove(path);
    }
}

TEST_F(BatchRunTest, DirectoryThatCannotBeWrittenIsNamedAsTheCause) {
    install({"ENG", "AUS"});
    // The team files are the player's own; only the directory refuses new files.
    if (::geteuid() == 0) {
        // Permission bits do not hold root back, so a run as root has to play under an ordinary
        // user id. The team files are given to that id, which leaves the directory as the one
        // obstacle.
        for (const char* file : {"ENG.stc", "AUS.stc"}) {
            ASSERT_EQ(::chown((directory.path() / file).c_str(), testing::kUnprivilegedId,
                              testing::kUnprivilegedId),
                      0);
        }
    }
    const auto before = testing::directorySnapshot(workspace);
    // Mode 0555 allows listing and reading but no new names, so a file that is written under
    // another name and then renamed cannot be created.
    std::filesystem::permissions(directory.path(), std::filesystem::perms(0555));
    // The child has its own copy of the streams, and what it writes to err does not reach this
    // process. Status and message therefore come back joined in the returned string.
    const std::string said = testing::inChildProcess(
        [this] {
            const int status = run(request({"ENG", "AUS"}, 1));
            return std::to_string(status) + " " + err.str();
        },
        true);
    // Write permission is restored before the checks, so the scratch directory can be emptied
    // whether or not they pass.
    std::filesystem::permissions(directory.path(), std::filesystem::perms(0700));

    EXPECT_EQ(said,
              "1 fivedays: match 1: Cannot write score.txt: the directory cannot be written "
              "(Permission denied)\n");
    EXPECT_EQ(testing::directorySnapshot(workspace), before);
}

// Counts the team-file updates of a match and the changes that reach the directory, and can
// change a team file on the disk in the middle of a match, as another program might.
class TeamCommitWatch : public Workspace {
  public:
    using Workspace::Workspace;
    Status updateFiles(std::span<const std::string> names, FilesUpdate update,
                       std::size_t most) override {
        // The edit is made before the update reads the files, so the update meets a file changed
        // since the batch last saw it. With editAtUpdate at 0 this does not fire, because the
        // count is already 1 at the first call.
        if (++matchUpdates == editAtUpdate) edit(*this);
        return Workspace::updateFiles(names, std::move(update), most);
    }
    int matchUpdates = 0;
    int editAtUpdate = 0;
    std::function<void(Workspace&)> edit;
    int changesOnDisk = 0;

  protected:
    bool mayContinueCommit(CommitPoint point, std::size_t renamed) override {
        // A commit of two files can pass this point again after a rename. Counting it with nothing
        // renamed yet counts each commit once.
        if (point == CommitPoint::kJournalled && renamed == 0) ++changesOnDisk;
        return true;
    }
};

class BatchCommitTest : public BatchRunTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing::installSampleTeam(watch, Program::kFivedays, "ENG").isOk());
        ASSERT_TRUE(testing::installSampleTeam(watch, Program::kFivedays, "AUS").isOk());
    }
    // Reads the file directly and not through watch, because matches the batch still holds back
    // would otherwise be hard to tell from those already written.
    std::string onDisk(const char* name) {
        std::ifstream in(directory.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    PlayerRecord teamOnDisk(const char* name) {
        return TeamFile::fromBytes(name, onDisk(name)).read(kTeamRecord);
    }
    // The directory belongs to a base class and is constructed first, so its path can be used
    // here.
    TeamCommitWatch watch{directory.path()};
};

// The matches reach the team files a group at a time, each group as one change of the pair.
TEST_F(BatchCommitTest, MatchesReachTheTeamFilesAGroupAtATimeAsOneChange) {
    struct Case {
        const char* what;
        // The first value is a time and the second a number of matches; whichever is reached first
        // makes the batch write.
        BatchCommits commits;
        int changes;
    };
    constexpr double kNever = 1e9;
    // Three matches are played in each case. A limit of 2 writes after match 2 and again at the
    // end for match 3, so it makes two changes, and a time of 0 has always run out when a match
    // ends.
    const Case cases[] = {
        {"all three matches at the end", {kNever, 1000}, 1},
        {"every two matches, and the last one at the end", {kNever, 2}, 2},
        {"after every match", {kNever, 1}, 3},
        {"once the time is up, after every match here", {0, 1000}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a new directory and workspace, so the counters start at zero and the three
        // matches are the ones in the file.
        ScratchDirectory here;
        TeamCommitWatch counted(here.path());
        for (const char* code : {"ENG", "AUS"})
            ASSERT_TRUE(testing::installSampleTeam(counted, Program::kFivedays, code).isOk());
        BatchOptions options;
        options.commits = c.commits;
        EXPECT_EQ(runBatch(request({"ENG", "AUS"}, 3), counted, out, err, options), 0) << err.str();
        // Each match updates once for its count and once for each innings, so three matches need
        // more than 6. Few changes on disk therefore come from holding updates back and not from
        // making fewer of them.
        EXPECT_GT(counted.matchUpdates, 6) << "the match count and every innings' careers";
        EXPECT_EQ(counted.changesOnDisk, c.changes);
        PlayerRecord england;
        ASSERT_TRUE(readRecord(counted, "ENG.stc", kTeamRecord, england).isOk());
        EXPECT_EQ(england.matches, 3);
    }
}

// Another program's commit in the middle of a match (another match of England's, here) is kept,
// and the batch's match is added to what it left.
TEST_F(BatchCommitTest, TeamFileChangedDuringAMatchKeepsTheOtherChangeAndAddsTheMatch) {
    const PlayerRecord before = teamOnDisk("ENG.stc");
    // Update 3 comes after the match count and the first careers, so the batch already holds
    // changes of its own when the file changes under it.
    watch.editAtUpdate = 3;
    watch.edit = [](Workspace& other) {
        // A separate plain Workspace plays the other program. Going through watch would add to its
        // counters and would not look like a change from outside.
        Workspace elsewhere(other.directory());
        ASSERT_TRUE(updateTogether(elsewhere, std::vector<std::string>{"ENG.stc"},
                                   [](std::span<TeamFile> files) {
                                       PlayerRecord team = files[0].read(kTeamRecord);
                                       // Ten is more than the batch can add in one match, so the
                                       // two sources can be told apart in the sum.
                                       teamMatches(team) += 10;
                                       teamWon(team) += 10;
                                       files[0].write(kTeamRecord, team);
                                   })
                        .isOk());
    };
    EXPECT_EQ(runBatch(request({"ENG", "AUS"}, 1), watch, out, err), 0) << err.str();
    const PlayerRecord england = teamOnDisk("ENG.stc");
    const PlayerRecord australia = teamOnDisk("AUS.stc");
    // The other program's 10 and the batch's 1. Overwriting the file would leave a rise of 1, and
    // dropping the match a rise of 10. Australia is compared with England's old count, as both
    // samples start with the same one.
    EXPECT_EQ(teamMatches(england), teamMatches(before) + 11);
    EXPECT_EQ(teamMatches(australia), teamMatches(before) + 1);
    EXPECT_GE(teamWon(england), teamWon(before) + 10);
    // What remains of England's wins without the old count and the other program's 10 is this
    // match alone, 0 or 1, and it must equal Australia's losses.
    EXPECT_EQ(teamWon(england) - teamWon(before) - 10, teamLost(australia))
        << "the match's own result is on both sides";
}

// Another program's commit between two matches does not make the batch write at once: its
// group still reaches the disk as one change, on top of what the other program left.
TEST_F(BatchCommitTest, AnotherProgramsCommitBetweenMatchesIsKeptUnderTheNextGroup) {
    const PlayerRecord before = teamOnDisk("AUS.stc");
    BatchOptions options;
    // Neither limit can be reached in three matches, so the batch writes once, at its end.
    options.commits = BatchCommits{1e9, 1000};
    options.afterMatch = [this](long done) {
        // The hook runs after each match, and the other program is to write just once.
        if (done != 1) return;
        Workspace elsewhere(directory.path());
        ASSERT_TRUE(updateTogether(elsewhere, std::vector<std::string>{"AUS.stc"},
                                   [](std::span<TeamFile> files) {
                                       PlayerRecord team = files[0].read(kTeamRecord);
                                       teamMatches(team) += 10;
                                       files[0].write(kTeamRecord, team);
                                   })
                        .isOk());
    };
    EXPECT_EQ(runBatch(request({"ENG", "AUS"}, 3), watch, out, err, options), 0) << err.str();
    // The other program's commit went through its own Workspace and is not counted, so the 1 is
    // the batch's group.
    EXPECT_EQ(watch.changesOnDisk, 1);
    // Ten from the other program and three from the batch; England, which nobody else touched, has
    // the three.
    EXPECT_EQ(teamMatches(teamOnDisk("AUS.stc")), teamMatches(before) + 13);
    EXPECT_EQ(teamMatches(teamOnDisk("ENG.stc")), teamMatches(before) + 3);
}

TEST_F(BatchCommitTest, TeamFileThatStopsBeingOneDuringAMatchIsNotOverwritten) {
    const std::string englandBefore = onDisk("ENG.stc");
    const std::string garbage(2560, 'x');
    // Update 2 is the careers after the first innings, so the match count has been taken in but
    // the match is not over.
    watch.editAtUpdate = 2;
    watch.edit = [&](Workspace& other) {
        // Opening the file this way empties it and writes in place, with no journal, as a program
        // that knows nothing of the batch would do.
        std::ofstream(other.directory() / "AUS.stc", std::ios::binary) << garbage;
    };
    EXPECT_EQ(runBatch(request({"ENG", "AUS"}, 3), watch, out, err), kBatchStopped);
    EXPECT_NE(err.str().find("match 1: Not a team file, left as it is: AUS.stc"), std::string::npos)
        << err.str();
    EXPECT_EQ(onDisk("AUS.stc"), garbage);
    // England's file is sound and could have taken the match, but then the two sides would
    // disagree on how many they played.
    EXPECT_EQ(onDisk("ENG.stc"), englandBefore) << "the pair changes together or not at all";
    EXPECT_EQ(out.str().find("Match 1:"), std::string::npos) << out.str();
}

// A team file another program spoils between two group commits stops the batch before its
// next match: neither file takes the matches since the last commit, and the batch says which.
TEST_F(BatchCommitTest, TeamFileSpoiledBetweenTwoCommitsStopsTheBatchAndSaysWhatIsLeftOut) {
    const std::string englandBefore = onDisk("ENG.stc");
    const std::string garbage(2560, 'x');
    BatchOptions options;
    options.commits = BatchCommits{1e9, 1000};
    options.afterMatch = [&](long done) {
        // Matches 1 and 2 are finished and reported at this moment, but their group is not yet
        // written.
        if (done == 2) std::ofstream(directory.path() / "AUS.stc", std::ios::binary) << garbage;
    };
    EXPECT_EQ(runBatch(request({"ENG", "AUS"}, 4), watch, out, err, options), kBatchStopped);
    // The message names match 3, which could not start, and then the matches that were held back.
    // It is compared whole, so it must be the one line on the error stream.
    EXPECT_EQ(err.str(),
              "fivedays: match 3: Not a team file, left as it is: AUS.stc; matches 1 to 2 are not "
              "in the team files\n");
    EXPECT_EQ(onDisk("AUS.stc"), garbage);
    EXPECT_EQ(onDisk("ENG.stc"), englandBefore) << "the pair changes together or not at all";
    // The report still lists match 2, since it was played, which is why the message has to say
    // that the files do not hold it.
    EXPECT_NE(out.str().find("Match 2:"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("Match 3:"), std::string::npos) << out.str();
    EXPECT_EQ(watch.changesOnDisk, 0);
}

// A batch killed while it commits a match leaves a journal; the next batch finishes that commit
// before it reads anything, and plays its own matches on top of it.
TEST(BatchAfterAKillTest, NextBatchFinishesTheCutShortCommitAndPlays) {
    for (const testing::KillPoint& kill : testing::kTwoFileKillPoints) {
        // Just the kills after the journal was written are tried: from there on the commit can be
        // completed, and the counts below expect it to be.
        if (kill.point != Workspace::CommitPoint::kJournalled) continue;
        SCOPED_TRACE(kill.what);
        ScratchDirectory directory;
        testing::KilledWorkspace killed(directory.path(), kill.point, kill.renamed);
        for (const char* code : {"ENG", "AUS"})
            ASSERT_TRUE(testing::installSampleTeam(killed, Program::kFivedays, code).isOk());
        std::ostringstream out;
        std::ostringstream err;
        BatchRequest request = BatchFixture::requestOf({"ENG", "AUS"}, 1);
        EXPECT_EQ(runBatch(request, killed, out, err), kBatchStopped);
        // Without this the test could pass to the next batch after an ordinary failure and prove
        // nothing about a kill.
        ASSERT_TRUE(killed.killed());

        // A new Workspace on the same directory stands for the next start of the program and has
        // no memory of the cut-short commit beyond the files.
        Workspace next(directory.path());
        // Another seed makes the second batch play a different match from the one just committed.
        request.seed = "3";
        err.str("");
        EXPECT_EQ(runBatch(request, next, out, err), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        std::array<PlayerRecord, 2> teams;
        ASSERT_TRUE(readRecord(next, "ENG.stc", kTeamRecord, teams[0]).isOk());
        ASSERT_TRUE(readRecord(next, "AUS.stc", kTeamRecord, teams[1]).isOk());
        // One match from the commit that was cut short and one from this batch. A lost commit
        // would give 1, and one applied twice 3.
        EXPECT_EQ(teams[0].matches, 2) << "the finished commit and the next batch's match";
        EXPECT_EQ(teams[1].matches, 2);
    }
}

// A batch killed between two of its group commits leaves the team files as the last one left
// them: whole, agreeing, a whole number of matches; the next batch goes on from there.
TEST(BatchAfterAKillTest, KillBetweenTwoGroupCommitsLeavesTheLastOneAndTheNextBatchGoesOn) {
    ScratchDirectory directory;
    Workspace workspace(directory.path());
    for (const char* code : {"ENG", "AUS"})
        ASSERT_TRUE(testing::installSampleTeam(workspace, Program::kFivedays, code).isOk());
    // SIGKILL cannot be caught and ends the whole process, so the batch runs in a child and this
    // process looks at what is left.
    const std::string said = testing::inChildProcess([&directory] {
        Workspace batch(directory.path());
        BatchOptions options;
        // Groups of two: matches 1 and 2 are written together, and match 3 is still waiting when
        // the kill comes.
        options.commits = BatchCommits{1e9, 2};
        options.afterMatch = [](long done) {
            if (done == 3) ::kill(::getpid(), SIGKILL);
        };
        std::ostringstream out;
        std::ostringstream err;
        runBatch(BatchFixture::requestOf({"ENG", "AUS"}, 5), batch, out, err, options);
        // Reached if the kill did not happen; the check on the returned text then fails with these
        // words.
        return std::string("the batch went on");
    });
    EXPECT_EQ(said, "the step never ended (signal 9)");
    for (const char* file : {"ENG.stc", "AUS.stc"}) {
        EXPECT_TRUE(isValidTeamFile(workspace, Program::kFivedays, file)) << file;
        PlayerRecord team;
        ASSERT_TRUE(readRecord(workspace, file, kTeamRecord, team).isOk());
        // Three matches were finished, but the third was not yet in a group that had been written,
        // so the files must show 2 and not 3.
        EXPECT_EQ(team.matches, 2) << file << ": the first group, not the third match";
    }

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runBatch(BatchFixture::requestOf({"ENG", "AUS"}, 1, "3"), workspace, out, err), 0)
        << err.str();
    for (const char* file : {"ENG.stc", "AUS.stc"}) {
        PlayerRecord team;
        ASSERT_TRUE(readRecord(workspace, file, kTeamRecord, team).isOk());
        // The two that were kept and the one just played; the lost third match is not made up.
        EXPECT_EQ(team.matches, 3) << file;
    }
    // Names with a leading dot are the working files of a commit, and none may outlast the next
    // batch.
    for (const auto& [name, bytes] : testing::directorySnapshot(workspace))
        EXPECT_FALSE(name.starts_with(".")) << name << " left behind";
}

// The text after `"key":` in a JSON line, up to the next comma.
std::string jsonValueOf(const std::string& line, const std::string& key) {
    const std::string wanted = "\"" + key + "\":";
    const std::size_t at = line.find(wanted);
    if (at == std::string::npos) return "";
    const std::size_t from = at + wanted.size();
    return line.substr(from, line.find_first_of(",}", from) - from);
}

// Relies on the type being the first field of the line, and returns the first such line or an
// empty string.
std::string lineOfType(const std::string& jsonLines, const std::string& type) {
    for (const std::string& line : splitLines(jsonLines)) {
        if (line.starts_with("{\"type\":\"" + type + "\"")) return line;
    }
    return "";
}

struct FinalRun {
    const char* name;
    Program program;
    // An empty value leaves the final at the home of the side placed higher.
    const char* home;
    const char* decision;  // of the final, with these seeds and sample teams
    const char* words;
};

class BatchFinalTest : public BatchFixture, public ::testing::WithParamInterface<FinalRun> {};

// The top two of the league's table meet once more, the higher-placed side as team 1 and at
// home, from the next seed; the final's careers reach the team files as a league match's do.
TEST_P(BatchFinalTest, TopTwoOfTheTableMeetOnceMoreWithTheNextSeed) {
    const FinalRun& c = GetParam();
    install({"ENG", "AUS", "IND"}, c.program);
    BatchRequest r = request({"ENG", "AUS", "IND"}, 1, "9");
    r.program = c.program;
    if (c.program == Program::kFiftyover) {
        // The shared request carries a number of days, which the one-day program refuses.
        r.days.reset();
        r.overs = 25;
    }
    r.home = c.home;
    r.playFinal = true;
    r.format = "json";
    ASSERT_EQ(run(r), 0) << err.str();

    const std::string final = lineOfType(out.str(), "final");
    const std::string summary = lineOfType(out.str(), "summary");
    ASSERT_FALSE(final.empty()) << out.str();
    EXPECT_EQ(jsonValueOf(final, "match"), "4");
    // Three sides meeting once make three matches with seeds 9, 10 and 11, so the final is match 4
    // with seed 12.
    EXPECT_EQ(jsonValueOf(final, "seed"), "\"12\"");
    const std::size_t top = summary.find("\"position\":1,\"code\":\"");
    const std::size_t second = summary.find("\"position\":2,\"code\":\"");
    ASSERT_NE(top, std::string::npos) << summary;
    ASSERT_NE(second, std::string::npos) << summary;
    // The text searched for is 21 characters long, and the three after it are the code.
    const std::string topCode = summary.substr(top + 21, 3);
    const std::string secondCode = summary.substr(second + 21, 3);
    EXPECT_EQ(jsonValueOf(final, "team1"), "\"" + topCode + "\"");
    EXPECT_EQ(jsonValueOf(final, "team2"), "\"" + secondCode + "\"");
    // A one-day match has no home side and gives null, a set neutral venue gives that word, and
    // otherwise the top side of the table is at home.
    const std::string home = c.program == Program::kFiftyover ? "null"
                             : std::string(c.home).empty()    ? "\"" + topCode + "\""
                                                              : "\"neutral\"";
    EXPECT_EQ(jsonValueOf(final, "home"), home);
    EXPECT_EQ(jsonValueOf(final, "decision"), "\"" + std::string(c.decision) + "\"");
    EXPECT_EQ(jsonValueOf(summary, "matches"), "3") << "the table is the league's";
    EXPECT_EQ(jsonValueOf(summary, "result"), "\"" + std::string(c.words) + "\"");

    for (const char* code : {"ENG", "AUS", "IND"}) {
        PlayerRecord team;
        ASSERT_TRUE(readRecord(workspace, teamFileName(c.program, code), kTeamRecord, team).isOk());
        const bool finalist = code == topCode || code == secondCode;
        // Two league matches for each side, and one more for the two that met in the final.
        EXPECT_EQ(teamMatches(team), 2 + (finalist ? 1 : 0)) << code;
    }
    r.format = "text";
    // The text form is checked in a second run. It needs a new directory with fresh teams, because
    // the first run changed the files, and the same seeds replay the same matches just from the
    // same start.
    ScratchDirectory again;
    Workspace there(again.path());
    for (const char* code : {"ENG", "AUS", "IND"})
        ASSERT_TRUE(testing::installSampleTeam(there, c.program, code).isOk());
    std::ostringstream text;
    std::ostringstream problems;
    ASSERT_EQ(runBatch(r, there, text, problems, {}), 0) << problems.str();
    const std::vector<std::string> lines = splitLines(text.str());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_TRUE(lines[3].starts_with("Final: ")) << lines[3];
    EXPECT_EQ(lines.back(), c.words);
}

// The winners and the sides in the final follow from the seeds and the sample teams, so a change
// to either, or to how a match is played, can alter these words.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchFinalTest,
    ::testing::Values(FinalRun{"DrawnTestFinalIsShared", Program::kFivedays, "", "drawn",
                               "The final was drawn: England and India share the title"},
                      FinalRun{"AtANeutralVenue", Program::kFivedays, "neutral", "drawn",
                               "The final was drawn: England and India share the title"},
                      FinalRun{"OneDayFinalIsWon", Program::kFiftyover, "", "won",
                               "India won the final"}),
    [](const ::testing::TestParamInfo<FinalRun>& info) { return info.param.name; });

struct JobsCase {
    const char* name;
    Program program;
    const char* format;
    bool playFinal;
};

class BatchJobsTest : public ::testing::TestWithParam<JobsCase> {};

// A league played on eight threads leaves what it leaves on one: its output, its transcripts
// and its team files, byte for byte.
TEST_P(BatchJobsTest, LeagueOnEightThreadsEndsAsOnOne) {
    // The results are kept by number of threads and compared once both runs are over.
    const JobsCase& c = GetParam();
    std::map<long, std::string> out;
    std::map<long, std::map<std::string, std::string>> files;
    for (long jobs : {1L, 8L}) {
        // Both runs start from a directory of their own with the same teams; a second run on the
        // first one's files would play with altered records.
        ScratchDirectory directory;
        Workspace workspace(directory.path());
        for (const char* code : {"ENG", "AUS", "IND", "NZL", "PAK"})
            ASSERT_TRUE(testing::installSampleTeam(workspace, c.program, code).isOk());
        // Five sides make ten pairs, and two meetings of each give 20 matches, so there is more
        // work than threads and matches can finish out of order.
        BatchRequest r = BatchFixture::requestOf({"ENG", "AUS", "IND", "NZL", "PAK"}, 2, "31");
        r.program = c.program;
        if (c.program == Program::kFiftyover) r.days.reset();
        r.format = c.format;
        r.playFinal = c.playFinal;
        r.jobs = jobs;
        std::ostringstream stream;
        std::ostringstream err;
        ASSERT_EQ(runBatch(r, workspace, stream, err, {}), 0) << err.str();
        out[jobs] = stream.str();
        // The snapshot covers the transcripts as well as the team files, so the last match written
        // must be the same one too.
        files[jobs] = testing::directorySnapshot(workspace);
    }
    EXPECT_EQ(out[8], out[1]);
    EXPECT_EQ(files[8], files[1]);
    // Shows that a transcript was among the files compared, since two directories without one
    // would also be equal.
    EXPECT_EQ(files[1].count("comm.txt"), 1u);
}

// Between them the cases cover both programs and the three formats, with and without a final,
// which cannot start until the table is complete.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchJobsTest,
    ::testing::Values(JobsCase{"TestLeagueText", Program::kFivedays, "text", false},
                      JobsCase{"TestLeagueCsvWithAFinal", Program::kFivedays, "csv", true},
                      JobsCase{"OneDayLeagueJson", Program::kFiftyover, "json", false},
                      JobsCase{"OneDayLeagueTextWithAFinal", Program::kFiftyover, "text", true}),
    [](const ::testing::TestParamInfo<JobsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tv
